/*
 * Escapes typed text character by character, then adds the one live wildcard: 50% becomes 50\%%.
 */
#include "common/SqlPattern.h"

namespace velmora {

QString likeStartingWith(const QString &typed)
{
    QString pattern;
    pattern.reserve(typed.size() + 1);
    for (const QChar c : typed) {
        if (c == '\\' || c == '%' || c == '_')
            pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

} // namespace velmora

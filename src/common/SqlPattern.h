#pragma once
// Patterns for LIKE built from what a user typed.

#include <QString>

namespace velmora {

// A LIKE pattern that matches text beginning with `typed`, the typed
// characters taken literally: '%', '_' and '\' are escaped with '\', so the
// statement must say ESCAPE '\'.
QString likeStartingWith(const QString &typed);

} // namespace velmora

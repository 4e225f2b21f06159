/*
 * Loads each picture on first request and keeps it in a file-wide cache for later calls, until
 * forgetPictures empties it.
 */
#include "common/Pictures.h"

#include "platform/ProgramFolder.h"

#include <optional>

namespace velmora {

namespace {

struct CachedPicture {
    const char *file;
    // Empty until a load succeeds; a failure is never stored, so a file that turns up later is
    // still found.
    std::optional<QPixmap> picture;

    QPixmap get()
    {
        if (!picture) {
            const QString folder = ProgramFolder::find(QStringLiteral("Resources"));
            const QString path = folder.isEmpty() ? QString() : ProgramFolder::findIn(folder, QString::fromLatin1(file));
            QPixmap loaded;
            if (!path.isEmpty() && loaded.load(path))
                picture = loaded;
            else
                return QPixmap(); // tried again next time
        }
        // Reached only with a picture held, so the dereference is valid.
        return *picture;
    }
};

CachedPicture g_logo{"logosmall.JPG", std::nullopt};
CachedPicture g_scroll{"music scroll Small.jpg", std::nullopt};

} // namespace

QPixmap logosmall2()
{
    return g_logo.get();
}

QPixmap musicscrollSmall1()
{
    return g_scroll.get();
}

void forgetPictures()
{
    g_logo.picture.reset();
    g_scroll.picture.reset();
}

} // namespace velmora

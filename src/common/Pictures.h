#pragma once
// The program's two pictures, read from its Resources folder once they load.

#include <QPixmap>

namespace velmora {

// A null pixmap when the file cannot be loaded (the next call tries again).
QPixmap logosmall2();
QPixmap musicscrollSmall1();
// Forgets loaded pictures (tests change the program folder).
void forgetPictures();

} // namespace velmora

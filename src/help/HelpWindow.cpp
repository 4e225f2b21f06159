#include "help/HelpWindow.h"

namespace velmora {

// The help window is not built yet.
void showHelpWindow() {}

} // namespace velmora

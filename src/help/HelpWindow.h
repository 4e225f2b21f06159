#pragma once
// The help window, opened for the page whose code is in App().CallerWIndow.

namespace velmora {

// Shows the help for the page that set App().CallerWIndow.
void showHelpWindow();

} // namespace velmora

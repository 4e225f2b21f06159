#include "shell/Hub.h"

namespace velmora {

// The backup page is not built yet.
void showBackupPage() {}

} // namespace velmora

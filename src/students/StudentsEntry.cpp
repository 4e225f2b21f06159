#include "shell/Hub.h"

namespace velmora {

// The Student Details page is not built yet.
void showStudentDetails() {}

} // namespace velmora

#pragma once
// Start-up; the application object and the connection are in
// common/Application.h, the pictures in common/Pictures.h.

#include "common/Application.h"
#include "common/Pictures.h"

namespace velmora {

// The program's start-up up to the conditions of use: false when it must end.
bool startProgram();

} // namespace velmora

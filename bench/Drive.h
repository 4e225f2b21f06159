#pragma once
// Driving the program's windows as a user does, through the kit the tests
// drive them by. The benchmark installs no failure report, so a control that
// is not there ends the step (StepFailed) with the name it was asked by.

#include "kit/Drive.h"

namespace velmora::bench {

using kit::activate;
using kit::click;
using kit::closeWindowsBut;
using kit::control;
using kit::mustBeOpen;
using kit::press;
using kit::settle;
using kit::StepFailed;
using kit::typeOver;

} // namespace velmora::bench

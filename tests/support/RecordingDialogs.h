#pragma once
// The tests' Dialogs double: the kit's, which records every message and
// request and answers from queues.

#include "kit/RecordingDialogs.h"

namespace velmora::test {

using kit::RecordingDialogs;

} // namespace velmora::test

#pragma once
// The benchmark's Dialogs: the kit's recording double, so nothing blocks.
// Every message is kept, so a step that ended in a message (a failed write)
// is reported instead of timed; a question is answered "No" and every file or
// print dialog "cancel".

#include "kit/RecordingDialogs.h"

namespace velmora::bench {

using QuietDialogs = kit::RecordingDialogs;

} // namespace velmora::bench

/*
 * Hands out the installed clock, or one shared system clock when none is installed.
 */
#include "platform/Clock.h"

namespace velmora {

namespace {
Clock *g_installed = nullptr;
}

Clock &Clock::current()
{
    static Clock system;
    return g_installed ? *g_installed : system;
}

void Clock::install(Clock *clock)
{
    g_installed = clock;
}

} // namespace velmora

#pragma once
// Start-up as a user meets it: a new process, from its start to the
// conditions window shown and painted, on a fresh program folder. The
// program has no switch that tells when its first window is up, so the
// benchmark's own binary starts the program's start-up code in a child
// process (its probe mode) and the child says when the window has painted;
// beside it the minimal Qt program, started the same way.

#include <QString>

#include <vector>

namespace velmora::bench {

class Studio;

struct StartUpFigures {
    std::vector<double> program, minimal; // milliseconds, the first start first
    QString failure;
};

// Starts the probe and the minimal program `runs` times each, in turn, on a
// fresh program folder holding a copy of the studio's file.
StartUpFigures timeStartUps(Studio &studio, int runs);

// The argument that puts the benchmark's binary in its probe mode, followed by the folder.
inline constexpr char kStartUpProbe[] = "--start-up-probe";
// The probe mode, in the child: the program's start-up on that folder up to
// the conditions window painted; prints "shown <monotonic ns>" and ends.
int startUpProbe(const QString &folder);

// The clock both processes read: nanoseconds of CLOCK_MONOTONIC.
long long monotonicNs();

} // namespace velmora::bench

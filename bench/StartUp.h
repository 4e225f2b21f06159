#pragma once
// Start-up as a user meets it: the built program started as a new process
// from a fresh program folder (the program, its pictures and a copy of the
// studio's file, as an install lays them out), timed from just before its
// start to its conditions window shown and painted; beside it a minimal Qt
// program started the same way. The program has no switch that tells when
// its first window is up, so Qt loads a plug-in of the benchmark's into both
// (QT_QPA_GENERIC_PLUGINS) that says so and ends the program the usual way.

#include <QString>

#include <vector>

namespace velmora::bench {

class Studio;

struct StartUpFigures {
    std::vector<double> program, minimal; // milliseconds, the first start first
    QString failure;
};

// Starts the program and the minimal one `runs` times each, in turn.
StartUpFigures timeStartUps(Studio &studio, int runs);

} // namespace velmora::bench

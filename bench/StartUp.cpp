/*
 * Times the start of two executables as separate processes, by spawning each with its output on a
 * pipe and reading there the moment it reports. timeStartUps lays out a temporary program folder,
 * builds one Environment for all runs and calls spawnAndTime for the two programs in turn,
 * stopping at the first failure. The Environment must outlive the spawns, as its pointers lead
 * into its own entries. The folder is removed when the function returns.
 */
#include "StartUp.h"

#include "Studio.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <ctime>

extern char **environ;

namespace velmora::bench {

namespace {

// Starts the program, reads what it prints to its end and waits for it: the
// milliseconds from just before the start to the moment it says it was
// shown, or what went wrong.
struct Spawned {
    double ms = 0;
    QString failure;
};

// The time a child reports is compared with this number directly, so both have to come from the
// same clock.
long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// This process's environment with the plug-in's settings added.
struct Environment {
    std::vector<QByteArray> entries;
    std::vector<char *> pointers;
    explicit Environment(const QByteArray &pluginFolder)
    {
        // Inherited values of the two variables are left out, so each name is set once. The
        // lengths 15 and 23 take in the equals sign, so a longer name with the same beginning
        // stays.
        for (char **e = environ; *e; ++e)
            if (std::strncmp(*e, "QT_PLUGIN_PATH=", 15) != 0 && std::strncmp(*e, "QT_QPA_GENERIC_PLUGINS=", 23) != 0)
                entries.emplace_back(*e);
        entries.push_back("QT_PLUGIN_PATH=" + pluginFolder);
        entries.push_back("QT_QPA_GENERIC_PLUGINS=velmorashown");
        // The pointers lead into entries, which has to stay unchanged as long as they are used.
        // The closing null marks the end of the list for posix_spawn.
        for (QByteArray &entry : entries)
            pointers.push_back(entry.data());
        pointers.push_back(nullptr);
    }
};

Spawned spawnAndTime(const QByteArray &program, const QByteArray &title, Environment &environment)
{
    int out[2];
    if (pipe(out) != 0)
        return {0, QStringLiteral("no pipe")};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    std::vector<char *> argv{const_cast<char *>(program.constData()), nullptr};

    const long long started = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(),
                                    environment.pointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent's copy of the write end must go, or the read below would not meet the end of the
    // pipe even after the child had exited.
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return {0, QStringLiteral("cannot start ") + QString::fromLocal8Bit(program)};
    }
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0)
            break;
        said.append(buffer, n);
    }
    close(out[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a child with more output than the pipe holds would
    // block in its write and never exit.
    waitpid(child, &status, 0);
    // What else it said (the platform's notices) is shown only when it failed.
    const QList<QByteArray> lines = said.split('\n');
    for (const QByteArray &line : lines) {
        // "shown <ns> <title>": the first window painted must be the one asked for.
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 3 && words[0] == "shown" && line.endsWith(" " + title)) {
            const long long shown = words[1].toLongLong();
            // A start at 5000000000 ns and a line with 5250000000 give 250 ms. A nonzero exit, or
            // a time not after the start, counts as a failure even when the line is there.
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown > started)
                return {double(shown - started) / 1e6, QString()};
        }
    }
    return {0, QStringLiteral("%1 ended with %2 and said \"%3\"")
                   .arg(QString::fromLocal8Bit(program))
                   .arg(status)
                   .arg(QString::fromUtf8(said.trimmed()))};
}

} // namespace

StartUpFigures timeStartUps(Studio &studio, int runs)
{
    StartUpFigures figures;
    QTemporaryDir folder;
    if (!folder.isValid()) {
        figures.failure = QStringLiteral("no temporary folder");
        return figures;
    }
    QDir(folder.path()).mkpath(QStringLiteral("Resources"));
    for (const char *picture : {"logosmall.JPG", "music scroll Small.jpg"})
        QFile::copy(QStringLiteral(VELMORA_PICTURES_DIR "/") + picture, folder.path() + "/Resources/" + picture);
    if (!studio.sql().copyTo(folder.path() + QStringLiteral("/VLRdatabase5.rsd"))) {
        figures.failure = studio.sql().error();
        return figures;
    }
    // The built program beside this one, copied in: it takes its folder from where it lies.
    const QString built = QCoreApplication::applicationDirPath();
    const QString program = folder.path() + QStringLiteral("/velmora");
    if (!QFile::copy(built + QStringLiteral("/velmora"), program)
        || !QFile::setPermissions(program, QFile::permissions(built + QStringLiteral("/velmora")))) {
        figures.failure = QStringLiteral("cannot copy the built program from ") + built;
        return figures;
    }
    Environment environment((built + QStringLiteral("/bench-plugins")).toLocal8Bit());
    const QByteArray minimal = (built + QStringLiteral("/velmora_bench_minimal")).toLocal8Bit();
    // Times are added only when both starts worked, so the two vectors keep the same length and
    // index i is the same round in each.
    for (int i = 0; i < runs; ++i) {
        const Spawned velmora = spawnAndTime(program.toLocal8Bit(), "Agreement", environment);
        const Spawned plain = spawnAndTime(minimal, "Minimal", environment);
        for (const Spawned *s : {&velmora, &plain})
            if (!s->failure.isEmpty()) {
                figures.failure = s->failure;
                return figures;
            }
        figures.program.push_back(velmora.ms);
        figures.minimal.push_back(plain.ms);
    }
    return figures;
}

} // namespace velmora::bench

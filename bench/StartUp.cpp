#include "StartUp.h"

#include "Drive.h"
#include "QuietDialogs.h"
#include "Studio.h"

#include "platform/ProgramFolder.h"
#include "shell/Agreement.h"
#include "shell/App.h"
#include "shell/DatabaseFile.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

extern char **environ;

namespace velmora::bench {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

namespace {

// Starts the program, reads what it prints to its end and waits for it: the
// milliseconds from just before the start to the moment it says it was
// shown, or what went wrong.
struct Spawned {
    double ms = 0;
    QString failure;
};

Spawned spawnAndTime(const QByteArray &program, const QList<QByteArray> &arguments)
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
    std::vector<char *> argv{const_cast<char *>(program.constData())};
    for (const QByteArray &argument : arguments)
        argv.push_back(const_cast<char *>(argument.constData()));
    argv.push_back(nullptr);

    const long long started = monotonicNs();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.constData(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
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
    waitpid(child, &status, 0);
    // What else it said (the platform's notices) is shown only when it failed.
    const QList<QByteArray> lines = said.split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("shown ")) {
            const long long shown = line.mid(6).trimmed().toLongLong();
            if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && shown > started)
                return {double(shown - started) / 1e6, QString()};
        }
    }
    return {0, QStringLiteral("%1 ended with %2 and said \"%3\"")
                   .arg(QString::fromLocal8Bit(program))
                   .arg(status)
                   .arg(QString::fromUtf8(said.trimmed()))};
}

// Calls back once the window has painted, after the paint and the flush that
// are running.
class Painted final : public QObject {
public:
    Painted(QWidget *window, std::function<void()> then) : m_window(window), m_then(std::move(then))
    {
        qApp->installEventFilter(this);
    }
    ~Painted() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && object->isWidgetType()
            && static_cast<QWidget *>(object)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, qApp, m_then);
        }
        return false;
    }

private:
    QWidget *m_window;
    std::function<void()> m_then;
    bool m_seen = false;
};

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
    const QByteArray self = QCoreApplication::applicationFilePath().toLocal8Bit();
    const QByteArray minimal = (QCoreApplication::applicationDirPath() + QStringLiteral("/velmora_bench_minimal")).toLocal8Bit();
    for (int i = 0; i < runs; ++i) {
        const Spawned program = spawnAndTime(self, {kStartUpProbe, folder.path().toLocal8Bit()});
        const Spawned plain = spawnAndTime(minimal, {});
        for (const Spawned *s : {&program, &plain})
            if (!s->failure.isEmpty()) {
                figures.failure = s->failure;
                return figures;
            }
        figures.program.push_back(program.ms);
        figures.minimal.push_back(plain.ms);
    }
    return figures;
}

int startUpProbe(const QString &folder)
{
    ProgramFolder::setPath(folder);
    QuietDialogs dialogs;
    Dialogs::install(&dialogs);
    long long shown = 0;
    int status = 1;
    if (startProgram() && Agreement::ifOpen()) {
        Painted painted(Agreement::ifOpen(), [&shown] {
            shown = monotonicNs();
            QApplication::quit();
        });
        // A window that never paints ends the probe too, without a time.
        QTimer::singleShot(30000, qApp, [] { QApplication::quit(); });
        QApplication::exec();
        if (shown && dialogs.messages.isEmpty()) {
            std::printf("shown %lld\n", shown);
            status = 0;
        }
    }
    for (const QString &message : dialogs.messages)
        std::printf("message: %s\n", message.toUtf8().constData());
    std::fflush(stdout);
    closeWindowsBut({});
    Vlrdatabase5.reset();
    releaseDatabaseLock();
    Dialogs::install(nullptr);
    return status;
}

} // namespace velmora::bench

// A plug-in the benchmark has Qt load into a program it starts
// (QT_QPA_GENERIC_PLUGINS=velmorashown): once the program's first window has
// painted, it prints "shown <monotonic ns> <window title>" and asks the
// program to end the usual way. So the start of the real program is timed to
// its first window on screen without a change to the program.
#include <QCoreApplication>
#include <QGenericPlugin>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

class FirstPaint final : public QObject {
public:
    FirstPaint() { QCoreApplication::instance()->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !object->isWidgetType())
            return false;
        m_seen = true;
        const QString title = static_cast<QWidget *>(object)->window()->windowTitle();
        // After the paint that is running now and the flush of the window.
        QTimer::singleShot(0, QCoreApplication::instance(), [title] {
            std::printf("shown %lld %s\n", monotonicNs(), title.toUtf8().constData());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        return false;
    }

private:
    bool m_seen = false;
};

} // namespace

class ShownPlugin final : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "shown.json")
public:
    QObject *create(const QString &, const QString &) override { return new FirstPaint; }
};

#include "ShownPlugin.moc"

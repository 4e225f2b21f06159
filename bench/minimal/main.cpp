// The minimal Qt program the benchmark starts beside Velmora: one window of
// a label and a button, shown; it prints "shown <monotonic ns>" once the
// window has painted, and ends.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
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

class Painted final : public QObject {
public:
    explicit Painted(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && object->isWidgetType()
            && static_cast<QWidget *>(object)->window() == m_window) {
            m_seen = true;
            // After the paint that is running now, and the flush of the window.
            QTimer::singleShot(0, qApp, [] {
                std::printf("shown %lld\n", monotonicNs());
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        return false;
    }

private:
    QWidget *m_window;
    bool m_seen = false;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A minimal Qt program"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Continue"), &window));
    window.resize(342, 523);
    Painted painted(&window);
    window.show();
    return QApplication::exec();
}

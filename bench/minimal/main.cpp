// The minimal Qt program the benchmark starts beside Velmora, the same way:
// one window of a label and a button, shown until the benchmark's plug-in
// has seen it painted and ends it.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal"));
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("A minimal Qt program"), &window));
    layout->addWidget(new QPushButton(QStringLiteral("Continue"), &window));
    window.resize(342, 523);
    window.show();
    return QApplication::exec();
}

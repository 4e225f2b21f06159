// The test programs' main: a QApplication (offscreen in the test runs) around GoogleTest.
#include <QApplication>

#include <gtest/gtest.h>

namespace {

QtMessageHandler g_fallback = nullptr;

// The offscreen platform says so each time a window is raised; that is no news in a test.
void quietHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.contains(QLatin1String("does not support raise()")))
        return;
    if (g_fallback)
        g_fallback(type, context, message);
}

} // namespace

int main(int argc, char **argv)
{
    g_fallback = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

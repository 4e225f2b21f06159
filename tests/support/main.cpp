// The test programs' main: a QApplication (offscreen in the test runs) around GoogleTest.
#include "kit/Drive.h"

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

// A control or window the kit could not find fails the test where it was asked for; the test goes on.
void recordFailure(const QString &what, const std::source_location &where)
{
    ADD_FAILURE_AT(where.file_name(), int(where.line())) << what.toStdString();
}

} // namespace

int main(int argc, char **argv)
{
    g_fallback = qInstallMessageHandler(quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    velmora::kit::reportFailuresBy(&recordFailure);
    return RUN_ALL_TESTS();
}

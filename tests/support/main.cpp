/*
 * Runs the tests with scratch folders in place of the user's, and turns each unexpected warning
 * into a failure. The environment is set before Application exists, so that whatever it reads is
 * already redirected.
 */
#include <QDir>

#include <cstdio>

#include "platform/core/Application.h"
#include "support/Test.h"

using namespace melvix;

namespace {

/// Tests never touch the user's own files.
void isolateStoredData() {
    for (const char* variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString folder = test::scratchPath(QString(variable).toLower());
        // Open to the owner alone, as XDG_RUNTIME_DIR has to be.
        QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv(variable, folder.toUtf8());
    }
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + test::scratchPath("bus").toUtf8());
}

// The failure is not fatal: the test runs on. LogCapture replaces this sink while it lives.
void failOnWarnings(LogLevel level, const QString& line) {
    if (level == LogLevel::Warning) {
        ADD_FAILURE() << "unexpected warning: " << line.toStdString();
    } else if (qEnvironmentVariableIsSet("MELVIX_DEBUG")) {
        std::puts(qUtf8Printable(line));
    }
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    isolateStoredData();
    const Application application(Application::Screen::None);
    setLogSink(failOnWarnings);
    return RUN_ALL_TESTS();
}

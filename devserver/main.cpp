/*
 * Starts the development server from the command line and runs it until the event loop ends.
 * Options are checked before the server is made, then its behaviour is set, and then it begins to
 * listen. The configuration file and the line on standard output come after that, so whoever waits
 * for the line finds the server listening and the file written. Any failure on the way ends the
 * program with code 1.
 */
#include <QCommandLineParser>

#include <cstdio>

#include "devserver/DevServer.h"
#include "platform/core/Application.h"
#include "platform/core/EventLoop.h"
#include "platform/io/Files.h"

using namespace melvix;
using devserver::DevServer;

namespace {

int fail(const QString& message) {
    // Errors go to standard error, which leaves standard output to the ready line.
    std::fprintf(stderr, "melvix-devserver: %s\n", qUtf8Printable(message));
    return 1;
}

std::optional<int> portOf(const QString& text) {
    bool ok = false;
    // The conversion to an unsigned 16-bit number also checks the range: 70000 or -1 fails, while
    // 0 passes.
    const int port = text.toUShort(&ok);
    return ok ? std::optional(port) : std::nullopt;
}

/// (0, 0) for an empty text, and nothing for one that is not LEAST-MOST.
std::optional<std::pair<int, int>> delayOf(const QString& text) {
    if (text.isEmpty()) return std::pair(0, 0);
    bool leastOk = false, mostOk = false;
    const int least = text.section('-', 0, 0).toInt(&leastOk);
    const int most = text.section('-', 1, 1).toInt(&mostOk);
    // "50-200" gives (50, 200). A lone "200" fails because its second part is empty, and "-5-10"
    // because its first part is.
    if (!leastOk || !mostOk || least < 0 || most < least) return std::nullopt;
    return std::pair(least, most);
}

}  // namespace

int main(int argc, char** argv) {
    const Application application(Application::Screen::None);

    QCommandLineParser options;
    options.setApplicationDescription("A local stand-in for the platform's servers. Port 0 picks a free one.");
    options.addHelpOption();
    options.addOptions({
        {"http", "The web server's port.", "PORT", QString::number(DevServer::DEFAULT_HTTP_PORT)},
        {"rtmp", "The media server's port.", "PORT", QString::number(DevServer::DEFAULT_RTMP_PORT)},
        {"write-config", "Writes a config.vx that names this server.", "FILE"},
        {"content", "Serves the files of this folder in place of the demo content.", "FOLDER"},
        {"unmarked-histories",
         "Sends a page's history without the code that marks its beginning, as other servers do."},
        {"delay", "Holds every web reply back for LEAST to MOST milliseconds, as a server far away would.",
         "LEAST-MOST"},
    });
    // Prints the help or an error and exits by itself when asked for help or given an unknown
    // option.
    options.process(QStringList(argv, argv + argc));

    const auto httpPort = portOf(options.value("http"));
    const auto rtmpPort = portOf(options.value("rtmp"));
    if (!httpPort || !rtmpPort) return fail("a port is a number from 0 to 65535");
    const auto delay = delayOf(options.value("delay"));
    if (!delay) return fail("--delay takes LEAST-MOST, in milliseconds");

    DevServer server(options.isSet("content") ? options.value("content") : DevServer::defaultContentFolder());
    server.classes().setMarksHistories(!options.isSet("unmarked-histories"));
    // Without the option, or with "0-0", the web server's faults are left as they are.
    if (delay->second > 0)
        server.web().setFaults({.delayed = 1, .mostDelayMs = delay->second, .leastDelayMs = delay->first});
    if (const auto started = server.start(*httpPort, *rtmpPort); !started) return fail(started.error());
    if (options.isSet("write-config")) {
        const auto written = writeFile(options.value("write-config"), server.configuration());
        if (!written) return fail(written.error());
    }

    // These are the ports in use, which differ from the options where 0 was given.
    std::printf("ready http=%d rtmp=%d\n", server.web().port(), server.media().port());
    // Output to a pipe is buffered, and the event loop would keep the line from its reader.
    std::fflush(stdout);
    return EventLoop::run();
}

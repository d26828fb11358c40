// Shows a developer what the application's own classes draw, as a PNG file and without a display.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "platform/core/Application.h"
#include "render/Commands.h"

namespace melvix::render {
namespace {

struct Command {
    const char* name;
    const char* options;
    Result<> (*render)(const Arguments&, Studio&);

    // For "movie" this gives "movie FILE --frame N --out PNG". The same text goes to
    // Arguments::parse, so an edit to the options in the table changes the parser's input as well
    // as the help.
    QString usage() const { return QString("%1 FILE %2 --out PNG").arg(name, options); }
};

constexpr Command COMMANDS[] = {
    {"layout", "--kit old|new --size WxH", renderLayout},
    {"movie", "--frame N", renderMovie},
    {"deck", "--page N", renderDeck},
    {"lesson", "--at SECONDS [--seek] [--web URL]", renderLesson},
};

Result<> run(const Command& command, const QStringList& words) {
    const auto arguments = Arguments::parse(words, command.usage());
    if (!arguments) return Failure{arguments.error() + "; usage: " + command.usage()};

    Studio studio;
    // A failed command returns here, before savePng(), so no picture is written for it.
    if (auto rendered = command.render(*arguments, studio); !rendered) return rendered;
    return studio.savePng(arguments->text("out"));
}

Result<> run(const QStringList& words) {
    QStringList usages;
    for (const Command& command : COMMANDS) {
        // Without words, value(0) is an empty string that matches no command, and the usage list
        // is returned. A match proves there is a first word, so sliced(1) stays in range.
        if (words.value(0) == command.name) return run(command, words.sliced(1));
        usages << command.usage();
    }
    return Failure{"usage: " + usages.join(" | ")};
}

/// Libraries remark on damaged files and on the machine, which would bury the one line that this program prints.
class QuietLibraries {
public:
    QuietLibraries() {
        if (qEnvironmentVariableIsSet("MELVIX_DEBUG")) return;
        const int nowhere = open("/dev/null", O_WRONLY);
        // Descriptor 2 now refers to /dev/null by itself, so the extra descriptor can be closed.
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    QuietLibraries(const QuietLibraries&) = delete;
    ~QuietLibraries() {
        dup2(_standardError, STDERR_FILENO);
        close(_standardError);
    }

private:
    // Member initializers run before the constructor's body, so this copies the real standard
    // error before it is redirected. The copy is also made when MELVIX_DEBUG is set, and the
    // destructor needs no second case.
    int _standardError = dup(STDERR_FILENO);
};

Result<> runQuietly(const QStringList& words) {
    // Declared before the application, so it is destroyed after it and the application's shutdown
    // is silenced too. Standard error is back by the time main() prints the failure.
    const QuietLibraries quiet;
    const Application application(Application::Screen::None);
    try {
        return run(words);
    } catch (const std::exception& error) {
        return Failure{error.what()};
    }
}

}  // namespace
}  // namespace melvix::render

int main(int argc, char** argv) {
    QStringList words;
    for (int index = 1; index < argc; ++index) words << QString::fromLocal8Bit(argv[index]);

    const auto outcome = melvix::render::runQuietly(words);
    // simplified() turns line breaks and runs of spaces into single spaces, which keeps the
    // message on one line.
    if (!outcome) std::fprintf(stderr, "melvix-render: %s\n", qUtf8Printable(outcome.error().simplified()));
    return outcome ? 0 : 1;
}

/*
 * Takes the arguments from the front one by one and sorts each into a CommandLine; the first that
 * fits nowhere ends the parsing with the usage text.
 */
#include "app/CommandLine.h"

#include <QFileInfo>

#include "platform/io/Urls.h"

namespace melvix::app {

Result<CommandLine> CommandLine::parse(QStringList arguments) {
    CommandLine line;
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == "--fullscreen") {
            line.fullscreen = true;
        } else if (argument == "--config" && !arguments.isEmpty()) {
            line.launch.configUrl = fileUrlOf(QFileInfo(arguments.takeFirst()).absoluteFilePath());
        } else if (argument.indexOf('=') > 0 && !argument.startsWith('-')) {
            // `a=b=c` gives key `a` and value `b=c`, while `=b` is refused for its empty key.
            line.launch.parameters[argument.section('=', 0, 0)] = argument.section('=', 1);
        } else {
            return Failure{USAGE};
        }
    }
    return line;
}

}  // namespace melvix::app

/*
 * Turns the error results of the platform's file and JSON functions, and the failures of child
 * processes, into exceptions, so callers use the values directly.
 */
#include "author/Files.h"

#include <QProcess>

#include "platform/core/Json.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"

namespace melvix::author {

QByteArray read(const QString& path) {
    const auto bytes = readFile(path);
    if (!bytes) throw Error(bytes.error());
    return *bytes;
}

QJsonValue readJson(const QString& path) {
    const auto value = parseJson(read(path));
    // The parser sees only bytes, so the path is added here.
    if (!value) throw Error(path + ": " + value.error());
    return *value;
}

void write(const QString& path, const QByteArray& bytes) {
    if (const auto written = writeFile(path, bytes); !written) throw Error(written.error());
}

QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input) {
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    // Tells the program that its input has ended. One that reads to the end, as rsvg-convert does
    // here, would otherwise wait forever, and so would the unlimited wait below.
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        throw Error(program + " failed: " + process.readAllStandardError());
    }
    return process.readAllStandardOutput();
}

QByteArray rasterize(const QByteArray& svg, double zoom) {
    return run("rsvg-convert", {"--zoom", QString::number(zoom)}, svg);
}

}  // namespace melvix::author

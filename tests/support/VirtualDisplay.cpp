/*
 * Runs an Xvfb server for tests and acts as its user through xdotool, one process for each chain
 * of commands. Programs to be tested start with environment(); attach() then finds their window,
 * whose id the pointer and geometry commands need, so it comes before them. Pictures do not go
 * through X: they are cut from the file that holds the server's screen.
 */
#include "support/VirtualDisplay.h"

#include <QDir>

#include "platform/core/ByteReader.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

constexpr QSizeF STAGE(750, 1250);

QString newFolder() {
    static int count = 0;
    const QString folder = scratchPath(QString("display%1").arg(++count));
    QDir().mkpath(folder);
    return folder;
}

/// The server keeps its screen in a file of the X window dump format.
QImage readDump(const QString& path, const QRect& area) {
    constexpr int headerSize = 100, widthAt = 16, bytesPerLineAt = 48, colorCountAt = 76, colorSize = 12;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || area.isEmpty()) return {};
    ByteReader header(file.read(headerSize));
    const auto field = [&](int offset) {
        header.setPosition(offset);
        return header.readInt32();
    };
    // The pixels follow the header, whose length is its first field, and the colour table: 256
    // entries of 12 bytes would put them 3072 bytes after the header.
    const uchar* pixels = file.map(0, file.size()) + field(0) + field(colorCountAt) * colorSize;
    const QImage screen(pixels, field(widthAt), field(widthAt + 4), field(bytesPerLineAt), QImage::Format_RGB32);
    // The image only wraps the mapped file, so the copy has to be made before the file closes and
    // the mapping ends.
    return screen.copy(area).convertToFormat(QImage::Format_RGB888);
}

}  // namespace

// With -displayfd the server picks a free number and prints it, so displays can run side by side.
// -noreset keeps it from resetting when its last client, such as one xdotool call, leaves.
VirtualDisplay::VirtualDisplay(QSize size)
    : _folder(newFolder()),
      _server("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-fbdir", _folder, "-screen", "0",
                       QString("%1x%2x24").arg(size.width()).arg(size.height())}) {
    const auto number = _server.waitForOutput("(?m)^(\\d+)\n");
    if (!number.hasMatch()) throw std::runtime_error("Xvfb did not start: " + _server.output().toStdString());
    _name = ':' + number.captured(1);
}

ChildProcess::Environment VirtualDisplay::environment() const {
    return {{"DISPLAY", _name}, {"QT_QPA_PLATFORM", "xcb"}, {"LC_ALL", "C.UTF-8"}};
}

QString VirtualDisplay::xdotool(const QStringList& arguments) {
    ChildProcess tool("xdotool", arguments, environment());
    return tool.waitForExit() == 0 ? tool.output().trimmed() : QString();
}

bool VirtualDisplay::attach(const QString& title) {
    const auto found = [&] {
        // The title is matched as a regular expression, anchored so that a longer title does not
        // match.
        _window = xdotool({"search", "--onlyvisible", "--limit", "1", "--name", '^' + title + '$'});
        return !_window.isEmpty();
    };
    if (!waitUntil(found)) return false;
    xdotool({"windowfocus", "--sync", _window});
    return true;
}

void VirtualDisplay::resize(QSize size) {
    xdotool({"windowsize", "--sync", _window, QString::number(size.width()), QString::number(size.height()),
             "windowmove", "--sync", _window, "0", "0"});
}

// When xdotool fails, all four numbers are 0, and the empty area makes screenshot() return a null
// image.
QRect VirtualDisplay::windowArea() {
    static const QRegularExpression geometry(R"(X=(-?\d+)\sY=(-?\d+)\sWIDTH=(\d+)\sHEIGHT=(\d+))");
    const auto match = geometry.match(xdotool({"getwindowgeometry", "--shell", _window}));
    const auto number = [&](int group) { return match.captured(group).toInt(); };
    return {number(1), number(2), number(3), number(4)};
}

// Scales from stage to window: in a window of 375 by 625, (300, 500) becomes (150, 250).
QStringList VirtualDisplay::moveTo(QPointF point, QSize window) const {
    return {"mousemove", "--window", _window, QString::number(qRound(point.x() * window.width() / STAGE.width())),
            QString::number(qRound(point.y() * window.height() / STAGE.height()))};
}

void VirtualDisplay::click(QPointF point) {
    xdotool(moveTo(point, windowSize()) + QStringList{"click", "1"});
}

void VirtualDisplay::drag(QPointF from, QPointF to) {
    constexpr int steps = 10;
    const QSize window = windowSize();
    // One process runs the whole chain, pausing 20 ms after each step, so that the program sees a
    // path and not a jump.
    QStringList commands = moveTo(from, window) + QStringList{"mousedown", "1"};
    for (int step = 1; step <= steps; ++step) {
        commands += moveTo(from + (to - from) * step / steps, window) + QStringList{"sleep", "0.02"};
    }
    xdotool(commands + QStringList{"mouseup", "1"});
}

void VirtualDisplay::type(const QString& text) {
    xdotool({"type", "--", text});
}

void VirtualDisplay::key(const QString& name) {
    xdotool({"key", name});
}

QImage VirtualDisplay::screenshot() {
    return readDump(_folder + "/Xvfb_screen0", windowArea());
}

QRgb VirtualDisplay::pixel(QPoint position) const {
    return readDump(_folder + "/Xvfb_screen0", {position, QSize(1, 1)}).pixel(0, 0);
}

}  // namespace melvix::test

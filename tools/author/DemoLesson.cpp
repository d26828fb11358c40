/*
 * Turns script commands into slides, a speech track and timed board actions, and keeps the three
 * in step through the board's clock. Speaking, turning a slide and showing a character first move
 * that clock past the speech so far. The other commands go straight to the board or slide, so they
 * run alongside the sentence being said. `finish` must come last, because it moves the speech out
 * of the lesson.
 */
#include "author/DemoLesson.h"

#include <numbers>

#include "author/DeckWriter.h"
#include "author/Files.h"
#include "devserver/cloud/LessonCatalogue.h"
#include "lesson/RecorderSettings.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::author {
namespace {

using lesson::LineStyle;
using lesson::MouseAction;
using Paths = lesson::RecorderSettings;

// The pause between the end of a sentence and whatever waits for it.
constexpr int BREATH_MS = 450;
constexpr int LAST_LOOK_MS = 2000;
constexpr double PICTURE_ZOOM = 2;

/// The numbers with which a line begins, and the text after them.
struct Operands {
    // Base 0 lets a colour be written as 0xFF0000, but also reads 010 as octal 8. A field past the
    // end of the line is empty, so it throws as well.
    int number(int index) const {
        bool ok = false;
        const int value = line.section(' ', index, index).toInt(&ok, 0);
        if (!ok) throw Error("a number is missing");
        return value;
    }
    QPoint point(int index = 0) const { return {number(index), number(index + 1)}; }
    QLine corners() const { return {point(0), point(2)}; }
    // Unlike `corners`, the last two numbers are a width and a height, not a second point.
    QRect area() const { return {point(0), QSize(number(2), number(3))}; }
    QString text(int index) const { return line.section(' ', index); }
    QPolygonF way() const {
        QPolygonF points;
        // "10 20 30 40" has three spaces, so the indexes 0 and 2 give two points. With an odd
        // count of numbers the last point lacks its y, and `number` throws.
        for (int index = 0; index <= line.count(' '); index += 2) points << point(index);
        return points;
    }

    QString line;
};

}  // namespace

DemoLesson::DemoLesson(About about, const Hand& hand, QString sources)
    : _about(std::move(about)), _hand(hand), _sources(std::move(sources)) {
    _slides.emplace_back(_about.title, _about.subject + " · " + _about.teacher, _about.cover);
    _speech.say(QString("同学们好，我是%1。今天我们学习：%2。").arg(_about.teacher, _about.title), 0);
    // Lets the heading be underlined from the middle of the greeting on, while the teacher is
    // still speaking.
    _board.waitUntil(_speech.lengthMs() / 2);
    underline(_slides.back().headingUnderline());
}

void DemoLesson::perform(const QString& command, const QString& rest) {
    const Operands in{rest};
    // Built anew for each line, as the actions refer to this call's operands. Numbers are read
    // only inside the action that runs, so free text after "say" is never parsed as numbers.
    const std::map<QString, Action> commands{
        {"say", [&] { say(rest); }},
        {"slide", [&] { turnTo(rest); }},
        {"point", [&] { makePoint(rest.section(" | ", 0, 0), rest.section(" | ", -1)); }},
        {"svg", [&] { _slides.back().addSvg(rest); }},
        {"wait", [&] { _board.waitUntil(_board.now() + in.number(0)); }},
        {"pen", [&] { _board.setPen(in.number(0), in.number(1)); }},
        {"write",
         [&] {
             for (const QPolygonF& stroke : _hand.write(in.text(3), in.point(), in.number(2))) _board.draw(stroke);
         }},
        {"pointer", [&] { _board.point(in.way()); }},
        {"erase", [&] { _board.erase(in.area()); }},
        {"line", [&] { _board.shape(MouseAction::ACTION_LINE, LineStyle::Solid, in.corners()); }},
        {"dashed", [&] { _board.shape(MouseAction::ACTION_LINE, LineStyle::Dashed, in.corners()); }},
        {"arrow", [&] { _board.shape(MouseAction::ACTION_LINE, LineStyle::Arrow, in.corners()); }},
        {"rect", [&] { _board.shape(MouseAction::ACTION_RECT, LineStyle::Solid, in.corners()); }},
        {"ellipse", [&] { _board.shape(MouseAction::ACTION_CIRCULAR, LineStyle::Solid, in.corners()); }},
        {"text", [&] { _board.text(in.point(), in.number(2), in.text(3)); }},
        {"picture", [&] { showPicture(in.point(), in.text(2)); }},
        {"blackboard", [&] { _board.openBlackboard(in.area()); }},
        {"close-blackboard", [&] { _board.act(MouseAction::ACTION_CLOSE_BLACK); }},
        {"character", [&] { showCharacter(rest.isEmpty() ? QChar() : rest.front()); }},
    };
    if (!commands.contains(command)) throw Error("unknown command " + command);
    commands.at(command)();
}

// The clock only moves forward. With speech that ends at 5000 ms it goes to 5450, but board work
// that has already reached 7000 stays there.
void DemoLesson::catchUp() {
    _board.waitUntil(_speech.lengthMs() + BREATH_MS);
}

// Speech starts at the board's clock, with silence filling the gap before it. The clock itself
// stays at the start of the sentence, so that the actions after it accompany the words.
void DemoLesson::say(const QString& sentence) {
    catchUp();
    _speech.say(sentence, _board.now());
}

// Each new slide goes with one ACTION_NEXT, which keeps the recorded page turns in line with the
// pages of the deck.
void DemoLesson::turnTo(const QString& heading) {
    catchUp();
    _slides.emplace_back(heading, _about.title, _about.cover);
    _board.act(MouseAction::ACTION_NEXT);
}

// When a script line has no " | ", `perform` passes the whole text for both, so the point is read
// out as shown.
void DemoLesson::makePoint(const QString& shown, const QString& spoken) {
    say(spoken);
    underline(_slides.back().addPoint(shown));
}

void DemoLesson::underline(const QLineF& line) {
    constexpr int PIECES = 24;
    constexpr double SAG = 3;
    QPolygonF stroke;
    for (double piece = 0; piece <= PIECES; ++piece) {
        // Half a sine wave: the ends stay on the line, and piece 12 of 24 hangs the full 3 pixels
        // below it.
        stroke << line.pointAt(piece / PIECES) + QPointF(0, SAG * std::sin(piece / PIECES * std::numbers::pi));
    }
    _board.draw(stroke);
}

void DemoLesson::showPicture(QPoint centre, const QString& name) {
    const QString path = Paths::PATH_CLASS_FILE + name + ".png";
    // Drawn at twice its size and placed at half scale, so it keeps its size but has pixels to
    // spare. A name used again replaces the same entry, and one file is written.
    _pictures[path] = rasterize(read(_sources + '/' + name + ".svg"), PICTURE_ZOOM);
    _board.picture(centre, 1 / PICTURE_ZOOM, path);
}

void DemoLesson::showCharacter(QChar character) {
    catchUp();
    _board.animate(character);
    // Keeps the box open for the whole animation and a last look. A character without known
    // strokes throws here.
    _board.waitUntil(_board.now() + _hand.animationMs(character) + LAST_LOOK_MS);
    _board.act(MouseAction::CLOSE_CHINESEFONT);
}

void DemoLesson::finish(const QString& contentFolder, QMap<QString, Speech>& tracks) {
    say("今天就讲到这里，同学们再见。");
    catchUp();
    _board.act(MouseAction::ACTION_END);
    // The sound outlasts the last action by two seconds.
    _speech.padTo(_board.now() + LAST_LOOK_MS);

    QByteArrayList pages;
    for (const Slide& slide : _slides) pages << slide.png();

    const QString id = QString::number(_about.id);
    const QString lesson = QString("/%1/%2/").arg(devserver::LessonCatalogue::DATE_FOLDER, id);
    const QString folder = contentFolder + "/web" + lesson;
    write(folder + Paths::PATH_SLYD + id + ".slyd", packDeck(pages));
    write(folder + Paths::PATH_CLASS_RECORD + id + ".tavo", _board.encode(_about.id));
    for (const auto& [path, png] : _pictures.asKeyValueRange()) write(folder + path, png);
    // Only handed over here, since the tracks of all lessons are encoded together later.
    tracks[contentFolder + "/streams" + lesson + id + ".flv"] = std::move(_speech);
}

}  // namespace melvix::author

// Makes demo lessons of a script, in the development server's content folder (see devserver/lessons/README.md), or a
// slide deck of pictures.
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

#include "author/DeckWriter.h"
#include "author/DemoLesson.h"
#include "author/Files.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::author {
namespace {

// Runs the lines of a script. A "lesson" line begins a lesson and "sound" adds to a separate
// track; every other command goes to the lesson in progress. Sound is gathered in `_tracks` until
// `finish`.
class Script {
public:
    Script(const QString& file, QString contentFolder)
        : _sources(QFileInfo(file).absolutePath()),
          _content(std::move(contentFolder)),
          _catalogue(readJson(_content + "/catalogue.json")) {
        // The order matters: characters in the script's own hand.json replace those of the stroke
        // library.
        _hand.learn(_content + "/vorn/strokes.json");
        _hand.learn(_sources + "/hand.json");
    }

    void perform(const QString& line) {
        const QString command = line.section(' ', 0, 0), rest = line.section(' ', 1);
        if (command == "lesson") {
            // The lesson before must be written first, because `emplace` destroys it.
            finishLesson();
            _lesson.emplace(about(rest.section(' ', 0, 0).toInt(), rest.section(' ', 1)), _hand, _sources);
        } else if (command == "sound") {
            // Starting at 0 adds no silence, so several "sound" lines with the same path join into
            // one track.
            _tracks[_content + '/' + rest.section(' ', 0, 0)].say(rest.section(' ', 1), 0);
        } else if (_lesson) {
            _lesson->perform(command, rest);
        } else {
            throw Error("no lesson has begun");
        }
    }

    void finish() {
        // No further "lesson" line follows to end the last lesson, so it is written here, before
        // its track is saved.
        finishLesson();
        Speech::saveAll(_tracks);
    }

private:
    // Compares JSON values, type included: the number 7 does not find an entry whose id is "7".
    QJsonValue row(const char* table, const QJsonValue& id) const {
        for (const QJsonValue entry : _catalogue[table].toArray()) {
            if (entry["id"] == id) return entry;
        }
        throw Error("the catalogue has no such entry");
    }

    DemoLesson::About about(int id, const QString& given) const {
        // "lesson 7 Title | Subject | Teacher" needs no catalogue entry and gets no cover. With
        // anything but three parts, the details come from the catalogue, and the cover file must
        // exist.
        if (const QStringList parts = given.split(" | "); parts.size() == 3) return {id, parts[0], parts[1], parts[2]};
        const QJsonValue lesson = row("lessons", id);
        return {id, lesson["title"].toString(), row("categories", lesson["category"])["title"].toString(),
                lesson["teacher"].toString(), read(_content + QString("/web/covers/%1.png").arg(id))};
    }

    void finishLesson() {
        // Leaves the finished lesson in place, so the caller must replace it or stop.
        if (_lesson) _lesson->finish(_content, _tracks);
    }

    QString _sources;
    // Must stay before `_catalogue`, whose initialiser reads it after the parameter has been moved
    // from.
    QString _content;
    QJsonValue _catalogue;
    // Declared before the lesson, which keeps a reference to it, and so destroyed after it.
    Hand _hand;
    std::optional<DemoLesson> _lesson;
    QMap<QString, Speech> _tracks;
};

void performScript(const QString& file, const QString& contentFolder) {
    Script script(file, contentFolder);
    const QStringList lines = QString::fromUtf8(read(file)).split('\n');
    for (int number = 1; const QString& line : lines) {
        try {
            // Blank lines and comments are skipped but still counted, so an error names the line
            // as an editor shows it. The "#" must be the very first character.
            if (!line.trimmed().isEmpty() && !line.startsWith('#')) script.perform(line.trimmed());
        } catch (const std::exception& error) {
            throw Error(QString("%1:%2: %3").arg(file).arg(number).arg(error.what()));
        }
        ++number;
    }
    script.finish();
}

void writeDeck(const QString& file, const QStringList& pageFiles) {
    QByteArrayList pages;
    for (const QString& page : pageFiles) pages << read(page);
    write(file, packDeck(pages));
}

}  // namespace
}  // namespace melvix::author

// The handler covers the whole body, so a failure in any step becomes a message on stderr and exit
// code 1.
int main(int argc, char** argv) try {
    using namespace melvix::author;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 3 && arguments[1] == "--deck") {
        writeDeck(arguments[2], arguments.mid(3));
    } else if (arguments.size() == 3) {
        performScript(arguments[1], arguments[2]);
    } else {
        throw std::runtime_error(
            "usage: melvix-author SCRIPT CONTENT_FOLDER\n       melvix-author --deck FILE PAGE...");
    }
    return 0;
} catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
}

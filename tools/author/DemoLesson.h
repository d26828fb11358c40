#pragma once

#include "author/BoardWork.h"
#include "author/Hand.h"
#include "author/Slide.h"
#include "author/Speech.h"

namespace melvix::author {

/// One lesson in the making: its slides, its speech, and the board work that goes with each sentence.
class DemoLesson {
public:
    struct About {
        int id;
        QString title;
        QString subject;
        QString teacher;
        QByteArray cover;
    };

    /// Begins with a slide that bears the title, and a greeting. `sources` is the folder of the pictures.
    DemoLesson(About about, const Hand& hand, QString sources);

    /// Carries out one line of a script; devserver/lessons/README.md lists them.
    void perform(const QString& command, const QString& rest);
    /// Says goodbye, writes its web files into the content folder, and adds its sound to `tracks`.
    void finish(const QString& contentFolder, QMap<QString, Speech>& tracks);

private:
    void catchUp();
    void say(const QString& sentence);
    void turnTo(const QString& heading);
    void makePoint(const QString& shown, const QString& spoken);
    void underline(const QLineF& line);
    void showPicture(QPoint centre, const QString& name);
    void showCharacter(QChar character);

    About _about;
    const Hand& _hand;
    QString _sources;
    std::vector<Slide> _slides;
    QMap<QString, QByteArray> _pictures;  ///< by path in the lesson's folder
    Speech _speech;
    BoardWork _board;
};

}  // namespace melvix::author

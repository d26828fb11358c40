#pragma once

#include <QMap>
#include <QString>

#include <vector>

namespace melvix::author {

/// A track of spoken Mandarin, from espeak-ng.
class Speech {
public:
    /// Speaks from that time on, which is not before `length`. Latin letters are read as English.
    void say(const QString& sentence, int startMs);
    void padTo(int milliseconds);
    int lengthMs() const;

    /// Saves each track as MP3, in the kind of file that its path names: ".flv" or ".mp3".
    static void saveAll(const QMap<QString, Speech>& tracks);

private:
    std::vector<int16_t> _samples;
};

}  // namespace melvix::author

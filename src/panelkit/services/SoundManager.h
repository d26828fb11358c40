#pragma once

#include <QHash>
#include <QString>

#include "platform/core/Object.h"

namespace melvix::panelkit {

/// Plays one-shot sounds and one looping background music.
class SoundManager : public Object {
public:
    static constexpr double DEFAULT_VOLUME = 0.3;

    /// Throws: there is only `me`.
    explicit SoundManager(const void* passwd = nullptr);

    static SoundManager& me();

    /// An earlier sound of the same path plays on, but can no longer be stopped.
    void playOnce(const QString& path);
    void stopNow(const QString& path);
    void stopAll();

    /// Does nothing for "" and for the music that is playing.
    void play(const QString& path, double volume = DEFAULT_VOLUME);
    void stop();
    /// From 0 to 1; it lasts through the loops.
    void setVolume(double volume);
    /// Of the last music, also after `stop`.
    const QString& path() const { return _path; }

private:
    class Playing;

    void loopMusic();

    QHash<QString, Ref<Playing>> _oneShots;
    Ref<Playing> _music;
    QString _path;
    double _volume = DEFAULT_VOLUME;
};

}  // namespace melvix::panelkit

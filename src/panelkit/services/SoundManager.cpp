#include "panelkit/services/SoundManager.h"

#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/media/Sound.h"

namespace melvix::panelkit {

namespace {

constexpr char PASSWD = 0;

}  // namespace

/// A sound with its channel. It owns the listeners on both, so a sound that is dropped reports nothing.
class SoundManager::Playing : public Object {
public:
    explicit Playing(const QString& path) : sound(make<Sound>(path)) {}

    void start(double volume, Action ended) {
        channel = sound->play(0, 1, volume);
        if (channel) channel->on(SoundChannel::SOUND_COMPLETE, this, std::move(ended));
    }
    void stop() const {
        if (channel) channel->stop();
        sound->close();
    }

    const Ref<Sound> sound;
    Ref<SoundChannel> channel;
};

SoundManager::SoundManager(const void* passwd) {
    if (passwd != &PASSWD) throw Error("[SoundManager] please get this instance by function 'me'");
}

SoundManager& SoundManager::me() {
    static auto& instance = *new SoundManager(&PASSWD);
    return instance;
}

void SoundManager::playOnce(const QString& path) {
    const auto playing = _oneShots[path] = make<Playing>(path);
    const auto forget = [this, path] { _oneShots.take(path)->stop(); };
    playing->sound->on(ErrorEvent::IO_ERROR, playing.get(), forget);
    playing->start(1, forget);
}

void SoundManager::stopNow(const QString& path) {
    const auto playing = _oneShots.value(path);
    if (playing && playing->channel) _oneShots.take(path)->stop();
}

void SoundManager::stopAll() {
    for (const auto& playing : std::exchange(_oneShots, {})) playing->stop();
}

void SoundManager::play(const QString& path, double volume) {
    if (path.isEmpty() || (_music && path == _path)) return;
    stop();
    _path = path;
    _volume = volume;
    _music = make<Playing>(path);
    _music->sound->on(ErrorEvent::IO_ERROR, _music.get(), [this] {
        debugLog("SoundManager", "[未找到音乐文件" + loggable(_path) + u']');
        stop();
    });
    loopMusic();
}

void SoundManager::loopMusic() {
    _music->start(_volume, [this] { loopMusic(); });
}

void SoundManager::stop() {
    if (const auto music = std::exchange(_music, nullptr)) music->stop();
}

void SoundManager::setVolume(double volume) {
    _volume = volume;
    if (_music && _music->channel) _music->channel->setVolume(volume);
}

}  // namespace melvix::panelkit

#include "platform/media/audio/Mixer.h"

#include <QCoreApplication>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/media/audio/Voice.h"

namespace melvix::platform {
namespace {

/// Speakers that were idle, or played nothing, for this long are closed. Some take two seconds to wake up.
constexpr int WATCH_MS = 3000;

}  // namespace

Mixer& Mixer::instance() {
    // Never destroyed: voices may end with the process.
    static auto& mixer = *new Mixer;
    return mixer;
}

Mixer::Mixer() : _recent(MIX_RATE), _watchdog(WATCH_MS) {
    _watchdog.on(Timer::TIMER, this, &Mixer::watchSpeakers);
    qAddPostRoutine([] { instance().closeSpeakers(); });
}

std::unique_lock<std::mutex> Mixer::lock() {
    leaveLostSpeakers();
    std::unique_lock held(_mutex);
    if (followsSpeakers()) {
        _played = std::clamp(_origin + _speakers->played(), _played, _rendered);
    } else {
        _played = std::max(_rendered, _origin + framesOf(Clock::seconds() - _clockOrigin));
        for (Voice* voice : _voices) voice->mix(nullptr, _rendered, _played - _rendered);
        _rendered = _played;
    }
    return held;
}

void Mixer::add(Voice* voice) {
    chooseOutput();
    _watchdog.start();
    const auto held = lock();
    if (_voices.empty() && !followsSpeakers()) followClock();
    _voices.push_back(voice);
    _idleAtLastWatch = false;
}

void Mixer::remove(Voice* voice) {
    const auto held = lock();
    std::erase(_voices, voice);
}

void Mixer::render(std::span<StereoFrame> output) {
    const std::scoped_lock held(_mutex);
    if (!std::exchange(_speakersRendered, true)) _origin = _rendered;
    std::ranges::fill(output, StereoFrame{});
    for (Voice* voice : _voices) voice->mix(output.data(), _rendered, std::ssize(output));
    for (const StereoFrame& frame : output) _recent[_rendered++ % MIX_RATE] = int16_t((frame.left + frame.right) / 2);
}

void Mixer::copyOutput(int64_t position, std::span<int16_t> samples) const {
    const int64_t oldest = std::max(_origin, _rendered - MIX_RATE);
    for (int16_t& sample : samples) {
        sample = followsSpeakers() && position >= oldest && position < _rendered ? _recent[position % MIX_RATE] : 0;
        ++position;
    }
}

void Mixer::chooseOutput() {
    if (Scheduler::instance().manual()) return closeSpeakers();
    if (!_speakers && Clock::seconds() >= _retryAt) openSpeakers();
}

void Mixer::openSpeakers() {
    // Until they ask for sound, the output goes on by the clock.
    _speakersRendered = false;
    _speakers = std::make_unique<Speakers>([this](std::span<StereoFrame> output) { render(output); });
    _watchdog.restart();
}

void Mixer::closeSpeakers() {
    if (!_speakers) return;
    _speakers.reset();
    if (std::exchange(_speakersRendered, false)) followClock();
}

void Mixer::leaveLostSpeakers() {
    // Their thread has ended, so this does not wait. The watchdog looks for a server again.
    if (_speakers && _speakers->lost()) closeSpeakers();
}

void Mixer::watchSpeakers() {
    lock().unlock();
    if (std::exchange(_idleAtLastWatch, _voices.empty())) {
        closeSpeakers();
        return _watchdog.stop();
    }
    if (followsSpeakers() && std::exchange(_playedAtLastWatch, _played) == _played) {
        debugLog("Mixer", "the speakers play nothing; going on without them");
        closeSpeakers();
        _retryAt = Clock::seconds() + std::exchange(_retrySeconds, 2 * _retrySeconds);
    } else if (followsSpeakers()) {
        _retrySeconds = FIRST_RETRY_SECONDS;  // they play: a later loss waits no longer than the first
    }
    if (!_voices.empty()) chooseOutput();
    // A whole period from now, also after the event thread was held up.
    _watchdog.restart();
}

void Mixer::followClock() {
    _origin = _rendered;
    _clockOrigin = Clock::seconds();
}

}  // namespace melvix::platform

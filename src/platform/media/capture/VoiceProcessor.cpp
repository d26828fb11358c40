#include "platform/media/capture/VoiceProcessor.h"

#include "platform/core/Clock.h"
#include "platform/media/audio/Mixer.h"

namespace melvix::platform {
namespace {

constexpr double NEUTRAL_GAIN = 50;
/// Sound is timed by counting its samples, unless that strays this far from the clock.
constexpr double MAX_STRAY_SECONDS = 1;
/// The canceller is given the speakers' sound this much early, as it finds only echoes that come after it...
constexpr double ECHO_LEAD_SECONDS = 0.04;
/// ... and must learn anew whenever the two are aligned again. So they may slip by this much, and for a moment, as
/// when samples are handed over late, by more.
constexpr double MAX_ECHO_SLIP_SECONDS = 0.06;
constexpr double MOMENT_SECONDS = 1;

}  // namespace

VoiceProcessor::VoiceProcessor(const Microphone::Settings& settings)
    : _settings(settings), _canceller(settings.echoSuppression, settings.noiseSuppressionLevel), _encoder(settings) {}

std::vector<CaptureEvent> VoiceProcessor::process(std::span<const int16_t> samples) {
    _waiting.insert(_waiting.end(), samples.begin(), samples.end());
    const double byClock = Clock::seconds() - secondsOf(std::ssize(_waiting));
    if (!_moment || std::abs(*_moment - byClock) > MAX_STRAY_SECONDS) _moment = byClock;
    alignWithSpeakers();

    std::vector<CaptureEvent> packets;
    std::span<int16_t> rest(_waiting);
    for (; rest.size() >= Block::extent; rest = rest.subspan(Block::extent)) {
        const Block block = rest.first<Block::extent>();
        clean(block);
        const bool sent = amplify(block);
        for (const auto& [payload, seconds] : _encoder.encode(block)) {
            if (sent) packets.emplace_back(RtmpMessage{.type = RtmpMessage::Type::Audio, .payload = payload}, *_moment);
            *_moment += seconds;
        }
    }
    _waiting.erase(_waiting.begin(), _waiting.end() - std::ssize(rest));
    return packets;
}

void VoiceProcessor::alignWithSpeakers() {
    const auto lock = Mixer::instance().lock();
    const int64_t position = Mixer::instance().played() + framesOf(ECHO_LEAD_SECONDS) - std::ssize(_waiting);
    const bool aligned = std::abs(_playedPosition - position) <= framesOf(MAX_ECHO_SLIP_SECONDS);
    if (!aligned && Clock::seconds() - _alignedAt < MOMENT_SECONDS) return;
    if (!aligned) _playedPosition = position;
    _alignedAt = Clock::seconds();
}

void VoiceProcessor::clean(Block block) {
    std::array<int16_t, Block::extent> played;
    {
        const auto lock = Mixer::instance().lock();
        Mixer::instance().copyOutput(_playedPosition, played);
    }
    _playedPosition += Block::extent;
    _canceller.clean(block, played);
}

bool VoiceProcessor::amplify(Block block) {
    const auto factor = float(_settings.gain > 0 ? std::min(_settings.gain, 100.0) / NEUTRAL_GAIN : 0);
    int peak = 0;
    for (int16_t& sample : block) {
        sample = clippedSample(sample * factor);
        peak = std::max(peak, std::abs(sample));
    }
    const bool quiet = 100.0 * peak / INT16_MAX < _settings.silenceLevel;
    _quietMs = quiet ? _quietMs + secondsOf(Block::extent) * 1000 : 0;
    return _quietMs <= _settings.silenceTimeoutMs;
}

}  // namespace melvix::platform

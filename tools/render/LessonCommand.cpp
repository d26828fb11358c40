#include "lesson/MouseActionPlayer.h"
#include "net/sdk/SdkSettings.h"
#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/core/Numbers.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "render/Commands.h"

namespace melvix::render {
namespace {

using lesson::MouseActionPlayer;

constexpr double STEP_MS = 10;
constexpr double LATEST_SECONDS = 24 * 3600;

/// Stands in for the lesson's stream: it can be moved, and stands still while it is paused.
class StreamClock : public IGetTimer {
public:
    double time() const override { return double(_pausedAt.value_or(Clock::now()) - _start) / 1000; }
    void setTimer(double seconds) override { _start += qRound64((time() - seconds) * 1000); }
    void resume() override { _start += Clock::now() - std::exchange(_pausedAt, std::nullopt).value_or(Clock::now()); }
    void pause() override { _pausedAt ? resume() : void(_pausedAt = Clock::now()); }
    void dispose() override {}

private:
    qint64 _start = Clock::now();
    std::optional<qint64> _pausedAt;
};

/// As a pupil would who waits for every load and goes on after every pause, where loads and decoding take no time: a
/// clip starts at the tick that made it, and a GIF shows each frame at its moment, also when it is flattened or
/// magnified then.
Result<> playTo(double seconds, MouseActionPlayer& replayer, const IGetTimer& clock, Studio& studio) {
    while (clock.time() < seconds) {
        const double left = (seconds - clock.time()) * 1000;
        studio.clock().advance(replayer.playEnded() ? std::ceil(left) : std::min(STEP_MS, left));
        if (replayer.paused()) replayer.pause();
        if (PendingWork::count() == 0 && (replayer.playing() || replayer.playEnded())) continue;
        if (auto settled = studio.settle(); !settled) return settled;
    }
    // An animated picture shows the frame of the moment, however long its decoding takes.
    return studio.settle();
}

QSize stageSizeOf(const lesson::ActionFile& file) {
    const QSize size(toInt32(file.width), toInt32(file.height));
    return {size.width() > 0 ? size.width() : file.DEFAULT_WIDTH,
            size.height() > 0 ? size.height() : file.DEFAULT_HEIGHT};
}

}  // namespace

Result<> renderLesson(const Arguments& arguments, Studio& studio) {
    const auto seconds = arguments.number("at");
    if (!seconds) return seconds.failure();
    if (*seconds < 0) return Failure{"--at must not be negative"};
    if (arguments.has("web")) {
        QString root = arguments.text("web");
        if (!isWebUrl(root)) return Failure{"--web needs an http or https address"};
        if (!root.endsWith('/')) root += '/';
        MouseActionPlayer::httpServer = root;
        net::SdkSettings::setWebRoot(root);
    }
    const auto bytes = readFile(arguments.file());
    if (!bytes) return bytes.failure();
    const auto file = MouseActionPlayer::loadByteArray(*bytes);
    if (!file) return Failure{arguments.file() + ": not a lesson file"};
    const auto stage = studio.openStage(stageSizeOf(*file));
    if (!stage) return stage.failure();

    const auto clock = make<StreamClock>();
    const auto replayer = make<MouseActionPlayer>((*stage)->emplaceChild<Sprite>(), nullptr, clock);
    auto props = lesson::BoardProps::standard();
    props.teachGun = props.teachPen = nullptr;
    props.banca = nullptr;
    replayer->setProps(props);
    replayer->start(file);
    if (!arguments.has("seek")) return playTo(std::min(*seconds, LATEST_SECONDS), *replayer, *clock, studio);
    replayer->seekPlay(*seconds);
    // What the seek shows comes in the background.
    return studio.settle();
}

}  // namespace melvix::render

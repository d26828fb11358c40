/*
 * Shows a movie's main timeline inside its frame and drives it with a timer. `created` builds the
 * root clip, its mask and the listeners, and each tick advances the root. Playing, stopping,
 * ticking and joining the stage all end in `updateTimer`, which runs the timer only while the
 * movie is on stage and its root moves.
 */
#include "platform/movie/Movie.h"

#include "platform/core/Frames.h"
#include "platform/display/Shape.h"
#include "platform/movie/view/TimelineClip.h"

namespace melvix::platform {
namespace {

// Milliseconds between ticks. A rate of 0 counts as 12 a second, about 83 ms; a high one is capped
// at `Frames::PER_SECOND`.
double framePeriod(double rate) {
    constexpr double RATE_WHEN_UNSET = 12;
    return 1000 / (rate > 0 ? std::min<double>(rate, Frames::PER_SECOND) : RATE_WHEN_UNSET);
}

}  // namespace

Movie::Movie(const Ref<const swf::MovieFile>& file)
    : _library(make<swf::Library>(file)),
      _frame(QPointF(), file->header().frame.size()),
      _timer(framePeriod(file->header().frameRate)) {}

void Movie::created() {
    const swf::MovieFile& file = _library->file();
    // Without a colour of its own the movie is clear, but is still hit anywhere in its frame.
    graphics().beginFill(file.background().rgb() & RGB_MASK, file.background().isValid() ? 1 : 0);
    graphics().drawRect(0, 0, _frame.width(), _frame.height()).endFill();

    _root = emplaceChild<swf::TimelineClip>(_library, swf::DisplayList(file.timeline()), swf::Ancestry());
    // The file's frame need not begin at the origin: with its top left at (-20, 10) the root moves
    // to (20, -10), so the frame fills the area drawn above.
    _root->setPosition(-file.header().frame.topLeft());
    const auto window = emplaceChild<Shape>();
    window->graphics().beginFill(0).drawRect(0, 0, _frame.width(), _frame.height()).endFill();
    _root->setMask(window);

    setMouseChildren(false);
    setCacheAsBitmap(true);
    _timer.on(Timer::TIMER, this, &Movie::tick);
    on(Event::ADDED_TO_STAGE, this, &Movie::updateTimer);
    on(Event::REMOVED_FROM_STAGE, this, [this] { _timer.stop(); });
}

int Movie::currentFrame() const {
    return _root->currentFrame();
}

int Movie::totalFrames() const {
    return _library->file().timeline().frameCount;
}

void Movie::gotoAndStop(int frame) {
    _root->showFrame(frame);
    stop();
}

void Movie::play() {
    _root->setPlaying(true);
    updateTimer();
}

void Movie::stop() {
    _root->setPlaying(false);
    updateTimer();
}

int Movie::decodeCount() const {
    return _library->decodeCount();
}

void Movie::paintContent(Canvas& canvas) const {
    _library->budget().renewEffort();
    // Without a background colour, the clear fill from `created` serves only for hits and need not
    // be painted.
    if (_library->file().background().isValid()) MovieClip::paintContent(canvas);
}

void Movie::tick() {
    _root->advance();
    // The step may have ended the motion, so the timer is decided anew.
    updateTimer();
}

void Movie::updateTimer() {
    stage() && _root->moves() ? _timer.start() : _timer.stop();
}

}  // namespace melvix::platform

#pragma once

#include "lesson/hanzi/FontWriteData.h"
#include "platform/core/Timer.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/media/SoundChannel.h"

namespace melvix::lesson {

class FontData;

/// The writing of a character: the order of its strokes, their sounds, and the animation, one rectangle to a tick.
class FontWritePorcessData : public Object {
public:
    /// What was asked of the writing, and when, in milliseconds on any one clock.
    struct Request {
        enum Kind { NextStroke, WholeCharacter, Halt };
        double at = 0;
        Kind kind = NextStroke;
    };

    explicit FontWritePorcessData(FontData& fontData);
    ~FontWritePorcessData() override { stop(); }

    /// `data` is the description's "b" element.
    void format(const Xml& data);
    /// Hears the type of each stroke that begins.
    void setBHTyper(std::function<void(uint32_t type)> bhFunction) { _onStroke = std::move(bhFunction); }
    void setComplete(Action complete) { _onComplete = std::move(complete); }
    void setSoundPath(const QString& path, const QString& type = ".mp3");

    /// Writes the whole character anew, unless it is writing.
    void draw(Ref<Container> target);
    /// Shows the strokes before `step` at once and in silence, and writes the next.
    void drawStep(Ref<Container> target, uint32_t step);
    /// Writes on `target` what `requests` would have written by `now`, at once and in silence, and writes on from there
    /// at its own pace: the stroke that was being written goes on where it had got to.
    void writeAsBy(Ref<Container> target, const std::vector<Request>& requests, double now);
    /// Wipes the target, and goes back to the first stroke.
    void reset();
    /// The position is kept.
    void stop();
    void disposeSound() {}
    /// While stilled, the writing stands where it is, and goes on afterwards in its own phase. Stilling silences the
    /// sounds of its strokes.
    void still(bool stilled);

    bool running() const { return _timer.running() || _resume.running() || _standing; }
    uint32_t playStep() const { return _position; }

private:
    enum class Pace { Timed, CatchingUp };

    /// Says why not in the debug log.
    bool strokeExists() const;
    void tick(Pace pace);
    /// Lets the timer tick in `milliseconds`, and every period after; while stilled, once it goes on.
    void goOnIn(double milliseconds);
    /// Stops the timer; the sound plays on.
    void halt();
    /// The ticks of the timer, due every `period` from `due` on, that fall by `time`.
    void tickUntil(double time, double& due, double period);
    void finishCharacter();
    void beginStroke(uint32_t number);
    void playSound(uint32_t type);

    FontData& _fontData;
    std::vector<uint32_t> _order;
    std::vector<uint32_t> _types;  ///< by place in the order
    std::vector<FontWriteData> _reveals;
    uint32_t _position = 0;
    size_t _rectangle = 0;
    bool _stepping = false;
    Timer _timer;
    Timer _resume{1, 1};  ///< the first tick after `writeAsBy` or `still`, which is due within a period
    bool _stilled = false;
    std::optional<double> _standing;  ///< while stilled, the milliseconds to the next tick of a writing that stands
    Ref<Container> _target;
    Ref<Shape> _ink;
    Ref<SoundChannel> _channel;               ///< of the stroke begun last
    std::vector<Ref<SoundChannel>> _earlier;  ///< of strokes before it, which may still be heard
    QString _soundPath;
    QString _soundExtension;
    std::function<void(uint32_t)> _onStroke;
    Action _onComplete;
};

}  // namespace melvix::lesson

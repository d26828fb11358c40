#pragma once

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::lesson {

/// The control bar of a video clip: a button, a track and the time. It sends `Event::CHANGE` for what the user does.
class VideoController : public Sprite {
public:
    enum Status : int { Paused, Playing, Ended };

    /// At least 50 by 40.
    VideoController(uint32_t w, uint32_t h);

    /// "01:02:05", without the hours when there are none.
    static QString format(double seconds);

    QSizeF size() const { return _size; }
    void setStatus(int status);
    void setTimeTotal(double seconds);
    /// No more than the total, and not-a-number until that is known.
    double time() const { return _position; }
    void setTime(double seconds);
    /// A knob for the track.
    static Ref<Shape> drawScroll(double radius);

    void dispose();

    QString Evts;  ///< "play", "pause", "replay" or "seek"

private:
    void buildButtons();
    void buildTrack();
    void buttonClicked();
    void trackPressed(const MouseEvent& event);
    void showPosition(double seconds);
    void showBar(double width);

    QSizeF _size;
    std::array<Ref<Sprite>, 3> _buttons;  ///< by status
    const Ref<Sprite> _track = make<Sprite>();
    const Ref<Shape> _bar = make<Shape>();
    const Ref<TextField> _text = make<TextField>();
    int _status = Playing;
    double _position = NAN;
    double _total = NAN;
    double _unitsPerSecond = NAN;
    double _fullBar = 0;
};

}  // namespace melvix::lesson

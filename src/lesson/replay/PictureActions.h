#pragma once

#include "lesson/replay/Arrivals.h"
#include "lesson/replay/Board.h"
#include "platform/movie/ContentLoader.h"
#include "platform/movie/GifAnimation.h"

namespace melvix::lesson {

/// Pictures and animations, which are fetched when their turn comes. `done` is called once, whatever the outcome,
/// perhaps inside the call. A load among `background` holds nothing up; without, there is one load at a time.
class PictureActions : public Object {
public:
    /// The time of play, in milliseconds, that a GIF in `box` is to show when it has arrived (`done` not yet called),
    /// and then once `done` has been called.
    using GifTime = std::function<qint64(const DisplayObject& box, bool done)>;

    explicit PictureActions(Board& board) : _board(board) {}

    /// Returns the box at once, which the picture fills when it has arrived. A GIF given `gifTime` calls `done` once it
    /// shows the frame of that time.
    Ref<DisplayObject> showPicture(const MouseAction& action, Action done, Arrivals* background = nullptr,
                                   GifTime gifTime = {});
    /// Whether the same animation still stands on the page, so that it need not be shown again.
    bool repeatsAnimation(const MouseAction& action) const;
    /// Returns the frame at once.
    Ref<DisplayObject> showAnimation(const MouseAction& action, Action done, Arrivals* background = nullptr);
    /// Notes `shownBy` as what shows the last animation, `content`.
    void noteAnimation(const QString& content, const Ref<DisplayObject>& shownBy);
    /// Whether `drawing` shows the last animation, and that is `content`.
    bool showsLastAnimation(const DisplayObject& drawing, const QString& content) const {
        return _lastFrame.lock().get() == &drawing && content == _lastAnimation;
    }

    /// Stills every GIF, those that arrive meanwhile too, wherever it is, while the lesson's time stands.
    void still(bool stilled);

    /// Gives up the load in progress, without its `done`.
    void abandonLoad();
    void forgetAnimation() { noteAnimation({}, nullptr); }

private:
    using Show = std::function<void(const Ref<ContentLoader>&, Action done)>;
    /// `show` calls its `done` once it shows what has arrived, perhaps inside the call.
    void load(const Ref<ContentLoader>& loader, const QString& url, Show show, Action done, Arrivals* background);
    void keep(const Ref<GifAnimation>& gif);

    Board& _board;
    Ref<ContentLoader> _loader;
    QString _lastAnimation;
    std::weak_ptr<DisplayObject> _lastFrame;         ///< or what stands in its place
    std::vector<std::weak_ptr<GifAnimation>> _gifs;  ///< owned by their boxes
    bool _stilled = false;
};

}  // namespace melvix::lesson

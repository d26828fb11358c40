#pragma once

#include "lesson/replay/Board.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::lesson {

/// Pictures and animations, which are fetched when their turn comes. `done` is called once, whatever the outcome,
/// perhaps inside the call.
class PictureActions : public Object {
public:
    explicit PictureActions(Board& board) : _board(board) {}

    void showPicture(const MouseAction& action, Action done);
    /// An animation is not shown twice in a row.
    bool repeatsAnimation(const MouseAction& action) const { return action.content == _lastAnimation; }
    void showAnimation(const MouseAction& action, Action done);

    /// Gives up the load in progress, without its `done`.
    void abandonLoad();
    void forgetAnimation() { _lastAnimation.clear(); }

private:
    void load(Ref<ContentLoader> loader, const QString& url, std::function<void(const Ref<ContentLoader>&)> show,
              Action done);

    Board& _board;
    Ref<ContentLoader> _loader;
    QString _lastAnimation;
};

}  // namespace melvix::lesson

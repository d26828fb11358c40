#pragma once

#include "lesson/VxStepText.h"
#include "lesson/replay/Board.h"

namespace melvix::lesson {

/// Fills and shows the remark board. Without one it does nothing.
class RemarkActions {
public:
    explicit RemarkActions(Board& board) : _board(board) {}

    void setCard(Ref<Container> card);
    /// Returns its body, which types itself out, or null where there is no board to show.
    Ref<VxStepText> show(MouseAction& action);
    void showReply(const QString& text) const;
    void close() const;

private:
    Ref<Container> replyPart() const;

    Board& _board;
    Ref<Container> _card;
    Ref<Sprite> _texts;
    Ref<VxStepText> _title;
    Ref<VxStepText> _body;
};

}  // namespace melvix::lesson

#pragma once

#include <QVariantMap>

#include "lesson/VxStepText.h"

namespace melvix::classroom {

/// A remark of the teacher's. It flies out of the point that it is about, which stays marked by a red square, and
/// a reply slides out beneath it.
class RemarkBorad : public Sprite {
public:
    /// Holds `my_content`, `nickname` and `post_time`.
    using Reply = std::optional<QVariantMap>;

    void moveTo(double targetX, double targetY, double sx = 1, double sy = 1, bool remove = false);
    /// Marks a point of the parent.
    void showLine(double posx, double posy);
    /// Title and text are HTML, but for a text that types itself out. The look is that of the first call.
    void showRemark(const QString& title = {}, const QString& text = {}, const Reply& reply = {}, bool showStep = false,
                    int32_t fontcolor = TEXT_COLOR, int32_t bgcolor = -1, int32_t border = -1, double size = TEXT_SIZE);
    /// Does nothing before the first remark.
    void showReply(const Reply& reply);
    /// Also brings every animation of the application to its end.
    void closeRemark();
    void dispose();

private:
    static constexpr int32_t TEXT_COLOR = 0x666666;
    static constexpr double TEXT_SIZE = 14;

    void buildReplyPanel();

    QPointF _anchor;
    Ref<Sprite> _mainPanel;
    Ref<Sprite> _replyPanel;
    Ref<lesson::VxStepText> _title;
    Ref<lesson::VxStepText> _body;
    Ref<lesson::VxStepText> _replyText;
    Ref<panelkit_old::VxText> _replyName;
    Ref<panelkit_old::VxText> _replyTime;
};

}  // namespace melvix::classroom

/*
 * Builds a comment panel on first use, fills in title and body, and flies the whole sprite to a
 * place while a marker stays on a fixed point of the parent. showRemark must come before
 * showReply, which needs the main panel. The reply panel is built once too, then detached or slid
 * out again. Flight and slide are both tweens, and closeRemark ends them before the sprite leaves
 * its parent.
 */
#include "classroom/panes/RemarkBorad.h"

#include "classroom/PeerLimits.h"
#include "lesson/props/CommentGround.h"
#include "platform/display/Animated.h"

namespace melvix::classroom {
namespace {

using lesson::VxStepText;
using panelkit_old::VxText;

constexpr QSizeF PANEL_SIZE(lesson::CommentGround::WIDTH, 150);
constexpr double TEXT_WIDTH = PANEL_SIZE.width() - 20;
constexpr QRectF HEAD(10, 10, TEXT_WIDTH, 40);
constexpr QRectF BODY(10, 50, TEXT_WIDTH, 100);
constexpr QRectF NAME(10, 10, 340, 40);
// Starts 10 past the right edge of NAME at 350 and ends at TEXT_WIDTH + 10, where HEAD and BODY
// end too.
constexpr QRectF TIME(360, 10, TEXT_WIDTH - 350, 40);
constexpr double REPLY_HIDDEN_Y = 40;
constexpr double REPLY_SHOWN_Y = 145;
constexpr double FLIGHT_SECONDS = 0.6;
constexpr double SLIDE_SECONDS = 0.4;
constexpr double MARKER_SIDE = 10;
constexpr Rgb MARKER_COLOR = 0xFF0000;

Ref<Sprite> makePanel() {
    const auto panel = make<Sprite>();
    panel->emplaceChild<lesson::CommentGround>(PANEL_SIZE);
    return panel;
}

template <class Text>
Ref<Text> put(Sprite& panel, Ref<Text> text, const QRectF& box) {
    text->setMultiline(true);
    text->setMaxWidth(uint32_t(box.width()));
    text->setSize(box.width(), box.height());
    text->setPosition(box.topLeft());
    return panel.addChild(std::move(text));
}

QString capped(const QString& text) {
    return text.left(peer_limits::MAX_TEXT_LENGTH);
}

}  // namespace

void RemarkBorad::showLine(double posx, double posy) {
    _anchor = {posx, posy};
    // Undoes the sprite's own offset and scale: with x 100 and scaleX 0.5, a posx of 300 lies at
    // 400 here.
    const QPointF corner((posx - x()) / scaleX(), (posy - y()) / scaleY());
    graphics().clear().beginFill(MARKER_COLOR).drawRect(corner.x(), corner.y(), MARKER_SIDE, MARKER_SIDE).endFill();
}

void RemarkBorad::moveTo(double targetX, double targetY, double sx, double sy, bool remove) {
    if (_replyPanel) Tween::stop(_replyPanel.get());
    // The marker is drawn in the sprite's own coordinates, so it has to be redrawn as position and
    // scale change. The anchor is copied at the start, so a point marked during the flight is
    // replaced at the next update.
    Tween::start(this, FLIGHT_SECONDS)
        .to(animated::x, targetX)
        .to(animated::y, targetY)
        .to(animated::scaleX, sx)
        .to(animated::scaleY, sy)
        .onUpdate(this, [this, anchor = _anchor] { showLine(anchor.x(), anchor.y()); })
        .onComplete(this, [this, remove] {
            if (remove) closeRemark();
        });
}

void RemarkBorad::showRemark(const QString& title, const QString& text, const Reply& reply, bool showStep,
                             int32_t fontcolor, int32_t bgcolor, int32_t border, double size) {
    if (!_mainPanel) {
        _mainPanel = addChild(makePanel());
        _title = put(*_mainPanel, make<VxStepText>("", 0, -1, -1, TEXT_SIZE, false), HEAD);
        _body = put(*_mainPanel, make<VxStepText>("", fontcolor, bgcolor, border, size, showStep), BODY);
    }
    _title->setHtmlText(capped(title));
    showStep ? _body->setText(capped(text)) : _body->setHtmlText(capped(text));
    // Without a reply the panel is detached but kept, and showReply puts it back.
    reply ? showReply(reply) : removeChild(_replyPanel);
}

void RemarkBorad::buildReplyPanel() {
    _replyPanel = makePanel();
    _replyText = put(*_replyPanel, make<VxStepText>("", TEXT_COLOR, -1, -1, TEXT_SIZE, false), BODY);
    _replyName = put(*_replyPanel, make<VxText>("", 0, -1, -1, TEXT_SIZE), NAME);
    _replyTime = put(*_replyPanel, make<VxText>("", 0, -1, -1, TEXT_SIZE), TIME);
}

void RemarkBorad::showReply(const Reply& reply) {
    if (!reply || !_mainPanel) return;
    if (!_replyPanel) buildReplyPanel();
    _replyText->setHtmlText(capped(reply->value("my_content").toString()));
    _replyName->setText(capped(reply->value("nickname").toString()));
    _replyTime->setText(capped(reply->value("post_time").toString()));

    // Index 0 puts it behind the main panel. Resetting y makes a new reply slide again from 40 to
    // 145, which leaves 5 units under the 150-high panel.
    addChildAt(_replyPanel, 0)->setY(REPLY_HIDDEN_Y);
    Tween::start(_replyPanel.get(), SLIDE_SECONDS).to(animated::y, REPLY_SHOWN_Y);
}

void RemarkBorad::closeRemark() {
    // Leaving the parent may drop the last reference, so one is held until the method returns.
    const auto self = refOf(this);
    Tween::finishAll();
    removeFromParent();
}

void RemarkBorad::dispose() {
    const auto self = refOf(this);
    closeRemark();
    // Runs before the references are cleared below; texts of a panel never built are null and
    // skipped.
    for (const auto& text : std::array<Ref<VxText>, 5>{_title, _body, _replyText, _replyName, _replyTime}) {
        if (text) text->unsetup();
    }
    removeChildren();
    _mainPanel = _replyPanel = nullptr;
    _title = _body = _replyText = nullptr;
    _replyName = _replyTime = nullptr;
}

}  // namespace melvix::classroom

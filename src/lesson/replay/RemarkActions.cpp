/*
 * Lays a title and a body text over a card and shows it centred on the board. `setCard` makes the
 * texts once for a card, and `show` refills them from the action. The card's reply part is hidden
 * by `show` and brought up by `showReply`.
 */
#include "lesson/replay/RemarkActions.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {
namespace {

constexpr double MARGIN = 10;
constexpr double BODY_Y = 50;
constexpr double TITLE_SIZE = 20;
constexpr double BODY_SIZE = 18;

}  // namespace

void RemarkActions::setCard(Ref<Container> card) {
    _card = std::move(card);
    _texts = make<Sprite>();
    _title = _texts->emplaceChild<VxStepText>(QString(), 0, -1, -1, TITLE_SIZE, false);
    _body = _texts->emplaceChild<VxStepText>(QString(), -1, -1, -1, BODY_SIZE, true);
    _title->setPosition(MARGIN, MARGIN);
    _body->setPosition(MARGIN, BODY_Y);
    // A card 300 wide leaves 280 for the texts; one narrower than both margins gives 0, as a
    // negative width would not fit the unsigned maximum.
    const double width = std::max(0.0, _card->width() - 2 * MARGIN);
    for (const auto& text : {_title, _body}) {
        text->setMultiline(true);
        text->setMaxWidth(toUint32(width));
        text->setWidth(width);
    }
}

Ref<Container> RemarkActions::replyPart() const {
    return _card ? as<Container>(_card->getChildByName("replayRemark")) : nullptr;
}

Ref<VxStepText> RemarkActions::show(MouseAction& action) {
    // A bare container has no width to set a text in.
    if (!_card || _card->localBounds().isEmpty()) return nullptr;
    if (const auto reply = replyPart()) reply->setVisible(false);
    _title->setText(action.content);

    // Each read moves on through the action, so the reads must keep this order; the background is
    // read here but set last.
    _body->isStep = action.readByte() != 0;
    _body->setTextColor(action.readInt());
    const int32_t background = action.readInt();
    _body->setFontBorder(action.readInt());
    // A recorded size of 0 or less becomes 1.
    _body->setFontSize(std::clamp(action.readInt(), 1, limits::MAX_LESSON_FONT_SIZE));
    _body->setText(action.readUTF());
    _body->setBgColor(background);  // after the text, whose size it takes

    // Centred without its texts, which may hang over the edge.
    _texts->removeFromParent();
    _board.showCentred(_card);
    _card->addChild(_texts);
    return _body;
}

void RemarkActions::showReply(const QString& text) const {
    const auto reply = replyPart();
    if (!reply) return;
    reply->setVisible(true);
    if (const auto explain = as<TextField>(reply->getChildByName("explain"))) explain->setText(text);
}

void RemarkActions::close() const {
    // Only taken off its parent: the card and its texts are kept for the next `show`.
    if (_card) _card->removeFromParent();
}

}  // namespace melvix::lesson

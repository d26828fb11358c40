/*
 * Draws the card with a line below the title, and adds the hidden reply part. The names given to
 * that part and its text field are how replies reach them, so they must not change.
 */
#include "lesson/props/CommentGround.h"

#include "lesson/props/Art.h"

namespace melvix::lesson {
namespace {

Ref<Sprite> makeReplyPart() {
    // Spans x 10 to 550 and y 200 to 310, whatever size the card is given.
    constexpr QRectF PLACE(10, CommentGround::HEIGHT - 120, CommentGround::WIDTH - 20, 110);
    const auto part = make<Sprite>();
    part->setName("replayRemark");
    part->setVisible(false);
    art::roundBox(part->graphics(), art::GROUND, PLACE, art::CORNER - 4);

    const auto explain = part->emplaceChild<TextField>();
    explain->setName("explain");
    explain->setMultiline(true);
    explain->setWordWrap(true);
    art::makeLabel(*explain, PLACE.adjusted(8, 6, -8, -6), {.size = 18, .color = art::INK});
    return part;
}

}  // namespace

CommentGround::CommentGround(QSizeF size) {
    art::card(graphics(), size);
    art::roundBox(graphics(), art::ACCENT, {12, 44, size.width() - 24, 2}, 1);
    addChild(makeReplyPart());
}

}  // namespace melvix::lesson

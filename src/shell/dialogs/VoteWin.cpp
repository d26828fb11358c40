/*
 * Runs the phone's message box, which doubles as a vote window with a countdown. Loading the
 * layout records its design sizes, and fitMessage() works out each growth from those, so a reused
 * box does not keep the height of an earlier message. add2stage() fits and centres the box before
 * it is shown. setMsg() turns the vote off for good; without it the timer rewrites the text each
 * second and closes the box at the end.
 */
#include "shell/dialogs/VoteWin.h"

#include "shell/controls/CloseBtn.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

/// Kept free between the box, its shadow included, and the edges of the stage.
constexpr double STAGE_MARGIN = 40;

}  // namespace

VoteWin::VoteWin() : MessageWindow(666, 226), _timer(1000, VOTE_SECONDS) {
    bindField("bg", _bg);
    _timer.on(Timer::TIMER, this, &VoteWin::showCountdown);
    _timer.on(Timer::TIMER_COMPLETE, this, &VoteWin::removeMe);
}

void VoteWin::created() {
    loadLayout("voteWin", [this] {
        // Taken before built(), while the sizes are still the layout's own. A part that the layout
        // lacks counts as 0.
        _design = {_realHeight, _msgT ? _msgT->height() : 0, _okBtn ? _okBtn->y() : 0, _bg ? _bg->height() : 0};
        built();
        addCloseButton();
    });
}

void VoteWin::addCloseButton() {
    const auto close = emplaceChild<CloseBtn>();
    close->setPosition(_realWidth - close->width() - 8, 4);
    close->on(MouseEvent::CLICK, this, &VoteWin::removeMe);
}

void VoteWin::setMsg(const QString& text) {
    _isVote = false;
    MessageWindow::setMsg(text);
}

void VoteWin::fitMessage() {
    // Its fields are bound while the layout is built, before its design is known.
    if (!_msgT || _design.height <= 0) return;
    // Example at scale 1: a design 226 high with a message of 80 leaves 146 for the rest. In an
    // area 1000 high the room is 1000 - 80 - 146 = 774, so a text that wants 300 grows the box by
    // 220, and one that wants 900 by only 694.
    const double besidesMessage = _design.height - _design.messageHeight;
    const double room = area().height() / scaleY() - 2 * STAGE_MARGIN - besidesMessage;
    const double wanted = _msgT->textHeight() + panelkit_core::TextWidget::MARGIN;
    const double grown = std::max(0.0, std::min(wanted, room) - _design.messageHeight);

    _msgT->setHeight(_design.messageHeight + grown);
    for (const auto& button : {_okBtn, _cancelBtn}) {
        if (button) button->setY(_design.buttonsY + grown);
    }
    if (_bg) _bg->setSize(_bg->width(), _design.backgroundHeight + grown);
    _realHeight = _design.height + grown;
    if (parent()) centre();
}

QSizeF VoteWin::area() const {
    if (_area) return *_area;
    const QSizeF stage(MelvixOnline::stageWidth, MelvixOnline::stageHeight);
    if (!MelvixOnline::me().isLandscape()) return stage;
    // Undoes the scale that keepProportions() gives in landscape: on a stage of 750 by 1200 the
    // scales are 0.625 and 1.6, and 1200 * 0.625 = 750, 750 * 1.6 = 1200.
    return {stage.height() * scaleX(), stage.width() * scaleY()};
}

void VoteWin::centre() {
    const QSizeF around = area();
    setPosition(panelkit_core::halved(around.width() - width()), panelkit_core::halved(around.height() - height()));
    // Comes after setPosition(), because the cover is computed from the box's matrix. The cover
    // does not disturb the centring, as width() and height() count only the box.
    if (!_isVote) coverStage();
}

void VoteWin::add2stage(Container* parent) {
    if (parent) {
        fitMessage();
        centre();
        parent->addChild(refOf(this));
    }
    if (_isVote) {
        // Shows the full 30 at once; the first tick comes a second later.
        showCountdown();
        _timer.start();
    }
}

/// A message wants its answer first, so what lies around the box is dimmed and takes no touches.
void VoteWin::coverStage() {
    // The drawing is in the box's own coordinates, so the stage's rectangle is mapped back through
    // the box's position and scale.
    const QRectF area = matrix().inverted().mapRect(QRectF(0, 0, MelvixOnline::stageWidth, MelvixOnline::stageHeight));
    graphics().clear().beginFill(0, 0.3).drawRect(area.x(), area.y(), area.width(), area.height()).endFill();
}

void VoteWin::removeMe() {
    _timer.reset();
    MessageWindow::removeMe();
}

void VoteWin::showCountdown() {
    // Goes through showMessage(), since setMsg() would turn the vote into a plain message.
    showMessage(QString("正在发起投票 %1 秒").arg(VOTE_SECONDS - _timer.currentCount()));
}

}  // namespace melvix::shell

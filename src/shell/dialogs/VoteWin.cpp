#include "shell/dialogs/VoteWin.h"

#include "shell/controls/CloseBtn.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

constexpr int VOTE_SECONDS = 30;

}  // namespace

VoteWin::VoteWin() : MessageWindow(666, 226), _timer(1000, VOTE_SECONDS) {
    _timer.on(Timer::TIMER, this, &VoteWin::showCountdown);
    _timer.on(Timer::TIMER_COMPLETE, this, &VoteWin::removeMe);
}

void VoteWin::created() {
    loadLayout("voteWin", [this] {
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

void VoteWin::add2stage(Container* parent) {
    if (parent) {
        QSizeF area(MelvixOnline::stageWidth, MelvixOnline::stageHeight);
        if (MelvixOnline::me().isLandscape()) area = {area.height() * scaleX(), area.width() * scaleY()};
        setPosition(panelkit_core::halved(area.width() - width()), panelkit_core::halved(area.height() - height()));
        parent->addChild(refOf(this));
    }
    if (!_isVote) return coverStage();
    showCountdown();
    _timer.start();
}

/// A message wants its answer first, so what lies around the box is dimmed and takes no touches.
void VoteWin::coverStage() {
    const QRectF area = matrix().inverted().mapRect(QRectF(0, 0, MelvixOnline::stageWidth, MelvixOnline::stageHeight));
    graphics().clear().beginFill(0, 0.3).drawRect(area.x(), area.y(), area.width(), area.height()).endFill();
}

void VoteWin::removeMe() {
    _timer.reset();
    MessageWindow::removeMe();
}

void VoteWin::showCountdown() {
    showMessage(QString("正在发起投票 %1 秒").arg(VOTE_SECONDS - _timer.currentCount()));
}

}  // namespace melvix::shell

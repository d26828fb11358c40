/*
 * Turns `asking` into a picture and a press into an event, and slides the hand or the second panel
 * step by step on a timer. A press does not itself alter `asking`: the event goes out, and the
 * hand changes when `changeBtn` is called. Both slides share the one timer, so a new slide takes
 * the place of the one under way. The second panel stays empty, and does not slide, until
 * `loadPanel` has brought all four of its widgets.
 */
#include "classroom/control/OnlinePlayerUI.h"

#include "shell/older/OnlineBox.h"

namespace melvix::classroom {
namespace {

constexpr QSize STATUS_SIZE(180, 67);
constexpr double TUCKED_X = 150;
constexpr double SPEED = 15;
constexpr int TICK_MS = 10;
constexpr QRectF NOTICE(75, -140, 115, 60);
constexpr double NOTICE_FONT_SIZE = 20;

}  // namespace

OnlinePlayerUI::OnlinePlayerUI(Ref<shell::OnlineData> classData)
    : LayoutScreen(SIZE.width(), SIZE.height()),
      _classData(std::move(classData)),
      _notice(make<panelkit_old::VxText>("", 0xCCCCCC, 0x333333, -1, NOTICE_FONT_SIZE)),
      _timer(TICK_MS) {
    _notice->setMultiline(true);
    _notice->setSize(NOTICE.width(), NOTICE.height());
    _notice->setPosition(NOTICE.topLeft());

    _status = emplaceChild<panelkit_old::VxImageBox>(nullptr, STATUS_SIZE.width(), STATUS_SIZE.height(), true);
    _status->setX(TUCKED_X);
    _status->setButtonMode(true);
    _status->on(MouseEvent::CLICK, this, &OnlinePlayerUI::pressed);
    _status->on(MouseEvent::MOUSE_OVER, this, [this] { slideStatus(-SPEED); });
    _status->on(MouseEvent::MOUSE_OUT, this, [this] { slideStatus(SPEED); });
    // The image box is made without a picture; this gives it the first one.
    changeBtn(MAY_ASK);
}

void OnlinePlayerUI::changeBtn(int state) {
    asking = state;
    _status->setLogo(state == TALKING   ? "ui/btn/ask_ing.png"
                     : state == WAITING ? "ui/btn/ask_wait.png"
                                        : "ui/btn/ask_want.png");
}

void OnlinePlayerUI::msg(const QString& text) {
    text.isEmpty() ? removeChild(_notice) : addChild(_notice)->setHtmlText(text);
}

void OnlinePlayerUI::pressed(Event& event) {
    // Keeps the click from listeners further up the display tree, such as those on the stage.
    event.stopPropagation();
    dispatch(asking == TALKING ? NO_PUBLISH : asking == MAY_ASK ? REQUEST : NO_REQUEST);
}

void OnlinePlayerUI::slide(Action step) {
    // The old step comes off before the new one goes on, or both would run at each tick. Whatever
    // was moving stays where it had got to.
    _timer.off(this);
    _timer.on(Timer::TIMER, this, std::move(step));
    _timer.start();
}

// A negative speed brings the hand out. From 150 at -15 it reaches 0 on the tenth tick; the
// eleventh asks for -15, is clamped back to 0, and that difference stops the timer.
void OnlinePlayerUI::slideStatus(double speed) {
    slide([this, speed] {
        const double next = _status->x() + speed;
        _status->setX(std::clamp(next, 0.0, TUCKED_X));
        if (_status->x() != next) _timer.stop();
    });
}

void OnlinePlayerUI::loadPanel(const QString& url) {
    bindField("upBtn", upBtn);
    bindField("downBtn", downBtn);
    bindField("taqBtn", taqBtn);
    bindField("msgCount", msgCount);
    bindHandler("hiddenUI", &OnlinePlayerUI::hiddenUI);
    bindHandler("taqClick", &OnlinePlayerUI::taqClick);
    panelkit_old::VxComponent::getComponentByURL(url, this, guard([this] { panelBuilt(); }));
}

void OnlinePlayerUI::panelBuilt() {
    // One missing widget leaves `_panel` empty, which `slidePanel` takes as not built.
    if (!upBtn || !downBtn || !taqBtn || !msgCount) return;
    taqBtn->setChangeColors(0, 0);
    downBtn->setVisible(false);
    addChild(_panel)->addChild(msgCount)->on(MouseEvent::CLICK, this, &OnlinePlayerUI::toggleCard);
    _panel->addChild(taqBtn);
}

void OnlinePlayerUI::toggleCard() {
    if (contains(_card)) return removeChild(_card);
    // Made at the first press and kept, so that later presses just show and hide it.
    if (!_card) {
        const auto card = make<shell::stuff::OnlineBox>();
        card->setData(_classData);
        _card = card;
    }
    addChild(_card)->setPosition(-_card->width(), msgCount->y());
}

void OnlinePlayerUI::hiddenUI() {
    removeChild(_card);
    slidePanel(-SPEED);
}

void OnlinePlayerUI::revealUI() {
    slidePanel(SPEED);
}

void OnlinePlayerUI::slidePanel(double speed) {
    if (_panel->numChildren() == 0) return;
    addChild(_panel);
    slide([this, speed] {
        const bool hides = speed < 0;
        // The clamp lands exactly on the bound, so the comparison below can be exact: going up
        // from 0 gives -15, -30, -45, -60 and then -64 instead of -75.
        _panel->setY(std::clamp(_panel->y() + speed, -height(), 0.0));
        if (_panel->y() != (hides ? -height() : 0)) return;
        _timer.stop();
        upBtn->setVisible(!hides);
        downBtn->setVisible(hides);
        if (hides) removeChild(_panel);
    });
}

void OnlinePlayerUI::taqClick() {
    const QString label = taqBtn ? taqBtn->lable() : QString();
    dispatch(label == "停止发言" ? NO_PUBLISH : label == "我要提问" ? REQUEST : NO_REQUEST);
}

void OnlinePlayerUI::dispose() {
    _timer.stop();
    removeMe();
}

}  // namespace melvix::classroom

/*
 * Keeps a page number and a count, shows them as text and reports page turns through a callback.
 * Buttons, `setPage` and swipes all go through `turnTo`, while `setMin` and `setMax` only change
 * the display. For swipes, a press starts dragging the bound content and the release decides
 * between a turn and a return. The mask made by `bind` also marks the content's resting place.
 */
#include "shell/older/SimplePage.h"

#include "platform/display/Animated.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace melvix::shell::stuff {
namespace {

constexpr double SWIPE_DISTANCE = 50;
constexpr double RETURN_SECONDS = 0.1;

}  // namespace

SimplePage::SimplePage(Back back, bool usetouch) : LayoutScreen(0, 0), _back(std::move(back)) {
    bindField("_pageText", _pageText);
    bindHandler("turnLeft", &SimplePage::turnLeft);
    bindHandler("turnRight", &SimplePage::turnRight);
    if (!usetouch) return;
    on(Event::ADDED_TO_STAGE, this, &SimplePage::listenForSwipes);
    // Leaving the stage drops the swipe listeners, so that being added again does not double them.
    on(Event::REMOVED_FROM_STAGE, this, [this] { _swiping.cancelCallbacks(); });
}

void SimplePage::created() {
    loadOlderLayout("simplepage", [this] { showPage(); });
}

// On the first page nothing changes and the callback stays silent; `release` uses the false result
// to send the content back.
bool SimplePage::turnLeft() {
    if (_min <= 1) return false;
    turnTo(_min - 1);
    return true;
}

bool SimplePage::turnRight() {
    if (_min >= _max) return false;
    turnTo(_min + 1);
    return true;
}

void SimplePage::setMin(int page) {
    _min = page == 0 ? 1 : page;
    showPage();
}

void SimplePage::setMax(int count) {
    _max = count == 0 ? 1 : count;
    showPage();
}

void SimplePage::setPage(int page) {
    // Pages beyond the count become the last one: 9 of 5 gives 5. `setMin` then turns 0 into 1.
    turnTo(std::min(page, _max));
}

void SimplePage::turnTo(int page) {
    setMin(page);
    // The callback runs from a copy, because it may dispose of this pager and so empty `_back`
    // during the call. By then `min` and the text already show the new page.
    if (const Back back = _back) back(_min);
}

void SimplePage::showPage() {
    if (_pageText) _pageText->setText(QString("%1/%2").arg(_min).arg(_max));
}

void SimplePage::bind(const Ref<Sprite>& target, Container& parent, std::optional<QRectF> lockRect) {
    _target = target;
    _lockRect = lockRect;
    // The window takes the target's size and position at this moment and does not follow later
    // changes. The position is copied as it is, so `parent` has to share the coordinates of the
    // target's own parent.
    const auto window = parent.emplaceChild<Shape>();
    window->graphics().beginFill(0).drawRect(0, 0, target->width(), target->height()).endFill();
    window->setPosition(target->position());
    target->setMask(window);
}

void SimplePage::listenForSwipes() {
    // The target is looked up only when the pager is added to the stage; one bound later gets no
    // swipes until the pager is added again.
    if (!_target) return;
    _target->on(MouseEvent::MOUSE_DOWN, &_swiping, [this] { press(); });
    // On its way down, because a button under the pointer keeps a release to itself.
    for (const bool capture : {true, false})
        stage()->on(MouseEvent::MOUSE_UP, &_swiping, [this] { release(); }, {.capture = capture});
}

void SimplePage::press() {
    // A press during a slide must not leave the content half faded and out of its place.
    if (Tween::isTweening(_target.get())) {
        Tween::stop(_target.get());
        _target->setAlpha(1);
        // The mask has stayed where `bind` put it, so it gives the resting place even in
        // mid-slide.
        _target->setPosition(_target->mask()->position());
    }
    _pressedPosition = _target->position();
    _target->startDrag(false, _lockRect);
}

void SimplePage::release() {
    // Taking the position out makes the second listener's call for the same release do nothing, as
    // does a release without a press on the content.
    const auto home = std::exchange(_pressedPosition, std::nullopt);
    const auto target = _target;
    if (!home || !target) return;

    target->stopDrag();
    const QPointF moved = target->position() - *home;
    // The longer axis decides. A move of (-70, 20) counts as -70 and turns to the next page; right
    // or down turns back.
    const double way = std::abs(moved.x()) > std::abs(moved.y()) ? moved.x() : moved.y();
    // After a turn the content is not put back here, so its place is up to the callback. A short
    // swipe, or one past the first or last page, slides it home.
    if (std::abs(way) >= SWIPE_DISTANCE && (way > 0 ? turnLeft() : turnRight())) return;
    Tween::start(target.get(), RETURN_SECONDS).to(animated::x, home->x()).to(animated::y, home->y());
}

void SimplePage::dispose() {
    _back = {};
    _target.reset();
    _swiping.cancelCallbacks();
    off(this);
}

}  // namespace melvix::shell::stuff

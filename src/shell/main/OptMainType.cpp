/*
 * Turns the category rows of a JSON reply into chips, grouped by parent, and keeps them by id so
 * that ancestors can be found. A tap marks the chip and its ancestors, stores the id in type and
 * sends SELECT after a short delay; the listener reads type then.
 */
#include "shell/main/OptMainType.h"

#include "panelkit/VxFlyBox.h"
#include "platform/core/Tween.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/records/JsonRows.h"

namespace melvix::shell {
namespace {

constexpr uint32_t GROUP_WIDTH = 700;
constexpr double GROUP_X = 15;
constexpr double GROUP_GAP = 20;
constexpr double SELECT_DELAY_SECONDS = 0.2;

}  // namespace

void OptMainType::loadType() {
    _request.get(MelvixOnline::me().classify, [this](const QByteArray& body) { showChips(body); });
}

void OptMainType::showChips(const QByteArray& reply) {
    // The list keeps the groups in the order in which their parents first appear, which the hash
    // does not.
    QList<Ref<panelkit::VxFlyBox>> groups;
    QHash<int32_t, Ref<panelkit::VxFlyBox>> groupOfParent;
    for (const QJsonValue& row : jsonRows(reply)) {
        const auto chip = make<OPTTyper>();
        chip->setData(TypeData::parse(row));
        chip->on(TouchEvent::TOUCH_TAP, this, &OptMainType::onClick);
        _chips[chip->data().id] = chip;

        auto& group = groupOfParent[chip->data().parent];
        if (!group) groups.append(group = make<panelkit::VxFlyBox>(GROUP_WIDTH));
        group->addChild(chip);
    }

    // Placed only now that the groups hold their chips, since the heights depend on them: a first
    // group 100 high at y 20 puts the next at 140.
    double y = GROUP_GAP;
    for (const auto& group : groups) {
        addChild(group)->setPosition(GROUP_X, y);
        y += group->height() + GROUP_GAP;
    }
}

void OptMainType::onClick(Event& event) {
    if (_moveing) return;
    for (const auto& chip : std::exchange(_selected, {})) chip->setSelected(false);

    const auto chip = refOf(static_cast<OPTTyper*>(event.currentTarget()));
    // The exchange returns the former choice: with 7 chosen, a tap on 7 finds it equal and resets
    // type to 0, while a tap on 9 goes on with 9.
    if (std::exchange(type, chip->data().id) == chip->data().id) {
        type = 0;
        return;
    }
    selectWithAncestors(chip);
    // A tap on another chip within the delay starts it anew, so one SELECT is sent for both.
    Tween::stop(&_pendingSelect);
    Tween::delayedCall(SELECT_DELAY_SECONDS, &_pendingSelect, guard([this] { dispatch(Event::SELECT); }));
}

// The former selection must be cleared first, or a shared ancestor would end the walk early. It
// also ends at parent 0 or at a parent that has no chip.
void OptMainType::selectWithAncestors(Ref<OPTTyper> chip) {
    // A chip that is selected already means that the parents form a loop.
    for (; chip && !chip->selected(); chip = chip->data().parent != 0 ? _chips.value(chip->data().parent) : nullptr) {
        chip->setSelected(true);
        _selected.push_back(chip);
    }
}

void OptMainType::unsetup() {
    _request.cancel();
    _selected.clear();
    for (const auto& chip : std::exchange(_chips, {})) chip->unsetup();
    TabView::unsetup();
}

}  // namespace melvix::shell

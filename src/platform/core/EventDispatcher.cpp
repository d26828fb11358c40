/*
 * Keeps listeners in one list sorted by priority and walks events along the chain of
 * `eventParent`. `dispatchEvent` fixes the path first, then calls `deliver` on each node for the
 * capture, target and bubble phases. Entries are shared, so a running `deliver` can hold them
 * while handlers change the list; the `removed` flag tells it which ones to pass over.
 */
#include "platform/core/EventDispatcher.h"

#include <QVarLengthArray>

#include <algorithm>

#include "platform/core/Frames.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::platform {

EventDispatcher::~EventDispatcher() {
    // A `deliver` still running may hold these entries beyond the dispatcher's life.
    for (const auto& entry : _entries) entry->removed = true;
}

void EventDispatcher::addEventListener(EventName type, Listener listener) {
    // Clears out dead listeners of every type here, so that they do not pile up as new ones are
    // added.
    removeWhere([](const Entry& entry) { return !entry.listener.alive(); });
    const auto repeats = [&](const auto& entry) { return entry->type == type && entry->listener.sameAs(listener); };
    if (std::any_of(_entries.begin(), _entries.end(), repeats)) return;

    // Goes before the first lower priority, so equals keep the order of adding: 3 added to 5, 3, 0
    // lands just before the 0.
    const auto place = std::find_if(_entries.begin(), _entries.end(), [&](const auto& entry) {
        return entry->listener.options().priority < listener.options().priority;
    });
    _entries.insert(place, std::make_shared<Entry>(Entry{type, std::move(listener)}));
    // Frame events are sent by `Frames` to the dispatchers on its list, so listening alone would
    // bring none.
    if (type == Event::ENTER_FRAME) Frames::enrol(*this);
}

void EventDispatcher::removeEventListener(EventName type, const Listener& listener) {
    removeWhere([&](const Entry& entry) { return entry.type == type && entry.listener.sameAs(listener); });
}

void EventDispatcher::off(EventName type, const Object* owner) {
    removeWhere([&](const Entry& entry) { return entry.type == type && entry.listener.belongsTo(owner); });
}

void EventDispatcher::off(const Object* owner) {
    removeWhere([&](const Entry& entry) { return entry.listener.belongsTo(owner); });
}

void EventDispatcher::removeWhere(const std::function<bool(const Entry&)>& matches) {
    // A handler's captures may own objects that call back here as they die, so they go after the list is whole again.
    std::vector<Ref<Entry>> dropped;
    for (const auto& entry : _entries) {
        if (!matches(*entry)) continue;
        entry->removed = true;
        dropped.push_back(entry);
    }
    if (!dropped.empty()) std::erase_if(_entries, [](const auto& entry) { return entry->removed; });
}

bool EventDispatcher::hasEventListener(EventName type) const {
    return std::any_of(_entries.begin(), _entries.end(),
                       [&](const auto& entry) { return entry->type == type && entry->listener.alive(); });
}

bool EventDispatcher::dispatchEvent(Event& event) {
    if (event._target) {
        // A handler is passing on the event that it received; its first journey must go on undisturbed.
        const Event travelling = event;
        // Without this reset the inner call would take this branch again without end. The copy
        // holds the `Event` part only: flags and targets are restored, while a derived event's
        // fields, such as `text`, keep changes made on the inner journey.
        event._target = nullptr;
        const bool allowed = dispatchEvent(event);
        event = travelling;
        return allowed;
    }

    // References to the target and its ancestors are taken before any handler runs, so handlers
    // may move or release nodes without changing the path.
    const auto self = refOf(this);
    QVarLengthArray<Ref<EventDispatcher>, 16> ancestors;
    for (auto* node = eventParent(); node; node = node->eventParent()) {
        // A node without listeners is left out for the whole dispatch, even if a handler adds one
        // to it meanwhile.
        if (node->_entries.empty()) continue;
        if (auto ancestor = refOf(node)) ancestors.append(std::move(ancestor));
    }

    event._target = this;
    event._stopped = event._stoppedAtOnce = false;
    // `ancestors` runs from the nearest outwards. For a button in a panel on a stage, capturing
    // visits stage then panel, and bubbling panel then stage.
    for (auto node = ancestors.rbegin(); node != ancestors.rend(); ++node) {
        (*node)->deliver(event, Event::Phase::Capturing);
    }
    deliver(event, Event::Phase::AtTarget);
    if (event.bubbles()) {
        for (const auto& node : ancestors) node->deliver(event, Event::Phase::Bubbling);
    }
    event._target = event._currentTarget = nullptr;
    return !event.isDefaultPrevented();
}

void EventDispatcher::deliver(Event& event, Event::Phase phase) {
    // `stopPropagation` takes effect here, at the next node, which is why the current node's other
    // listeners still run.
    if (event._stopped) return;

    const bool capturing = phase == Event::Phase::Capturing;
    QVarLengthArray<Ref<Entry>, 8> due;
    for (const auto& entry : _entries) {
        // Capture listeners match only the capturing phase, so one on the target itself is not
        // called.
        if (entry->type == event.type() && entry->listener.options().capture == capturing) due.append(entry);
    }

    event._phase = phase;
    event._currentTarget = this;
    for (const auto& entry : due) {
        // Protected one by one, so that an exception in one handler does not keep the next from
        // running.
        if (!entry->removed) runProtected([&] { entry->listener(event); });
        if (event._stoppedAtOnce) break;
    }
}

}  // namespace melvix::platform

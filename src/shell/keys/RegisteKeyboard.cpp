/*
 * Hands a key press on the stage to the callback registered last for that key, with the time since
 * the key's previous handled press. Callbacks are stacked by key code in one registry, and those
 * whose owner has gone are dropped at the next press of their key. Each change of a stack forgets
 * its last press, so a new top callback is not given an interval that began under another.
 */
#include "shell/keys/RegisteKeyboard.h"

#include <map>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace melvix::shell {
namespace {

// It also serves as a time: a first press at 5000 ms gives 5000 - (-1), an interval of 5001.
constexpr qint64 FORGOTTEN = -1;

struct KeyStack {
    std::vector<RegisteKeyboard::KeyCallback> callbacks;
    qint64 lastPress = FORGOTTEN;
};

struct Registry : Object {
    void keyDown(KeyEvent& event) {
        // Comes before the lookup, so the system's own answer to Back is held off even when no
        // callback is registered.
        if (event.keyCode == RegisteKeyboard::BACK) event.preventDefault();
        const auto found = stacks.find(event.keyCode);
        if (found == stacks.end()) return;

        KeyStack& stack = found->second;
        if (std::erase_if(stack.callbacks, [](const auto& each) { return each && !each.alive(); }))
            stack.lastPress = FORGOTTEN;
        // An empty callback on top mutes the key: those beneath it do not run, and the event goes
        // on to other listeners.
        if (stack.callbacks.empty() || !stack.callbacks.back()) return;

        // Noted before the call, so that a callback that changes the stack leaves the press forgotten.
        const qint64 interval = Clock::now() - std::exchange(stack.lastPress, Clock::now());
        // A copy, because the callback may unregister itself and take `stack` with it.
        const auto newest = stack.callbacks.back();
        event.stopImmediatePropagation();
        newest(event.keyCode, int(std::min<qint64>(interval, INT_MAX)));
    }

    std::weak_ptr<Stage> stage;
    std::map<int, KeyStack> stacks;
};

Registry& registry() {
    static auto& instance = *new Registry;
    return instance;
}

}  // namespace

Stage* RegisteKeyboard::stage() {
    return registry().stage.lock().get();
}

void RegisteKeyboard::setStage(Stage* stage) {
    registry().cancelCallbacks();
    registry().stage = refOf(stage);
    if (stage) stage->on(KeyEvent::KEY_DOWN, &registry(), &Registry::keyDown);
}

void RegisteKeyboard::registe(int key, const KeyCallback& callback) {
    if (key < 0) return;
    KeyStack& stack = registry().stacks[key];
    stack.callbacks.push_back(callback);
    stack.lastPress = FORGOTTEN;
    debugLog("RegisteKeyboard", "添加按键" + QString::number(key));
}

void RegisteKeyboard::unregiste(int key, const KeyCallback& callback) {
    const auto found = registry().stacks.find(key);
    if (found == registry().stacks.end()) return;

    auto& [callbacks, lastPress] = found->second;
    // The search starts at the oldest, so of a callback registered twice the lower entry goes.
    const auto entry = std::ranges::find_if(callbacks, [&](const auto& each) { return each.sameAs(callback); });
    if (entry == callbacks.end()) return;
    callbacks.erase(entry);
    lastPress = FORGOTTEN;
    if (callbacks.empty()) registry().stacks.erase(found);
}

}  // namespace melvix::shell

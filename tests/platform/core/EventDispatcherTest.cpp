#include "platform/core/EventDispatcher.h"
#include "platform/core/UncaughtErrors.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

struct Node : EventDispatcher {
    EventDispatcher* eventParent() const override { return parent; }
    void count() { ++calls; }

    Node* parent = nullptr;
    int calls = 0;
};

struct EventPath : testing::Test {
    EventPath() { leaf->parent = root.get(); }

    void note(const Ref<Node>& node, const QString& name, ListenOptions options = {}) {
        node->on(
            Event::CHANGE, &owner, [this, name] { heard << name; }, options);
    }

    Object owner;
    Ref<Node> root = make<Node>();
    Ref<Node> leaf = make<Node>();
    QStringList heard;
};

TEST_F(EventPath, CapturesThenRunsByPriorityThenBubbles) {
    note(root, "bubble");
    note(leaf, "low", {.priority = -1});
    note(leaf, "first");
    note(leaf, "second");
    note(leaf, "high", {.priority = 1});
    note(leaf, "never", {.capture = true});
    note(root, "capture", {.capture = true});

    leaf->dispatchEvent(Event(Event::CHANGE, true));
    EXPECT_EQ(heard.join(' '), "capture high first second low bubble");

    heard.clear();
    leaf->dispatch(Event::CHANGE);
    EXPECT_EQ(heard.join(' '), "capture high first second low");
}

TEST_F(EventPath, StopsAfterTheNodeOrAtOnceAndCancelsOnlyWhatMayBe) {
    void (Event::*act)() = nullptr;
    leaf->on(Event::CHANGE, &owner, [&](Event& event) { (event.*act)(); });
    note(leaf, "leaf");
    note(root, "root");
    const auto run = [&](auto action, bool cancelable = false) {
        act = action;
        heard.clear();
        const bool allowed = leaf->dispatchEvent(Event(Event::CHANGE, true, cancelable));
        return heard.join(' ') + (allowed ? "" : " cancelled");
    };

    EXPECT_EQ(run(&Event::stopPropagation), "leaf");
    EXPECT_EQ(run(&Event::stopImmediatePropagation), "");
    EXPECT_EQ(run(&Event::preventDefault), "leaf root");
    EXPECT_EQ(run(&Event::preventDefault, true), "leaf root cancelled");
}

TEST_F(EventPath, AMethodIsRegisteredOnceAndEndsWithItsOwner) {
    auto listener = make<Node>();
    root->on(Event::CHANGE, listener.get(), &Node::count);
    root->on(Event::CHANGE, listener.get(), &Node::count);
    root->dispatch(Event::CHANGE);
    root->off(Event::CHANGE, listener.get(), &Node::count);
    root->dispatch(Event::CHANGE);
    EXPECT_EQ(listener->calls, 1);

    root->on(Event::CHANGE, listener.get(), &Node::count);
    listener->cancelCallbacks();
    EXPECT_FALSE(root->hasEventListener(Event::CHANGE));

    root->on(Event::CHANGE, listener.get(), &Node::count);
    EXPECT_TRUE(root->hasEventListener(Event::CHANGE));
    listener.reset();
    EXPECT_FALSE(root->hasEventListener(Event::CHANGE));
}

TEST_F(EventPath, AHandlerMayDestroyItsOwnerAndTheWholePath) {
    auto listener = make<Node>();
    leaf->on(Event::CHANGE, listener.get(), [&, self = listener.get()] {
        listener.reset();
        leaf.reset();
        root.reset();
        self->count();
    });
    leaf->on(Event::CHANGE, listener.get(), [] { ADD_FAILURE() << "its owner is gone"; });
    note(root, "root");

    leaf->dispatchEvent(Event(Event::CHANGE, true));
    EXPECT_EQ(heard, QStringList{"root"});
}

TEST_F(EventPath, AnEventPassedOnByAHandlerKeepsItsFirstTarget) {
    const auto other = make<Node>();
    other->on(Event::CHANGE, &owner, [&](Event& event) {
        EXPECT_EQ(event.target(), other.get());
        event.stopImmediatePropagation();
    });
    leaf->on(Event::CHANGE, &owner, [&](Event& event) { other->dispatchEvent(event); });
    root->on(Event::CHANGE, &owner, [&](Event& event) { heard << (event.target() == leaf.get() ? "leaf" : "other"); });

    leaf->dispatchEvent(Event(Event::CHANGE, true));
    EXPECT_EQ(heard, QStringList{"leaf"});
}

TEST_F(EventPath, AThrowingHandlerIsReportedAndTheNextOneRuns) {
    const auto before = setUncaughtErrorHandler([&](const UncaughtError& error) { heard << error.text; });
    leaf->on(Event::CHANGE, &owner, [] { throw Error("误用"); });
    note(leaf, "next");

    leaf->dispatch(Event::CHANGE);
    EXPECT_EQ(heard.join(' '), "误用 next");
    setUncaughtErrorHandler(before);
}

}  // namespace
}  // namespace melvix::test

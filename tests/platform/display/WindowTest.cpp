#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>

#include <mutex>
#include <set>

#include "platform/display/window/ScreenSaverBlock.h"
#include "support/Pictures.h"
#include "support/SessionBus.h"
#include "support/Test.h"
#include "support/VirtualDisplay.h"

namespace melvix::test {
namespace {

/// The desktop's screen saver, as far as being held off goes: it knows who holds it off.
class FakeScreenSaver : public QDBusVirtualObject {
public:
    FakeScreenSaver() : _bus(QDBusConnection::connectToBus(SessionBus::address(), CONNECTION)) {
        // The object is registered before the name, so whoever finds the service also finds the
        // object. Registering fails if the name is already taken.
        _bus.registerVirtualObject("/org/freedesktop/ScreenSaver", this);
        if (!_bus.registerService("org.freedesktop.ScreenSaver")) throw std::runtime_error("no screen saver");
    }
    ~FakeScreenSaver() override { QDBusConnection::disconnectFromBus(CONNECTION); }

    /// How often it was asked to stay off, and how many of those still hold.
    std::pair<int, size_t> counts() {
        // Messages may arrive on another thread; one lock over both values keeps the pair
        // consistent.
        const std::scoped_lock lock(_mutex);
        return {_asked, _holders.size()};
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        const std::scoped_lock lock(_mutex);
        if (message.member() == "Inhibit") {
            // The running count doubles as the cookie, so cookies start at 1 and are never reused.
            _holders.insert(++_asked);
            // The cookie must go out as an unsigned integer, since D-Bus replies are typed and an
            // int would have another signature.
            return connection.send(message.createReply(QVariant::fromValue(uint(_asked))));
        }
        if (message.member() == "UnInhibit") {
            // A missing argument becomes 0, which is no cookie, so nothing is erased.
            _holders.erase(message.arguments().value(0).toUInt());
            return connection.send(message.createReply());
        }
        return false;
    }
    QString introspect(const QString&) const override { return {}; }

private:
    static constexpr auto CONNECTION = "screen saver";
    QDBusConnection _bus;
    std::mutex _mutex;
    int _asked = 0;
    std::set<uint> _holders;
};

TEST(Window, TakesAClickAndTypedTextTurnsAndEndsOnBack) {
    VirtualDisplay display({1280, 1000});
    ChildProcess probe(binPath("../tests/bin/window-probe"), {}, display.environment());
    ASSERT_TRUE(display.attach("Probe"));
    EXPECT_EQ(display.windowSize(), QSize(540, 900));

    display.click({375, 150});
    display.type("Melvix 1");
    EXPECT_TRUE(probe.waitForOutput("text Melvix 1\n").hasMatch()) << probe.output().toStdString();
    EXPECT_TRUE(waitUntil([&] { return countPixels(display.screenshot(), 0x222222, {70, 70, 200, 70}) > 200; }));
    display.screenshot().save(outputPath("window.png"));

    // Clicks are given in stage points, not window pixels: y = 1000 would lie below a window 900
    // high, but falls in the band that starts at 1250 - 300 = 950. It turns the window on its
    // side.
    display.click({375, 1000});
    EXPECT_TRUE(waitUntil([&] { return display.windowSize() == QSize(900, 540); }));
    EXPECT_TRUE(waitUntil([&] { return countPixels(display.screenshot(), 0x1E7BE6) > 900 * 100; }));

    display.key("Escape");
    EXPECT_EQ(probe.waitForExit(), 0) << probe.output().toStdString();
}

TEST(Window, FullScreenStretchesTheStageOverTheWholeDisplay) {
    VirtualDisplay display({1280, 1000});
    ChildProcess probe(binPath("../tests/bin/window-probe"), {"--fullscreen"}, display.environment());
    ASSERT_TRUE(display.attach("Probe"));
    EXPECT_TRUE(waitUntil([&] { return display.windowSize() == QSize(1280, 1000); }));

    // The band at the bottom is 300 of the stage's 1250 points high, and spans its width.
    const auto bandRows = [&] { return countPixels(display.screenshot(), 0x1E7BE6) / 1280.0; };
    // 300 * 1000 / 1250 = 240 rows are expected; the margin of 2 allows for blended edges.
    EXPECT_TRUE(waitUntil([&] { return std::abs(bandRows() - 300 * 1000 / 1250.0) < 2; })) << bandRows();
    display.click({375, 150});
    display.type("full");
    EXPECT_TRUE(probe.waitForOutput("text full\n").hasMatch()) << probe.output().toStdString();
    EXPECT_TRUE(waitUntil([&] { return countPixels(display.screenshot(), 0x222222, {100, 60, 300, 60}) > 200; }));
    display.screenshot().save(outputPath("fullscreen.png"));

    display.key("Escape");
    EXPECT_EQ(probe.waitForExit(), 0) << probe.output().toStdString();
}

TEST(Window, TellsTheStageWhenTheApplicationComesAndGoes) {
    VirtualDisplay display({1280, 1000});
    ChildProcess probe(binPath("../tests/bin/window-probe"), {}, display.environment());
    ASSERT_TRUE(display.attach("Probe"));
    // The pattern is anchored at both ends, so a repeated or additional event fails the test as
    // well.
    EXPECT_TRUE(probe.waitForOutput("^activate\n$").hasMatch()) << probe.output().toStdString();

    ChildProcess other(binPath("../tests/bin/window-probe"), {"Other"}, display.environment());
    ASSERT_TRUE(display.attach("Other"));
    EXPECT_TRUE(probe.waitForOutput("^activate\ndeactivate\n$").hasMatch()) << probe.output().toStdString();
    // Attaching to the first window again makes it active, which also sends the Escape below to
    // it.
    ASSERT_TRUE(display.attach("Probe"));
    EXPECT_TRUE(probe.waitForOutput("^activate\ndeactivate\nactivate\n$").hasMatch()) << probe.output().toStdString();

    display.key("Escape");
    EXPECT_EQ(probe.waitForExit(), 0) << probe.output().toStdString();
}

TEST(Window, KeepingAwakeHoldsOffTheScreenSaverUntilLetGo) {
    // The bus comes first, because the screen saver connects to its address when constructed.
    const SessionBus bus;
    FakeScreenSaver saver;
    std::optional<ScreenSaverBlock> awake;
    awake.emplace();
    EXPECT_TRUE(waitUntil([&] { return saver.counts() == std::pair(1, size_t(1)); }));
    awake.reset();
    EXPECT_TRUE(waitUntil([&] { return saver.counts() == std::pair(1, size_t(0)); }));

    awake.emplace();
    awake.reset();  // before the screen saver has answered
    // The block was released before its cookie could be known, so it must still be given back once
    // the answer arrives. Waiting for a count of 2 keeps the earlier state, one request and no
    // holder, from passing.
    EXPECT_TRUE(waitUntil([&] { return saver.counts() == std::pair(2, size_t(0)); }, 5000));
}

}  // namespace
}  // namespace melvix::test

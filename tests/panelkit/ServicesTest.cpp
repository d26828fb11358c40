/*
 * Checks the shared services behind the widgets: skins cut from one large picture, sounds and
 * music, and the log panel with its file. ResourceCenter, UiResource, SoundManager and VxLogo are
 * reached through me(), so their state outlives a single test and fixtures or tests have to leave
 * them quiet. Work is asynchronous: a test starts it, settles or advances the clock, and then
 * reads the recorded events, the playing channels or the file.
 */
#include "panelkit/VxStyle.h"
#include "panelkit/Widgets.h"
#include "panelkit/services/ResourceCenter.h"
#include "panelkit/services/SoundManager.h"
#include "panelkit/services/UiResource.h"
#include "panelkit/services/VxLogo.h"
#include "platform/media/SoundChannel.h"
#include "support/KitTest.h"
#include "support/Paths.h"
#include "support/WaveBytes.h"

namespace melvix::test {
namespace {

using namespace panelkit;

struct Atlas : KitTest {
    // Takes the path without an extension, since the XML index and the PNG share it. Names and
    // errors go to events and percentages to percent, and all of them have arrived when this
    // returns.
    void load(const QString& name) {
        VxStyle::initUI(
            path(name), [this](const QString& nameString) { events << nameString; },
            [this](uint32_t value) { percent.push_back(value); }, [this] { events << "error"; });
        settle();
    }
    std::vector<uint32_t> percent;
};

TEST_F(Atlas, GivesSkinsAndTheirCutsWithoutALoad) {
    skin("ui.png", 100, 100);
    file("ui.xml", R"(<data nameString='game'>
        <res name='n' path='bar.png' posx='20' posy='30' w='8' h='20' cutx1='6' cuty1='9'/>
        <res path='unnamed.png' w='8' h='8'/><res name='n' path='empty.png' w='-1' h='8'/></data>)");
    note(ResourceCenter::me().dispatcher(), Event::COMPLETE);
    load("ui");
    EXPECT_EQ(takeEvents(), "game complete");
    EXPECT_TRUE(std::ranges::is_sorted(percent));
    // An index and a picture are fetched, so 50 and 100 must both occur; further values between
    // them are allowed.
    EXPECT_THAT(percent, testing::IsSupersetOf({50, 100}));
    EXPECT_EQ(UiResource::me().lib().size(), 1);

    const Xml bar = element("<VxMirrorLoop file='bar.png' height='50' cutsize='2' workmode='0'/>");
    stage->addChild(VxComponent::getCompoentByXML(bar, stage.get(), "project/", "game"));
    // The skin starts at (20, 30) in the picture. The last of the 50 rows mirrors the first, so
    // (7, 49) shows (27, 30), while row 20 in the middle repeats the cut: 30 + 9 = 39.
    EXPECT_EQ(sourceAt(7, 49), QPoint(27, 30));
    EXPECT_EQ(sourceAt(0, 20), QPoint(20, 39));
    // A skin belongs to the namespace of its index, so "other" doesn't find it.
    EXPECT_EQ(VxComponent::getCompoentByXML(bar, stage.get(), "", "other")->trueHeight(), 0);
    settle();
}

TEST_F(Atlas, ReportsFilesThatAreMissingOrNoPicture) {
    load("missing");
    // Neither file exists, which gives two errors. Below, the index is good and the picture isn't,
    // which gives one error and no "ready".
    EXPECT_EQ(takeEvents(), "error error");
    file("broken.xml", "<data nameString='ready'/>");
    file("broken.png", "no picture");
    load("broken");
    EXPECT_EQ(takeEvents(), "error");
}

TEST_F(Atlas, ItsCallbacksEndWithItsBatch) {
    load("missing");
    takeEvents();
    percent.clear();
    const Object other;
    file("other.xml", "<data/>");
    // A later batch in the same ResourceCenter, which would reach the callbacks of the failed load
    // if they were still connected.
    ResourceCenter::me().addLoadUIRes(path("other.xml"), {&other, [](const net::Resource&) {}}, true,
                                      ResourceCenter::TYPE_STRING);
    ResourceCenter::me().startLoad();
    settle();
    EXPECT_THAT(percent, testing::IsEmpty());
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(Atlas, ThePackagedIndexNamesTwoBackgroundsWithoutANamespace) {
    // Copies the index beside a picture made here, because load() expects both under one name.
    file("packaged.xml", QString::fromUtf8(fileBytes(binPath("ui/uiresource.xml"))));
    skin("packaged.png", 746, 436);
    load("packaged");
    // Counts the events first: takeEvents() gives "" for a single empty name as well as for no
    // event.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events.front(), "");
    for (const QString skinPath : {"ui/vxui/default_bg.png", "ui/vxui/skin/dialog_bg.png"}) {
        SCOPED_TRACE(skinPath.toStdString());
        const UiData* found = UiResource::me().getUiData(skinPath, "");
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->type, VxComponent::VxBITMAP);
        EXPECT_EQ(UiResource::me().getUiData(skinPath, "other"), nullptr);
    }
}

struct Sounds : KitTest {
    // The manager is shared, so whatever still plays would count in the next test.
    ~Sounds() override {
        manager.stop();
        manager.stopAll();
    }

    /// Half a second of silence.
    QString sound(const QString& name) {
        constexpr int HALF_A_SECOND = 500;
        putFile(path(name), silentWave(HALF_A_SECOND));
        return path(name);
    }
    // Moves in steps of 50 and settles before each, so that loading and playback can follow one
    // another as time passes.
    size_t playingAfter(int milliseconds) {
        for (int passed = 0; passed < milliseconds; passed += 50) {
            clock.settle();
            clock.advance(50);
        }
        return SoundChannel::playingCount();
    }

    SoundManager& manager = SoundManager::me();
};

TEST_F(Sounds, AButtonPlaysItsSoundsOnce) {
    const auto button = add<VxButton>(VxButton::makeResource(*picture(200, 40)));
    // One click enters and presses the button, so the same file plays on two channels.
    button->options.sound_over = button->options.sound_down = sound("tap.wav");
    click(*button);
    EXPECT_EQ(playingAfter(100), 2u);
    manager.stopNow(path("tap.wav"));
    manager.playOnce(path("missing.wav"));
    // stopNow ended one of the two channels, and the missing file added none.
    EXPECT_EQ(playingAfter(100), 1u);
    EXPECT_EQ(playingAfter(1000), 0u);
    // A second manager is refused while the shared one exists.
    EXPECT_THROW(SoundManager(), Error);
}

TEST_F(Sounds, MusicLoopsAndPlaysAgainAfterAStop) {
    const QString music = sound("music.wav");
    manager.play(music);
    manager.play(music);
    // The second play() didn't open another channel, and after 2000 of the clock a sound of 500
    // can still be heard only because it loops.
    EXPECT_EQ(playingAfter(2000), 1u);
    manager.stop();
    EXPECT_EQ(playingAfter(100), 0u);
    manager.play(music);
    EXPECT_EQ(playingAfter(100), 1u);

    LogCapture log;
    manager.play(path("missing.wav"));
    // Asking for music that is missing still ends the music that was playing.
    EXPECT_EQ(playingAfter(200), 0u);
    EXPECT_TRUE(log.contains("[未找到音乐文件"));
}

struct LogPanel : KitTest {};

TEST_F(LogPanel, AppendsToItsFileAndCutsAnOverlongRecord) {
    const QString log = path("debug.log");
    // The file is a row of writeUTF records, a two-byte length before the UTF-8 text; new records
    // must go behind the old ones.
    putFile(log, ByteBuffer().writeUTF("earlier\r\n").bytes());
    const auto panel = make<VxLogo>();
    panel->read(log);
    panel->push(LogoData::get(12, QString(30'000, u'课'), 0));
    panel->push(LogoData::get(3, "ok", 1.5));

    ByteReader reader(fileBytes(log));
    EXPECT_EQ(reader.readUTF(), "earlier\r\n");
    // The length field allows 65,535 bytes. "12$" and the line break take 5, and 课 takes 3, so
    // 21,843 characters fit: 5 + 65,529 = 65,534. The number at the end is cut off, the line break
    // is kept.
    EXPECT_TRUE(reader.readUTF() == "12$" + QString(21'843, u'课') + "\r\n");
    EXPECT_EQ(reader.readUTF(), "3$ok$1.5_\r\n");
    EXPECT_EQ(reader.bytesAvailable(), 0);

    panel->clear();
    panel->push(LogoData::get(1, "new", 1e21));
    // clear() emptied the file but not the panel's text. mid(2) skips the record's length.
    EXPECT_EQ(fileBytes(log).mid(2), "1$new$1e+21_\r\n");
    EXPECT_TRUE(panel->text().endsWith("3$ok$1.5_\n1$new$1e+21_\n"));
}

TEST_F(LogPanel, IsDraggedByItsBarOnly) {
    VxLogo& panel = VxLogo::me();
    panel.show(stage.get());
    drag({100, 100}, {120, 120});
    drag({100, 10}, {150, 20});
    // Just the second drag counts, 50 across and 10 down; the first began below the bar.
    EXPECT_EQ(panel.position(), QPointF(50, 10));
    // A second show() on the same stage hides the panel, which also takes the shared object off
    // this stage before the test ends.
    panel.show(stage.get());
    EXPECT_FALSE(panel.parent());
}

}  // namespace
}  // namespace melvix::test

/*
 * Checks the older widget kit by the pixels it draws, the XML it writes and the events it sends.
 * Cases build widgets, drive them with setters or a simulated pointer, and compare the outcome. A
 * `shows` check maps a stage pixel to the pixel of the source picture it must come from, which
 * pins down how slices repeat. `takeEvents` hands over the notes gathered since it was last
 * called, so its place among the clicks matters.
 */
#include "panelkit_old/VxHoverText.h"
#include "panelkit_old/VxList.h"
#include "panelkit_old/Widgets.h"
#include "platform/core/UncaughtErrors.h"
#include "support/KitTest.h"

namespace melvix::test {
namespace {

using namespace panelkit_old;

struct OlderKit : KitTest {};

TEST_F(OlderKit, ATextColourShowsAtTheNextFlush) {
    const auto text = add<VxText>("■■", 0xFF0000);
    EXPECT_EQ(text->textColor(), 0u);
    text->setTextColor(0x0000FF);
    // The setter alone redraws nothing: red stays on the stage until `flush`.
    EXPECT_GT(countPixels(snapshot(), 0xFF0000), 20);
    text->flush();
    EXPECT_EQ(countPixels(snapshot(), 0xFF0000), 0);
    EXPECT_EQ(make<VxText>("x", NO_COLOR, 0xFFFFFF)->textField()->width(), 0);
}

TEST_F(OlderKit, WidgetsRaiseTheDesignSizeOfTheirOwnHost) {
    const auto host = make<TestHost>(920, 600);
    // Only the height grows, from 600 to 700. The width of 100 is below 920, and x='900' is not
    // added to it. The 2000 goes to another host, and the 3000 is checked without a further
    // `settle`.
    VxComponent::getComponentByURL(file("a.vxui", "<r><VxText x='900' width='100' height='700'/></r>"), host.get(), {});
    VxComponent::getCompoentByXML(element("<VxText width='2000'/>"), make<TestHost>().get());
    settle();
    VxComponent::getCompoentByXML(element("<VxText width='3000'/>"), host.get());
    EXPECT_EQ(QSizeF(host->realWidth(), host->realHeight()), QSizeF(920, 700));
}

TEST_F(OlderKit, WritesContainersAndTablesInTheirForms) {
    const auto group = make<VxButtonGroup>(500);
    group->setName("g");
    group->emplaceChild<VxButton>()->setName("b");
    EXPECT_EQ(group->parseToXML(),
              "<VxButtonGroup name='g' x='0' y='0' itemNum='1'>\n"
              "<VxButton name='b' x='0' y='0' lable='' labelID='' listener='' file=''/>\n\n</VxButtonGroup>\n");

    const auto table = make<VxTable>();
    table->setName("t");
    table->addTr("<b>A</b>", 50);
    EXPECT_EQ(table->parseToXML(),
              "<VxTable name='t' x='0' y='0' path_tr='' path_td='' cutx_tr='0' cutx_td='0'>\n"
              "    <TR color='0x0' border='-1' align='0' text='A' textID='' size='12' width='50' />\n</VxTable>\n");
}

TEST_F(OlderKit, AButtonLetsClicksThroughAndARadioCallsBackBeforeItToggles) {
    const auto radio = add<VxRadioBtn>(VxButton::makeResource(*picture(80, 20)));
    radio->id = 3;
    // The callback sees the state before the toggle: the first click reports 0 and leaves the
    // radio selected, the second reports 1 and clears it. The stage hears each click after the
    // callback.
    radio->setCallback([&](uint32_t id) { events << QString("%1:%2").arg(id).arg(radio->selected()); });
    note(*stage, MouseEvent::CLICK);
    click({10, 10});
    click({10, 10});
    EXPECT_EQ(takeEvents(), "3:0 click 3:1 click");

    // The radio is unselected by now. A release over it toggles it even though the press was
    // elsewhere, but gives neither callback nor click.
    press(OUTSIDE);
    release({10, 10});
    EXPECT_TRUE(radio->selected());
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(OlderKit, StretchingAButtonLeavesItsCloneAlone) {
    const auto button = add<VxButton>(VxButton::makeResource(*picture(96, 20)));
    stage->addChild(button->clone())->setY(50);
    // One state is 24 columns wide. Ends of 12 leave no middle to repeat, 19 is less than two ends
    // of 10, and a height of 20 leaves no middle row between them.
    EXPECT_THROW(button->resetRes(12, 40, VxButton::XLOOP), Error);
    EXPECT_THROW(button->resetRes(10, 19, VxButton::XLOOP), Error);
    EXPECT_THROW(button->resetRes(10, 40, VxButton::YLOOP), Error);
    button->resetRes(10, 4'000'000'000, VxButton::XLOOP);
    button->resetRes(10, 40, VxButton::XLOOP);

    // Columns 10 to 13 repeat between the ends, and stage column 30 shows source column 14.
    EXPECT_TRUE(shows({40, 20}, [](int x, int y) {
        return QPoint(x < 10 ? x : x < 30 ? 10 + (x - 10) % 4 : x - 16, y);
    }));
    // Hovering shows the clone's second state, whose last column is 24 + 23 = 47. Nothing at 24
    // means the clone kept its old width.
    moveTo({5, 55});
    EXPECT_EQ(sourceAt(23, 50), QPoint(47, 0));
    EXPECT_EQ(sourceAt(24, 50), NOTHING);
}

TEST_F(OlderKit, AFiveSliceButtonKeepsItsMiddle) {
    struct Arrow : VxButton {
        Arrow() : VxButton(makeResource(*picture(56, 5))) {
            _start = 3;
            _staticSize = 4;
        }
    };
    const auto button = add<Arrow>();
    button->resetResAdv(11);
    EXPECT_EQ(button->width(), 14);
    button->resetResAdv(21);
    // The slices are 3, 2, 4, 2 and 3 columns, 14 in all. At 21, the 11 columns left for the two
    // repeating slices give 5 each, so 20 are drawn while `width` reports 21.
    const std::array columns{0, 1, 2, 3, 4, 3, 4, 3, 5, 6, 7, 8, 9, 10, 9, 10, 9, 11, 12, 13};
    EXPECT_TRUE(shows({20, 5}, [&](int x, int y) { return QPoint(columns[x], y); }));
    EXPECT_EQ(button->width(), 21);
}

TEST_F(OlderKit, ABitmapZoomsAndRebuildsItselfAsABar) {
    const auto bitmap = add<VxBitmap>();
    note(*bitmap, Event::COMPLETE);
    note(*bitmap, Event::CHANGE);
    bitmap->setSrc(skin("a.png", 60, 20));
    bitmap->setZoom(2);
    settle();
    EXPECT_EQ(takeEvents(), "complete change");
    EXPECT_EQ(sizeOf(bitmap), QSizeF(120, 40));

    const auto pooled = bitmap->bitmapData();
    bitmap->setZoom(1);
    bitmap->resize(10, 10, 5);
    bitmap->resize(101, 10, 5);
    settle();
    // Ends are 10 columns wide, the right one a mirrored left. The 30 columns from source column
    // 15 sit centred from (101 - 30) / 2 = 35, and columns 10 to 14 fill the gaps.
    EXPECT_TRUE(shows({101, 20}, [](int x, int y) {
        if (x >= 90) return QPoint(std::max(99 - x, 0), y);
        return QPoint(x < 10 ? x : x >= 35 && x < 65 ? x - 20 : 10 + x % 5, y);
    }));
    // The bitmap data fetched before the resizing must keep its size, so the bar has to be built
    // in another picture.
    EXPECT_EQ(pooled->size(), QSize(60, 20));
}

TEST_F(OlderKit, AListsSelectionFollowsThePointer) {
    const auto list = add<VxList>();
    list->setFormat(100, 24, 0, 0x00FF00, 1);
    for (const char* name : {"a", "b"}) list->addStuff(name, name);
    list->addStuff(block(100, 24), 7);
    EXPECT_EQ(list->height(), 82);
    note(*list, Event::SELECT);
    settle();

    // The highlight follows the pointer from "b" to "a", but the block row does not take it over.
    moveTo({90, 40});
    moveTo({90, 10});
    moveTo({90, 70});
    EXPECT_EQ(std::pair(pixel(90, 10), pixel(90, 40)), std::pair(0x00FF00u, 0xFFFFFFu));
    click({90, 29});
    list->autoShow(3);
    EXPECT_EQ(list->lable(), "a");
    EXPECT_EQ(takeEvents(), "");

    click({90, 70});
    EXPECT_EQ(list->value(), "7");
    EXPECT_EQ(takeEvents(), "select");
    list->removeAllStuff();
    EXPECT_EQ(std::pair(list->index(), list->height()), std::pair(-1, 0.0));
}

}  // namespace
}  // namespace melvix::test

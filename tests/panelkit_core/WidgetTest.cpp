/*
 * Drives the widgets of both kits with a simulated clock and mouse, and checks sizes, places,
 * pixels and the order of events. Plain widgets and line boxes put their layout off until a frame
 * passes, so those tests advance the clock, whereas the flow box must place children at once. For
 * pointer tests the sequence matters, because hover, press and selection carry over from one step
 * to the next. Events are gathered as text, and `takeEvents` hands over what came since the last
 * call.
 */
#include "BothKits.h"
#include "platform/core/UncaughtErrors.h"

namespace melvix::test {
namespace {

// Makes `invalidate` callable from a test, so that redraws can be requested directly.
template <class Component>
struct Probe : Component {
    using Component::invalidate;
    QString className() const override { return "Probe"; }
};

TEST_BOTH_KITS(Widget, DrawsOnceForManyRequestsAndNotAfterItsRelease) {
    const auto widget = make<Probe<typename Kit::Component>>();
    widget->addChild(block(200, 50));
    note(*widget, Event::RESIZE);
    for (int count = 0; count < 3; ++count) widget->invalidate();
    // The size is still zero because measuring waits for the frame. The three requests must then
    // collapse into one resize event.
    EXPECT_EQ(sizeOf(widget), QSizeF(0, 0));
    clock.advanceFrames(3);
    EXPECT_EQ(takeEvents(), "resize");

    widget->setWidth(176);
    // The negative size is refused, so `trueWidth` keeps the 176 set before. `width` still goes by
    // the content, 200 by 50.
    widget->setSize(-1, 10);
    EXPECT_EQ(sizeOf(widget), QSizeF(200, 50));
    EXPECT_DOUBLE_EQ(widget->trueWidth(), 176);

    widget->invalidate();
    // Releasing the widget must cancel the redraw requested just before it.
    widget->unsetup();
    clock.advanceFrames(2);
    EXPECT_EQ(takeEvents(), "");
    EXPECT_THROW(make<typename Kit::Component>()->getAs(), Error);
}

TEST_BOTH_KITS(Boxes, LineChildrenUpOncePerFrame) {
    const auto column = make<typename Kit::VBox>();
    const auto row = column->addChild(make<typename Kit::HBox>());
    const auto last = column->addChild(block(10, 30));
    row->addChild(block(40, 20));
    const auto second = row->addChild(block(60, 10));
    note(*row, Event::RESIZE);
    clock.advanceFrames(2);

    EXPECT_EQ(takeEvents(), "resize");
    // The first block's 40 and a gap of 5. The row is thus 45 + 60 = 105 wide and 20 high, which
    // puts the next block of the column at 20 + 5 = 25.
    EXPECT_EQ(second->x(), 45);
    EXPECT_EQ(last->y(), 25);
    EXPECT_EQ(sizeOf(column), QSizeF(105, 55));
    row->removeChildren();
    clock.advanceFrames(2);
    // The empty row still takes its place in the column, so the gap remains: 0 + 5 + 30 = 35.
    EXPECT_EQ(sizeOf(column), QSizeF(10, 35));
}

TEST_BOTH_KITS(FlyBox, FlowsIntoRowsAtOnce) {
    struct Case {
        uint32_t maxWidth;
        double childWidth;
        std::vector<QPointF> places;
    };
    // The gap after a child counts towards the row. Two of 45 need 2 * 50 = 100 and fit; two of 47
    // need 104, so the second wraps to y = 20 + 5. With a maximum of 0 even the first child wraps,
    // which moves it down by a gap of 5.
    for (const auto& [maxWidth, childWidth, places] :
         {Case{100, 45, {{0, 0}, {50, 0}, {0, 25}}}, Case{100, 47, {{0, 0}, {0, 25}}}, Case{0, 9, {{0, 5}, {0, 30}}}}) {
        const auto box = make<typename Kit::FlyBox>(maxWidth);
        for (const QPointF place : places) EXPECT_EQ(box->addChild(block(childWidth, 20))->position(), place);
    }

    const auto box = make<typename Kit::FlyBox>(300, Kit::FlyBox::CENTER);
    box->setX(200);
    box->addChild(block(101, 20));
    box->setPaddingy(6);
    // Centring moves the box itself by (300 - 101) / 2 = 99.5, cut to 99. The later change of
    // padding must not add the shift again.
    EXPECT_EQ(box->x(), 299);
    EXPECT_EQ(sizeOf(box), (std::is_same_v<Kit, OlderKit> ? QSizeF(0, 0) : QSizeF(300, 20)));
}

TEST_BOTH_KITS(FlyBox, KeepsManyChildrenWhereAWholeLayoutWouldPutThem) {
    const auto box = make<typename Kit::FlyBox>(300);
    for (int index = 0; index < 300; ++index) box->addChild(block(10, 10))->setScale(1 + index % 7, 1 + index % 3);
    // Inserting and removing in the middle moves the children behind, so the places worked out
    // step by step have to be brought up to date.
    box->addChildAt(block(90, 90), 3);
    box->addChild(block(5, 5));
    box->removeChildAt(200);
    const QPointF incremental = box->children().back()->position();
    // Sets the same width again; the last child must stay where the single steps had put it.
    box->setMaxWidth(300);
    EXPECT_EQ(box->children().back()->position(), incremental);

    const auto text = box->addChild(make<typename Kit::Text>("text"));
    // Release reaches the children too: they leave the box, and the text gives up its field.
    box->unsetup();
    EXPECT_EQ(box->numChildren(), 0);
    EXPECT_FALSE(text->textField());
}

TEST_BOTH_KITS(Text, GrowsToItsTextAndPaintsBevelAndOutline) {
    const auto text = add<typename Kit::Text>("课堂", 0xFFFFFF, -1, 0xFF0000, 40);
    EXPECT_EQ(sizeOf(text), QSizeF(0, 18));
    text->autoGrow();
    EXPECT_NEAR(text->width(), 86, 1);
    EXPECT_EQ(text->height(), text->textHeight() + 6);
    EXPECT_GT(countPixels(snapshot(), 0xFF0000), 300) << "white glyphs show by their outline";

    // The half-unit position tests that edges fall on whole pixels: rows 10 and 110 must show the
    // pure border colours, not a blend.
    text->setPosition(10.5, 10.5);
    text->setSize(200, 100);
    text->setBgColor(0x00FF00);
    text->setRbBorder(0x000000);
    text->setLtBorder(0x0000FF);
    EXPECT_THAT((std::array{pixel(150, 10), pixel(150, 60), pixel(150, 110)}),
                testing::ElementsAre(0x0000FF, 0x00FF00, 0));

    text->setAlign(5);
    text->setMultiline(true);
    text->setMaxWidth(300);
    text->autoGrow();
    // The code 5 can be read back through `alignType`, while `align` gives 0. With several lines
    // allowed, growing takes the maximum width.
    EXPECT_EQ(std::tuple(text->align(), text->alignType(), text->width()), std::tuple(0, 5, 300));
}

TEST_BOTH_KITS(Button, NeedsAnUnbrokenPressAndKeepsItsEventsToItself) {
    // The picture holds four states side by side. Its 102 columns give 102 / 4 = 25 per state,
    // with two left over.
    const auto button = add<typename Kit::Button>(Kit::Button::makeResource(*picture(102, 20)),
                                                  [this](Event&) { events << "callback"; });
    note(*stage, MouseEvent::MOUSE_DOWN);
    const QPointF inside(10, 10);
    // The source column shown at the left edge, divided by 25, is the state: 0 at rest, 1 under
    // the pointer, 2 pressed, 3 disabled.
    const auto frame = [this] { return sourceAt(0, 0).x() / 25; };

    moveTo(inside);
    EXPECT_EQ(frame(), 1);
    press(inside);
    EXPECT_EQ(frame(), 2);
    // Leaving cancels the press, so coming back and letting go over the button is no click.
    moveTo(OUTSIDE);
    EXPECT_EQ(frame(), 0);
    moveTo(inside);
    release(inside);
    EXPECT_EQ(takeEvents(), "");

    click(inside);
    EXPECT_EQ(takeEvents(), "callback");
    // In this mode the press also reaches the stage, ahead of the callback. A disabled button lets
    // it through as well, but stays silent itself.
    button->changeMode(Kit::Button::TOUCH_MODE);
    click(inside);
    EXPECT_EQ(takeEvents(), "mouseDown callback");

    button->setEnabled(false);
    click(inside);
    EXPECT_EQ(frame(), 3);
    EXPECT_EQ(takeEvents(), "mouseDown");
}

TEST_BOTH_KITS(Button, MayBeReleasedAndDroppedByItsOwnCallback) {
    auto button = add<typename Kit::Button>(Kit::Button::makeResource(*picture(200, 20)));
    button->setLable("OK");
    button->setChangeColors(1, 2);
    button->setCallback([&](Event&) {
        button->unsetup();
        // The test's reference is emptied first, and the temporary keeps the button until it has
        // left its parent. After that neither the test nor the stage holds it, although its
        // callback is still running.
        std::exchange(button, nullptr)->removeFromParent();
    });
    click({10, 10});
    EXPECT_FALSE(button);
}

TEST_BOTH_KITS(Button, ColoursItsLabelOrItsCachedPictures) {
    const auto button = add<typename Kit::Button>(Kit::Button::makeResource(*make<BitmapData>(400, 40, 0xFF000000)));
    // Solid squares give enough pixels of one colour to count, whatever the font's letter shapes.
    button->setLable("■■");
    // The first colour is for the pointer over the button, the second for rest.
    button->setChangeColors(0xFF0000, 0x00FF00);
    const auto shown = [this](Rgb color) { return countPixels(snapshot(), color) > 20; };
    EXPECT_TRUE(shown(0x00FF00));
    moveTo({50, 10});
    EXPECT_TRUE(shown(0xFF0000));
    moveTo(OUTSIDE);

    // Four colours are refused.
    EXPECT_THROW(button->cacheLable({1, 2, 3, 4}), Error);
    // The label is drawn into the state pictures, so its text becomes empty. The resting colour
    // stays green and the given blue replaces the hover colour.
    button->cacheLable({0x0000FF});
    EXPECT_EQ(button->lable(), "");
    EXPECT_TRUE(shown(0x00FF00));
    moveTo({50, 10});
    EXPECT_TRUE(shown(0x0000FF));
}

TEST_BOTH_KITS(RadioBtn, TogglesAndUnselectsItsGroup) {
    const auto group = add<typename Kit::ButtonGroup>(500);
    std::vector<Ref<typename Kit::RadioBtn>> radios;
    // The first two share a group name and exclude each other; the third has an empty name and
    // stands alone.
    for (const char* name : {"g", "g", ""}) {
        radios.push_back(make<typename Kit::RadioBtn>(Kit::Button::makeResource(*picture(80, 20)), nullptr, "label"));
        radios.back()->setGroupName(name);
        group->addItem(radios.back());
    }
    // Not a radio button, so the group must not take it in.
    group->addChild(make<typename Kit::Text>());
    note(*group, Event::CHANGE);
    // Clicks, then writes the three selected flags, the group's selected index and the events.
    // "101 2 change" means that the first and third are on and the third was chosen last.
    const auto selectionAfterClick = [&](int index, double x) {
        click(radios[index]->position() + QPointF(x, 10));
        return QString("%1%2%3 %4 ")
                   .arg(radios[0]->selected())
                   .arg(radios[1]->selected())
                   .arg(radios[2]->selected())
                   .arg(group->getSelectedID()) +
               takeEvents();
    };
    for (auto& radio : radios) radio->setSize(80, 20);

    EXPECT_EQ(group->numChildren(), 3);
    EXPECT_EQ(selectionAfterClick(0, 10), "100 0 change");
    EXPECT_EQ(selectionAfterClick(2, 10), "101 2 change");
    EXPECT_EQ(selectionAfterClick(1, 30), "011 1 change") << "on the label";
    // The second button starts at 80 + 5 = 85. Source column 40 is the third of four pictures of
    // 20 columns.
    EXPECT_EQ(sourceAt(85, 0), QPoint(40, 0));
    // A second click switches it off without a change event, and the group still gives its index.
    EXPECT_EQ(selectionAfterClick(1, 10), "001 1 ");

    group->removeItem(radios[0]);
    // The remaining buttons move down by one index; the older kit follows with its selection, the
    // newer one keeps the number.
    EXPECT_EQ(group->getSelectedID(), (std::is_same_v<Kit, OlderKit> ? 0 : 1));
}

TEST_BOTH_KITS(Selecter, OpensOnItsButtonAndReportsOnTheNextClick) {
    const auto selecter = add<typename Kit::Selecter>();
    selecter->setSize(200, 20);
    selecter->setFormat(24, 0, 0x00FF00, 1);
    selecter->init({skin("main.png", 120, 41), skin("panel.png", 16, 16)}, 10, 6, 6);
    for (const int size : {12, 14, 16}) selecter->addStuff(QString("%1号").arg(size), size);
    selecter->callBack = [this](const QString& lable) { events << lable; };
    note(*selecter, Event::SELECT);
    settle();
    EXPECT_EQ(sourceAt(169, 0), QPoint(0, 0));
    // The opening button takes the last 30 of the 200 columns and shows the lower half of the
    // skin, from row 41 / 2 = 20.
    EXPECT_EQ(sourceAt(170, 0), QPoint(0, 20));

    const QPointF button(185, 10);
    click(button);
    click(button);
    EXPECT_TRUE(selecter->isOpen());
    // The bar's 20, two panel edges of 6, three entries of 24 and the two gaps between them, which
    // are 5 or 1 high by kit. That gives 114 or 106.
    const int bottom = 20 + 12 + 3 * 24 + 2 * (std::is_same_v<Kit, OlderKit> ? 5 : 1);
    EXPECT_EQ(sourceAt(169, bottom - 1), QPoint(0, 0));
    // A click elsewhere closes the list without choosing, so no event may follow.
    click(OUTSIDE);
    EXPECT_FALSE(selecter->isOpen());
    EXPECT_EQ(takeEvents(), "");

    click(button);
    // Row 65 is in the second entry for both gap sizes: it spans 55 to 78 in the older kit and 51
    // to 74 in the newer one.
    moveTo({100, 65});
    EXPECT_EQ(pixel(163, 65), 0x00FF00u);
    click({100, 65});
    // The event comes before the callback.
    EXPECT_EQ(takeEvents(), "select 14号");
    EXPECT_EQ(selecter->value(), 14);
    EXPECT_FALSE(selecter->isOpen());

    click(button);
    // Released while the list is open, so the pending reaction to the next click has to go with
    // it.
    selecter->unsetup();
    click(OUTSIDE);
    EXPECT_EQ(takeEvents(), "");
}

}  // namespace
}  // namespace melvix::test

/*
 * Builds widgets from layout XML or directly, puts them on a test stage, and compares state,
 * events and drawn pixels with what is expected. Pictures and layouts are scratch files, written
 * before the widget that names them; they load asynchronously, so settle() usually stands between
 * building and checking. Many checks use sourceAt() or shows(), which tell the pixel of the source
 * picture seen at a point of the stage. Commands, tips, bindings, translations and the release
 * switch are static settings of the kit, which the fixture resets at the end.
 */
#include "panelkit/VxList.h"
#include "panelkit/Widgets.h"
#include "panelkit/text/LanguageAnalyzer.h"
#include "platform/core/Json.h"
#include "support/KitTest.h"

namespace melvix::test {
namespace {

using namespace panelkit;

struct NewerKit : KitTest {
    // The command caller holds a lambda with this fixture's pointer, so it must not outlive the
    // test. An empty analyzer takes the translations away again.
    ~NewerKit() override {
        VxComponent::cmdCaller = nullptr;
        VxComponent::tipDisplayer = nullptr;
        VxComponent::proBindingSource = nullptr;
        VxStyle::autoRelease = false;
        LanguageManager::setup(LanguageAnalyzer());
    }

    // The stage serves both as host while the layout is read and as parent of the result. A "$/"
    // in the text stands for the scratch folder.
    template <class T>
    Ref<T> build(const QString& text) {
        return as<T>(stage->addChild(VxComponent::getCompoentByXML(element(text), stage.get())));
    }
    // Replaces any earlier caller. The arguments are joined with a bar, so events show where they
    // were split.
    void offerCommand(const QString& name) {
        VxComponent::cmdCaller = make<CommandCaller>();
        VxComponent::cmdCaller->insert(name, [this](const QStringList& arguments) { events << arguments.join(u'|'); });
    }
};

TEST_F(NewerKit, TheRootsAttributesGoToTheHost) {
    const QString url = file("a.vxui", "<r width='750' x='3' y='4.9' flyx='0.5' drag='2' name='login'/>");
    const auto moved = make<TestHost>(920, 600);
    const auto flying = make<TestHost>();
    // Starts at 9 so that the 0 checked below proves the missing flyy was written and not skipped.
    QPointF fly(9, 9);
    flying->bindFly(fly.rx(), fly.ry());
    VxComponent::getComponentByURL(url, moved.get(), {});
    VxComponent::getComponentByURL(url, flying.get(), {});
    VxComponent::getComponentByURL(file("b.vxui", "<r name='an instance'/>"), flying.get(), {});
    settle();

    // The host's own 920 by 600 is given up altogether: a root with a width but no height leaves a
    // height of 0.
    EXPECT_EQ(QSizeF(moved->realWidth(), moved->realHeight()), QSizeF(750, 0));
    // The fraction is dropped, not rounded: 4.9 becomes 4.
    EXPECT_EQ(moved->position(), QPointF(3, 4));
    EXPECT_TRUE(moved->_drag_switch);
    // A host with bound fly values receives those and keeps its own position at the origin. The
    // second layout's name doesn't replace "login".
    EXPECT_EQ(std::tuple(fly, flying->position(), flying->name()), std::tuple(QPointF(0.5, 0), QPointF(), "login"));
}

TEST_F(NewerKit, ALayoutGoesOnAfterAMissingOrNestedInclude) {
    file("inner.vxui", "<r><VxText name='inner'/></r>");
    // The unknown element is passed over. The nested include is followed, but nothing after it in
    // this file is built, so "lost" doesn't appear.
    file("outer.vxui", "<r><Odd/><VxText name='outer'/><VxInclude src='$/inner.vxui'/><VxText name='lost'/></r>");
    const auto host = make<TestHost>();
    // A missing file and an include without a source are stepped over, and this top layout goes on
    // to "b" after the included one.
    const QString url =
        file("a.vxui", "<r><VxInclude src='$/no'/><VxInclude/><VxInclude src='$/outer.vxui'/><VxText name='b'/></r>");
    VxComponent::getComponentByURL(url, host.get(), [&] { events << host->childNames(); });
    settle();
    EXPECT_EQ(takeEvents(), "outer inner b");
}

TEST_F(NewerKit, WritesItsOwnElementsAsXmlAndJson) {
    skin("a.png", 40, 40);
    // Attributes stand in the order in which parseToXML() writes them, and the text ends with a
    // newline, because the comparison is exact.
    for (const char* text : {
             "<VxButton name='b' x='1' y='2' lable='OK' labelID='' script='go 1' soundDown='d' soundOver='o' "
             "icon='$/a.png' "
             "width='30' height='20' cutx='3' cuty='4' type='5' overTip='tip' listener='on' file='$/a.png'/>\n",
             "<VxBitmap name='p' x='1' y='2' src='$/a.png' alpha='0.5' click_alpha='0.25' global_click='1' zoom='2' "
             "buttonMode='1' script='s'/>\n",
             "<VxShape name='s' x='1' y='2' fillColor='255' workMode='1' tickNess='1.5' color='7' offX='3' offY='4' "
             "width='5' height='6' radius='8'/>\n",
             "<VxSwf name='m' x='1' y='2' src='$/movie' zoom='2'/>\n",
             "<VxBitmapNumber name='n' x='1' y='2' src='$/a.png' align='2'/>\n",
         }) {
        EXPECT_EQ(build<VxComponent>(text)->parseToXML(), QString(text).replace("$/", path("")));
    }
    const auto box = build<VxMirrorBox>(
        "<VxMirrorBox file='f'><VxTable path_tr='h'><TR color='255' border='-1' width='9'/></VxTable></VxMirrorBox>");
    // The colour 255 is written in hex as text, while the border of -1 stays as it is. Attributes
    // that the layout left out appear with their defaults, such as a maxline of 10.
    EXPECT_EQ(
        writeJson(box->parseToJson()["uiList"][0]),
        R"({"Class":"VxTable","cutx_td":0,"cutx_tr":0,"maxline":10,"name":"","path_td":"","path_tr":"h","skinId":"h",)"
        R"("uiList":[{"align":0,"border":"-1","color":"0xff","size":0,"text":"","textID":"","type":"TR","width":9}],"x":0,"y":0})");
    settle();
}

TEST_F(NewerKit, TakesChineseFromAnInputMethodAndMasksAPassword) {
    offerCommand("string");
    const auto name = build<VxText>(
        "<VxText type='1' width='300' height='50' fontSize='30' filterColor='-1' scriptVarBinding='user'/>");
    const auto password =
        build<VxText>("<VxText type='1' y='100' width='300' height='50' fontSize='30' password='1'/>");
    click(*name);
    typeComposed("xiaoming", "小明");
    EXPECT_EQ(name->text(), "小明");
    EXPECT_NEAR(name->textWidth(), 60, 1);
    // The binding reports the composed text once; the Latin letters typed on the way to it cause
    // no command.
    EXPECT_EQ(takeEvents(), "user|小明");
    EXPECT_EQ(name->bgColor(), NO_COLOR) << "the layout's missing colours replace the input look";

    click(*password);
    type("secret");
    EXPECT_EQ(password->text(), "secret");
    // Takes the focus away so that a caret can't make the two snapshots differ.
    stage->setFocus(nullptr);
    const QImage masked = snapshot();
    EXPECT_GT(countPixels(masked, 0, {0, 100, 300, 50}), 50);
    password->setText("WWWWWW");
    // Six wide letters give the same picture as "secret", so the drawing depends on the number of
    // characters and not on the characters.
    EXPECT_EQ(snapshot(), masked);
}

TEST_F(NewerKit, TextsAreTranslatedAndBound) {
    struct Host : Sprite, IProBindingContainer {
        void addBinder(const Ref<IProBindingSupport>& binder) override { binders.push_back(binder); }
        std::vector<Ref<IProBindingSupport>> binders;
    };
    struct Source : IUserInfoContainer {
        void addDisplayer(const Ref<IUserInfoDisplayer>&) override {}
        void removeDisplayer(const Ref<IUserInfoDisplayer>&) override {}
        // Answers with the length of the property's name, so "age" gives 3 and shows which name
        // was asked for.
        QVariant getPro(const QString& name) override { return name.size(); }
    };
    LanguageAnalyzer analyzer;
    analyzer.analyze("hello:你好");
    LanguageManager::setup(analyzer);
    EXPECT_EQ(build<VxButton>("<VxButton lable='hello'/>")->lable(), "你好");
    // The ID goes before the label, and an ID without a translation is shown as it is.
    EXPECT_EQ(build<VxButton>("<VxButton lable='hello' labelID='unknown'/>")->lable(), "unknown");

    const auto host = make<Host>();
    // The host passed in gets the binder, though the text itself is not added to it.
    const auto text = as<VxText>(
        VxComponent::getCompoentByXML(element("<VxText binding='age' textID='hello' textValue='x'/>"), host.get()));
    ASSERT_EQ(host->binders.size(), 1u);
    // Without a binding source an update must leave the translated text alone.
    host->binders[0]->update();
    EXPECT_EQ(text->text(), "你好");
    VxComponent::proBindingSource = make<Source>();
    host->binders[0]->update();
    EXPECT_EQ(text->text(), "3");
}

TEST_F(NewerKit, AnInputTakesTheStyleLookUnlessItsLayoutGivesColours) {
    const auto look = [](const VxText& text) { return std::tuple(text.bgColor(), text.ltBorder(), text.rbBorder()); };
    const auto typed = make<VxText>("a");
    typed->setType(VxText::TYPE_INPUT);
    EXPECT_EQ(look(*typed), std::tuple(0x333333, 0, 0xEEEEEE));
    typed->setType(VxText::TYPE_COMMON);
    // Going back to the common type doesn't take the input look away.
    EXPECT_EQ(look(*typed), std::tuple(0x333333, 0, 0xEEEEEE));
    // A layout sets all three colours, so those it doesn't mention become -1 and replace the
    // style's.
    EXPECT_EQ(look(*build<VxText>("<VxText type='1'/>")), std::tuple(-1, -1, -1));
    EXPECT_EQ(look(*build<VxText>("<VxText type='1' bgColor='0xFFFFFF'/>")), std::tuple(0xFFFFFF, -1, -1));

    const auto row = make<VxHoverText>("row");
    row->setSize(100, 20);
    row->setLeftPadding(10);
    // The padding of 10 moves the inner field and is taken off its width: 100 - 10 = 90.
    EXPECT_EQ(std::pair(row->textField()->x(), row->textField()->width()), std::pair(10.0, 90.0));
    row->setMultiline(false);
    row->autoGrow();
    EXPECT_EQ(row->width(), row->textWidth() + 10 + VxText::MARGIN);
}

TEST_F(NewerKit, AClickOnATextOpensThePopUp) {
    const auto text = build<VxText>("<VxText x='50' y='100' width='90' height='60'/>");
    VxText::openAlt(text, "<b>说明</b>", VxText::ALT_DOWN);
    click(*text);
    EXPECT_EQ(VxText::alt()->text(), "说明");
    EXPECT_EQ(VxText::alt()->position(), QPointF(50, 100 + VxText::alt()->height()));
    // The pop-up is one shared object. It has to leave the stage here, or the last check would
    // find the parent from the first click.
    VxText::alt()->removeFromParent();
    VxText::closeAlt(text);
    click(*text);
    EXPECT_FALSE(VxText::alt()->parent());
}

TEST_F(NewerKit, WidgetsReleaseThemselvesOffTheStageWhenAskedTo) {
    VxStyle::autoRelease = true;
    // The screen must be on the stage, since leaving it is what sets off the release.
    const auto screen = add<Sprite>();
    const auto released = screen->emplaceChild<VxText>("a");
    const auto kept = screen->emplaceChild<VxText>("b");
    kept->closeAutoDispose();
    screen->removeFromParent();
    // The released widget has lost its text, so the sum is just the "b" of the one that opted out.
    EXPECT_EQ(released->text() + kept->text(), "b");
}

TEST_F(NewerKit, AButtonsListenerBecomesItsCallbackOnceItHasASkin) {
    struct Tips : ITipDisplayer {
        void init(Container&) override {}
        void setTipMsg(const QString& title, const QString& msg, int) override { shown = title + u'/' + msg; }
        void closeTip() override { shown.clear(); }
        QString shown;
    };
    const auto tips = make<Tips>();
    VxComponent::tipDisplayer = tips;
    offerCommand("go");
    skin("a.png", 200, 40);
    const auto button =
        build<VxButton>("<VxButton file='$/a.png' script='go 1,2 ignored' overTip='[T]text]' width='9' height='9'/>");
    button->on(MouseEvent::CLICK, &owner, [this] { events << "early"; });
    // Set before the skin arrives, and replaced by the layout's script when it does, so "replaced"
    // is never heard.
    button->setCallback([this](Event&) { events << "replaced"; });
    // Would add an event if the click travelled up to the stage; the expected list has none.
    note(*stage, MouseEvent::CLICK);
    settle();
    button->on(MouseEvent::CLICK, &owner, [this] { events << "late"; });
    // The strip of 200 holds four states of 50. The 9 by 9 from the layout is smaller than a state
    // and has no effect.
    EXPECT_EQ(sizeOf(button), QSizeF(50, 40));

    click(*button);
    // The button's own listeners run first, even the one added late, and the script last. Its
    // arguments split at the comma, and the word after the space is dropped.
    EXPECT_EQ(takeEvents(), "early late 1|2");
    // The title ends at the first closing bracket; the later one belongs to the message.
    EXPECT_EQ(tips->shown, "T/text]");
    moveTo(OUTSIDE);
    EXPECT_EQ(tips->shown, "");
}

TEST_F(NewerKit, AButtonStretchesOneSideAtATime) {
    const auto button = add<VxButton>(VxButton::makeResource(*picture(240, 30)));
    const auto copy = button->clone();
    button->options.cutX = 10;
    button->setSize(20, 30);
    // 240 / 4 = 60 is the width of a state, and the button doesn't shrink below it.
    EXPECT_EQ(button->width(), 60);
    button->setSize(100, 30);
    // The first 10 columns and the last 10 keep their pixels, and column 10 repeats between them.
    // The right end is shifted by the gain of 100 - 60 = 40.
    EXPECT_TRUE(shows({100, 30}, [](int x, int y) { return QPoint(x < 10 ? x : x < 90 ? 10 : x - 40, y); }));
    button->setSize(120, 50);
    // Here both sides would change at once, and the width stays at 100.
    EXPECT_EQ(button->trueWidth(), 100);
    // The clone has the same resource but a size of its own.
    EXPECT_EQ(copy->trueWidth(), 60);
}

TEST_F(NewerKit, AShortStripShowsItsFirstFrameAndStillClicks) {
    skin("a.png", 100, 40);
    skin("icon.png", 20, 10);
    const auto button = build<VxButton>("<VxButton file='$/a.png' type='1' icon='$/icon.png' lable='课'/>");
    button->setCallback([this](Event&) { events << "callback"; });
    settle();
    press({5, 5});
    // Type 1 leaves one state, so pressing has no other picture to show.
    EXPECT_EQ(sourceAt(5, 5), QPoint(5, 5));
    release({5, 5});
    EXPECT_EQ(takeEvents(), "callback");
    // Icon and label form one block: (100 - 20 - 18) / 2 = 31 is its left edge, and (40 - 10) / 2
    // = 15 the icon's top.
    EXPECT_EQ(sourceAt((100 - 20 - 18) / 2, 15), QPoint(0, 0)) << "the icon, centred together with the label";

    button->setIcon(skin("late.png", 30, 20));
    settle();
    EXPECT_EQ(sourceAt((100 - 30 - 18) / 2, 10), QPoint(0, 0)) << "an icon that arrives after the skin";

    button->setType(2);
    // The type is the number of states in the strip, so 2 gives 100 / 2.
    EXPECT_EQ(button->width(), 50);
}

TEST_F(NewerKit, ABitmapHasThreeZoomModes) {
    const auto plain = add<VxBitmap>();
    // Overtaken by the next init() before it has loaded; the later picture must win.
    plain->init(skin("old.png", 7, 7));
    plain->init(skin("wide.png", 200, 100));
    plain->setZoom(2);
    settle();
    EXPECT_EQ(sizeOf(plain), QSizeF(200, 100));
    plain->removeFromParent();

    const auto fitted = add<VxBitmap>();
    fitted->setSize(50, 50);
    fitted->init(path("wide.png"));
    // The picture is already loaded, so it shows without settling. The smaller ratio decides: 50 /
    // 200 = 0.25 against 50 / 100.
    EXPECT_EQ(std::tuple(fitted->trueWidth(), fitted->trueHeight(), fitted->zoom()), std::tuple(50, 50, 0.25));

    fitted->setZoomMode(VxBitmap::ZOOM_FIX);
    fitted->setSize(100, 100);
    fitted->setBitmapData(picture(200, 100));
    // The cut starts at a fifth of what sticks out: (200 - 100) / 5 = 20 columns here, (250 - 100)
    // / 5 = 30 rows below.
    EXPECT_TRUE(shows({100, 100}, [](int x, int y) { return QPoint(x + 20, y); }));
    fitted->setBitmapData(picture(100, 250));
    EXPECT_TRUE(shows({100, 100}, [](int x, int y) { return QPoint(x, y + 30); }));
}

TEST_F(NewerKit, ABitmapLeavesThePicturesItNoLongerWantsUnfetched) {
    const LogCapture log;
    const auto first = add<VxBitmap>(), second = add<VxBitmap>();
    first->init(skin("begun.png", 7, 7));
    first->init(skin("shared.png", 8, 8));
    second->init(path("shared.png"));
    // The first bitmap gives up shared.png, but the second still wants it, so it must be fetched
    // all the same. passed.png is dropped before its turn and nobody else asks for it.
    first->init(skin("passed.png", 9, 9));
    first->init(skin("last.png", 10, 10));
    settle();

    EXPECT_EQ(std::tuple(sizeOf(first), sizeOf(second)), std::tuple(QSizeF(10, 10), QSizeF(8, 8)));
    EXPECT_TRUE(log.contains("begun.png") && log.contains("last.png"));
    EXPECT_FALSE(log.contains("passed.png"));
}

TEST_F(NewerKit, OnlyTheLastGlobalBitmapKeepsItsClickAlpha) {
    skin("a.png", 40, 40);
    const auto first = build<VxBitmap>("<VxBitmap src='$/a.png' click_alpha='0.5' global_click='1'/>");
    const auto second = build<VxBitmap>("<VxBitmap x='50' src='$/a.png' click_alpha='0.5' global_click='1'/>");
    settle();
    moveTo({10, 10});
    EXPECT_EQ(first->alpha(), 0.8);
    click(*first);
    moveTo(OUTSIDE);
    EXPECT_EQ(first->alpha(), 0.5);
    click(*second);
    // A click on the second bitmap takes the mark off the first, which returns to full opacity.
    EXPECT_EQ(std::pair(first->alpha(), second->alpha()), std::pair(1.0, 0.5));
}

TEST_F(NewerKit, DigitsSetBeforeTheStripShowWhenItArrives) {
    skin("digits.png", 105, 20);
    const auto number = build<VxBitmapNumber>("<VxBitmapNumber x='30' src='$/digits.png' align='2'/>");
    // The strip hasn't arrived yet, so the text has to be kept and drawn later.
    number->setTextValue("9.07");
    settle();
    // Digits are 10 wide and lie at ten times their value: 90, 0 and 70. The point is not drawn.
    // Align 2 makes the number end at x = 30, so it fills 0 to 29.
    EXPECT_TRUE(shows({30, 20}, [](int x, int y) { return QPoint(std::array{90, 0, 70}[x / 10] + x % 10, y); }));
    EXPECT_EQ(sizeOf(number), QSizeF(105, 20));
    number->setAlign(VxText::CENTER);
    settle();
    // Centred on x = 30, the 30 wide number starts at 15.
    EXPECT_EQ(sourceAt(15, 0), QPoint(90, 0));
}

TEST_F(NewerKit, ASheetMovieLoopsByTheClock) {
    skin("walk.png", 60, 20);
    file("walk.json", R"({"FrameWidth": 20, "FrameHeight": 20, "Frame": "3", "Time": 100,
        "uv": [{"width": 20, "height": 20}, {"width": 5, "height": 5}, {"width": 20, "height": 20}]})");
    const auto movie = build<VxFrameMovie>("<VxFrameMovie src='$/walk' zoom='1'/>");
    note(*movie, Event::COMPLETE);
    settle();
    // Frames start 20 apart in the sheet, even the second one, which is just 5 wide. The fourth
    // look is back at the first frame.
    for (const int left : {0, 20, 40, 0}) {
        EXPECT_EQ(sourceAt(0, 0), QPoint(left, 0));
        EXPECT_EQ(movie->trueWidth(), left == 20 ? 5 : 20);
        clock.advance(100);
    }

    skin("bad.png", 60, 20);
    file("bad.json", "not JSON");
    movie->setSrc(path("bad"));
    settle();
    // A description that can't be read clears the old movie instead of leaving its last frame, and
    // adds no further complete event.
    EXPECT_EQ(sourceAt(0, 0), NOTHING);
    EXPECT_EQ(takeEvents(), "complete");
}

TEST_F(NewerKit, AShapeSwitchedToACircleTakesItsWidthAsRadius) {
    const auto shape =
        build<VxShape>("<VxShape x='100' y='100' width='50' height='30' fillColor='0xFF0000' color='255'/>");
    settle();
    // The fill covers the full 50 by 30, so no border is drawn until a thickness is set.
    EXPECT_EQ(countPixels(snapshot(), 0xFF0000), 50 * 30);
    shape->setWorkMode(VxShape::CIRCLE);
    shape->setTickNess(4);
    settle();
    // The circle is centred on (100, 100) with radius 50. A distance of 40 is fill, 50 is the
    // border, and (55, 55) lies about 64 away, outside.
    EXPECT_THAT((std::array{pixel(60, 100), pixel(50, 100), pixel(55, 55)}),
                testing::ElementsAre(0xFF0000, 0x0000FF, 0xFFFFFF));
}

TEST_F(NewerKit, AListSelectsByPressAndReleaseAndByKeys) {
    const auto list = add<VxList>();
    list->setFormat(100, 20, 0, 0x00FF00);
    list->setSelectedColor(0x0000FF);
    for (const char* name : {"a", "", "b", "c"}) list->addStuff(name, name);
    note(*list, Event::SELECT);
    settle();
    // Three rows of 20 and a separator of 2 for the empty text. So "b" takes 22 to 42 and "c" 42
    // to 62.
    EXPECT_EQ(list->height(), 62);

    moveTo({90, 30});
    EXPECT_EQ(pixel(90, 30), 0x00FF00u);
    press({90, 30});
    // Pressed on "b" but released on "c", which selects nothing.
    release({90, 50});
    EXPECT_EQ(list->index(), -1);
    click({90, 30});
    EXPECT_EQ(pixel(90, 30), 0x0000FFu);

    stage->setFocus(list);
    for (const int code : {key::DOWN, key::DOWN, key::UP, key::UP, key::UP}) pressKey(code);
    // The click gives one event and the keys three: to "c", back to "b", then over the separator
    // to "a". The second DOWN and the third UP meet an end and stay silent.
    EXPECT_EQ(events.size(), 4);
    EXPECT_EQ(list->value(), "a");
    EXPECT_EQ(std::pair(pixel(90, 10), pixel(90, 30)), std::pair(0x0000FFu, 0xFFFFFFu));
}

TEST_F(NewerKit, AListGrowsWithItsWidestTextAndKeepsItsSeparators) {
    const auto list = add<VxList>();
    // A width of 0 lets the list follow its texts; short ones still get 120, as checked below.
    list->setFormat(0, 20, 0xFFFFFF);
    list->setLineStyle(skin("line.png", 10, 3));
    list->setBitmapStyle(skin("marker.png", 8, 8));
    list->addStuff("短", 1);
    list->addStuff("", {});
    EXPECT_EQ(list->blockW(), 120u);
    list->addStuff(QString(15, u'长'), QVariantList{2});
    settle();
    EXPECT_EQ(list->blockW(), 186u);
    // The last column of the widened list, where the separator added earlier must reach as well.
    EXPECT_EQ(sourceAt(185, 21), QPoint(0, 0));
    EXPECT_NE(sourceAt(183, 25 + 12), NOTHING) << "the marker";

    list->removeAllStuff();
    settle();
    // The rows are gone, but the separator of 3 remains and still gives the list its height.
    EXPECT_EQ(std::pair(list->count(), list->trueHeight()), std::pair(0, 3.0));
}

}  // namespace
}  // namespace melvix::test

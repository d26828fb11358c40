#include "platform/display/input/TextInput.h"
#include "platform/display/text/TextField.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

struct Text : StageTest {
    Text() : StageTest(400, 200) {
        field->setDefaultTextFormat({.size = 20});
        field->setWidth(204);
    }

    void edit() {
        field->setType(TextField::Type::Input);
        click({100, 10});
    }

    Ref<TextField> field = stage->emplaceChild<TextField>();
};

TEST_F(Text, ChineseIsMeasuredOffTheStageAndWrapsBetweenCharacters) {
    field->removeFromParent();
    field->setText(QString("美").repeated(25));
    EXPECT_EQ(field->textWidth(), 500);
    field->setWordWrap(true);
    // 204 less both margins leaves 200, so ten characters fit a line and 25 need three.
    EXPECT_EQ(field->numLines(), 3);
    EXPECT_EQ(QSizeF(field->textWidth(), field->textHeight()), QSizeF(200, 75));
    field->setTextFormat({.leading = 5});
    // Leading counts between lines but not after the last: 3 * 25 + 2 * 5 = 85.
    EXPECT_EQ(field->textHeight(), 85);
}

TEST_F(Text, ItIsPaintedAlignedColouredAndCutAtTheBox) {
    field->setText("国国");
    field->setTextColor(0xFF0000);
    field->setTextFormat({.align = TextAlign::Right});
    const int ink = countPixels(snapshot(), 0xFF0000, {}, 100);
    EXPECT_GT(ink, 100);
    // Two characters take 40, so right-aligned text starts at 204 - 2 - 40 = 162, and no ink may
    // lie outside that area.
    EXPECT_EQ(countPixels(snapshot(), 0xFF0000, {162, 2, 40, 25}, 100), ink);

    field->setText(QString("国").repeated(30));
    EXPECT_GT(countPixels(snapshot(), 0xFF0000, {184, 0, 20, 30}, 100), 0);
    EXPECT_EQ(countPixels(snapshot(), 0xFFFFFF, {204, 0, 196, 200}, 0), 196 * 200);
}

TEST_F(Text, HtmlKeepsWhatItKnowsAndItsEventLinksCanBeClicked) {
    field->setMultiline(true);
    field->setHtmlText(
        "<P>a &lt; b&#32654;<img src='http://x/y'></P><p><B>c<font color='#00ff00' size='+4'>d</font></B><br/>"
        "<a href='event:open:1'>预览</a> <a href='http://x'>1 < 2</a></p>");
    EXPECT_EQ(field->text(), "a < b美\ncd\n预览 1 < 2");
    // Index 8 is the "d": seven characters up to the first line break, then "c". Its size is 20 +
    // 4, and bold comes from the enclosing tag.
    EXPECT_EQ(field->getTextFormat(8), (TextFormat{.size = 24, .color = 0x00FF00, .bold = true}));

    const auto copy = make<TextField>();
    copy->setMultiline(true);
    copy->setHtmlText(field->htmlText());
    EXPECT_EQ(copy->htmlText(), field->htmlText());

    QStringList links;
    stage->on(TextEvent::LINK, &owner, [&](TextEvent& event) { links << event.text; });
    // The points hit the event link, the http link and plain text. Just the first sends LINK,
    // without its "event:" prefix.
    for (const QPointF point : {QPointF(20, 70), QPointF(60, 70), QPointF(20, 10)}) click(point);
    EXPECT_EQ(links, QStringList{"open:1"});
}

TEST_F(Text, TypingSelectingAndTheClipboardEditIt) {
    int changes = 0;
    field->on(Event::CHANGE, &owner, [&] { ++changes; });
    click({100, 10});
    type("ignored");
    edit();
    type("一二三四");
    pressKey(key::LEFT);
    pressKey(key::BACKSPACE);
    pressKey(key::ENTER);
    EXPECT_EQ(field->text(), "一二四");
    // Four typed characters and one deletion; ENTER changes nothing in a single-line field.
    EXPECT_EQ(changes, 5);

    // Characters meet at x = 2, 22 and 42, so this drag selects the first two.
    drag({3, 10}, {43, 10});
    pressKey('X', {.ctrlKey = true});
    pressKey(key::END);
    pressKey('V', {.ctrlKey = true});
    EXPECT_EQ(field->text(), "四一二");

    pressKey(key::HOME, {.shiftKey = true});
    type("😀");
    pressKey(key::BACKSPACE);
    EXPECT_EQ(field->text(), "");
}

TEST_F(Text, ACompositionShowsButIsNoTextUntilCommitted) {
    edit();
    stage->input().textInput()->compose("mei");
    EXPECT_EQ(field->text(), "");
    EXPECT_GT(countPixels(snapshot(), 0, {2, 2, 25, 25}, 100), 30);
    typeComposed("meili", "美丽");
    EXPECT_EQ(field->text(), "美丽");
    EXPECT_EQ(field->textWidth(), 40);
}

TEST_F(Text, OnlyAllowedCharactersAreTaken) {
    // Each case types "a1-g^f". Letters allowed in capitals alone are turned into capitals, a
    // later ^ excludes again, a backslash makes - and ^ literal, and a limit of 0 means none.
    const std::tuple<QString, int, QString> cases[] = {{"0-9A-F", 0, "A1F"}, {"^a-z", 0, "A1-G^F"}, {"a-z^g", 0, "af"},
                                                       {"\\-\\^", 0, "-^"},  {"", 0, ""},           {"^", 2, "a1"}};
    edit();
    for (const auto& [pattern, most, expected] : cases) {
        field->setText("");
        field->setRestrict(pattern);
        field->setMaxChars(most);
        type("a1-g^f");
        EXPECT_EQ(field->text(), expected) << pattern.toStdString();
    }
}

TEST_F(Text, APasswordIsNeverShownCopiedOrToldToTheInputMethod) {
    edit();
    type("plain");
    pressKey('A', {.ctrlKey = true});
    // Cut before the field becomes a password, so the clipboard holds "plain"; the copy below must
    // not replace it.
    pressKey('X', {.ctrlKey = true});
    field->setDisplayAsPassword(true);
    type("secret");
    const QImage first = snapshot();
    EXPECT_EQ(stage->input().textInput()->state().text, "");

    pressKey('A', {.ctrlKey = true});
    pressKey('C', {.ctrlKey = true});
    pressKey('V', {.ctrlKey = true});
    type("!");
    EXPECT_EQ(field->text(), "plain!");
    // "plain!" and "secret" both have six characters, so the masked pictures must match.
    EXPECT_TRUE(picturesMatch(snapshot(), first, 0));
}

TEST_F(Text, TheWheelAndTheCaretScrollIt) {
    field->setMultiline(true);
    field->setHeight(54);
    field->setText("1\r2\r\n3\n4\n5");
    // Each kind of line break counts once, giving five lines; (54 - 4) / 25 = 2 are visible, so
    // the last scroll position is 5 - 2 + 1 = 4.
    EXPECT_EQ(field->maxScrollV(), 4);
    stage->input().wheel({10, 10}, -9);
    EXPECT_EQ(field->scrollV(), 4);

    edit();
    for (int line = 0; line < 2; ++line) pressKey(key::UP);
    EXPECT_EQ(field->scrollV(), 2);
    type(QString("美").repeated(40));
    EXPECT_TRUE(field->boundsInParent().contains(stage->input().textInput()->state().caretArea));
}

TEST_F(Text, TabMovesAmongInputFieldsAndAsksForTheKeyboard) {
    struct : Screen {
        void present(const QImage&, const QRegion&) override {}
        void updateTextInput(bool wanted) override { keyboard = wanted; }
        bool keyboard = false;
    } screen;
    stage->setScreen(&screen);
    stage->emplaceChild<TextField>()->setY(100);
    const auto second = stage->emplaceChild<TextField>();
    second->setX(250);
    second->setType(TextField::Type::Input);
    edit();
    pressKey(key::TAB);
    EXPECT_EQ(stage->focus(), second);
    EXPECT_TRUE(screen.keyboard);
    click({390, 190});
    EXPECT_FALSE(screen.keyboard);
    // The stage outlives this local screen, so it must let go of it first.
    stage->setScreen(nullptr);
}

}  // namespace
}  // namespace melvix::test

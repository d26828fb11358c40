#include <QPainter>

#include "platform/display/text/TextField.h"
#include "platform/display/text/TextLayout.h"
#include "support/ScriptTexts.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

const TextFormat LOOK{.size = 20, .color = 0};
constexpr TextLayout::Options WRAPPED{.width = 200, .wrap = true};
const QString WORDS = "the quick brown fox jumps over a lazy dog ";

QString repeatedTo(const QString& part, int length) {
    return part.repeated(length / part.size() + 1).left(length);
}

std::vector<std::pair<int, int>> spansOf(const TextLayout& layout) {
    std::vector<std::pair<int, int>> spans;
    for (const auto& line : layout.lines()) spans.emplace_back(line.begin(), line.end());
    return spans;
}

/// Long texts are measured, short ones shaped whole; where a short one ends, a long one breaks the same way.
TEST(LongText, BreaksWhereAShapedTextBreaks) {
    for (const QString& part : {WORDS, QString("美丽的中国，我们的家乡。"), QString("a-b c/d e.f(g) ")}) {
        SCOPED_TRACE(part.toStdString());
        const QString text = repeatedTo(part, 3000);
        const TextLayout shaped({text.left(900), LOOK}, LOOK, WRAPPED);
        const TextLayout measured({text, LOOK}, LOOK, WRAPPED);
        ASSERT_FALSE(shaped.measured());
        ASSERT_TRUE(measured.measured());

        const auto& lines = shaped.lines();
        ASSERT_GT(lines.size(), 10U);
        for (size_t index = 0; index + 1 < lines.size(); ++index) {
            const auto& line = measured.lines()[index];
            ASSERT_EQ(std::pair(line.begin(), line.end()), std::pair(lines[index].begin(), lines[index].end()));
            EXPECT_EQ(line.area.top(), lines[index].area.top());
            EXPECT_NEAR(line.area.width(), lines[index].area.width(), 0.01);
        }
    }
}

/// A word that no line holds begins a line of its own, fills the lines that it needs, and its end takes the words
/// after it, as in a shaped text.
TEST(LongText, AWordThatNoLineHoldsIsBrokenAnywhere) {
    const QString word(300, 'W');
    for (const QString& after : {QString(" ab cd"), QString()}) {
        const QString text = "ab cd " + word + after;
        const TextLayout layout({text, LOOK}, LOOK, WRAPPED);
        ASSERT_TRUE(layout.measured());
        const auto& lines = layout.lines();
        EXPECT_EQ(lines[0].begin(), 0);
        EXPECT_EQ(lines[1].begin(), 6);
        const int perLine = lines[1].end() - lines[1].begin();
        EXPECT_GT(perLine, 5);
        for (size_t index = 1; index + 1 < lines.size(); ++index) {
            EXPECT_EQ(lines[index].end() - lines[index].begin(), perLine);
            EXPECT_LE(lines[index].area.width(), WRAPPED.width);
            // One more would not have fitted.
            EXPECT_GT(lines[index].area.width() * (perLine + 1) / perLine, WRAPPED.width);
        }
        EXPECT_EQ(lines.back().end(), text.size());
        EXPECT_EQ(lines.back().begin(), 6 + 300 / perLine * perLine);
    }

    // A character wider than the line still takes one.
    const TextLayout narrow({word, {.size = 400}}, LOOK, WRAPPED);
    EXPECT_EQ(narrow.lines().size(), word.size());
}

/// A text that grows at its end, as a typed-out one does, lays out only its end again, and ends as if laid out at once.
TEST(LongText, GrowingEndsAsIfLaidOutAtOnce) {
    const QString text =
        "ab " + QString(1200, 'W') + " cd e\u0301 😀 美国" + repeatedTo(WORDS, 500) + "\n\n" + repeatedTo("国 😀 ", 300);
    for (const auto& options : {WRAPPED, TextLayout::Options{}}) {
        std::unique_ptr<TextLayout> grown;
        for (int shown = 0; shown <= text.size(); ++shown) {
            if (shown < text.size() && text[shown].isLowSurrogate()) continue;
            grown = std::make_unique<TextLayout>(RichText(text.left(shown), LOOK), LOOK, options, std::move(grown));
        }
        const TextLayout whole({text, LOOK}, LOOK, options);
        EXPECT_EQ(spansOf(*grown), spansOf(whole));
        EXPECT_EQ(grown->size(), whole.size());
        for (size_t index = 0; index < whole.lines().size(); ++index)
            EXPECT_EQ(grown->lines()[index].area, whole.lines()[index].area) << index;
    }
}

/// What was laid out before is taken over only for the same text with more at its end.
TEST(LongText, OnlyAnEarlierBeginningIsTakenOver) {
    const QString text = repeatedTo(WORDS, 1500);
    const auto layoutOf = [&](const RichText& now, const RichText& before, const TextLayout::Options& options) {
        return TextLayout(now, LOOK, options, std::make_unique<TextLayout>(before, LOOK, WRAPPED));
    };
    const RichText now(text, LOOK);
    const TextLayout whole(now, LOOK, WRAPPED);
    RichText bold(text.left(1400), LOOK);
    bold.applyFormat({.size = 30}, 0, 10);
    for (const RichText& before :
         {RichText(text.left(1400).replace(0, 3, "THE"), LOOK), bold, RichText(text + "x", LOOK)}) {
        EXPECT_EQ(spansOf(layoutOf(now, before, WRAPPED)), spansOf(whole));
    }
    const TextLayout::Options wider{.width = 300, .wrap = true};
    EXPECT_EQ(spansOf(layoutOf(now, RichText(text.left(1400), LOOK), wider)), spansOf(TextLayout(now, LOOK, wider)));
}

TEST(LongText, CaretsAndCharactersAreFoundInIt) {
    const QString text = repeatedTo("ab 😀cdé " + QString(40, 'x'), 2000);
    const TextLayout layout({text, LOOK}, LOOK, WRAPPED);
    ASSERT_TRUE(layout.measured());
    for (const int index : {0, 1, 3, 5, 9, 47, 500, 1234, 1999}) {
        if (text[index].isLowSurrogate()) continue;
        const QRectF caret = layout.caretArea(index);
        const auto& line = layout.lineOf(index);
        EXPECT_EQ(layout.caretAt(caret.center()), index) << index;
        if (index + 1 < line.end()) {
            const double right = layout.caretArea(index + (text[index].isHighSurrogate() ? 2 : 1)).left();
            EXPECT_EQ(layout.characterAt({(caret.left() + right) / 2, caret.center().y()}), index) << index;
        }
    }
    EXPECT_EQ(layout.caretAt({1e5, 1e7}), text.size());
    EXPECT_EQ(layout.characterAt({-5, 10}), -1);
}

/// Laid out as a lesson's text is, in a box 600 wide, and painted on a board of 920 by 600.
struct Board {
    explicit Board(int size) : look{.size = size, .color = 0} {}

    std::unique_ptr<TextLayout> layOut(const QString& text, std::unique_ptr<TextLayout> earlier = nullptr) const {
        return std::make_unique<TextLayout>(RichText(text, look), look, WIDE, std::move(earlier));
    }
    QImage paint(const TextLayout& layout) const {
        QImage board(920, 600, QImage::Format_ARGB32_Premultiplied);
        board.fill(Qt::white);
        QPainter painter(&board);
        layout.paint(painter, {0, 0}, board.rect());
        return board;
    }

    static constexpr TextLayout::Options WIDE{.width = 600, .wrap = true};
    TextFormat look;
};

/// However many code points a character has, only its first few are measured and drawn, so it costs what a short
/// one does; it still shows.
TEST(ScriptText, OfALongCharacterOnlyTheFirstCodePointsAreDrawn) {
    const QString accent = "a" + QString(60, QChar(0x301));
    for (const auto& [name, text, size] : std::vector<ScriptText>{{"accented-letter-512", accentedLetter(), 512},
                                                                  {"tagged-flag", taggedFlag(), 20},
                                                                  {"emoji-chain", emojiChain(), 20},
                                                                  {"jamo-syllable", jamoSyllable(), 20},
                                                                  {"short", accent, 20}}) {
        SCOPED_TRACE(name);
        const Board board(size);
        const auto layout = board.layOut(text);
        ASSERT_TRUE(layout->measured());
        const QImage painted = board.paint(*layout);
        EXPECT_LE(layout->cost().shaped, 64);
        EXPECT_GT(countPixels(painted, 0x000000, painted.rect(), 100), 20);
        EXPECT_EQ(layout->lines().size(), 1U);
    }
    // Short texts of real characters are shaped whole, as before.
    const Board board(20);
    EXPECT_FALSE(board.layOut(accent.left(30))->measured());
    EXPECT_FALSE(board
                     .layOut(QString::fromUtf8(
                         "👨‍👩‍👧‍👦 🏴󠁧󠁢󠁥󠁮󠁧󠁿 🇨🇳 e\u0301\u0302 한국어"))
                     ->measured());
}

/// Typed out, a text of any script reads and shapes again only what lies near its end, however many characters its
/// last line holds, and ends as if laid out at once.
TEST(ScriptText, TypedOutItReadsAndShapesOnlyItsEnd) {
    constexpr int MOST_READ = 400, MOST_SHAPED = 400, STEPS = 100;
    for (const auto& [name, text, size] : scriptTexts()) {
        SCOPED_TRACE(name);
        const Board board(size);
        int shown = int(text.size()) - STEPS;
        if (text[shown].isLowSurrogate()) --shown;
        auto grown = board.layOut(text.left(shown));
        board.paint(*grown);
        int mostRead = 0, mostShaped = 0;
        while (shown < text.size()) {
            shown += text[shown].isHighSurrogate() ? 2 : 1;
            grown = board.layOut(text.left(shown), std::move(grown));
            board.paint(*grown);
            mostRead = std::max(mostRead, grown->cost().read);
            mostShaped = std::max(mostShaped, grown->cost().shaped);
        }
        EXPECT_LE(mostRead, MOST_READ);
        EXPECT_LE(mostShaped, MOST_SHAPED);
        const auto whole = board.layOut(text);
        EXPECT_EQ(spansOf(*grown), spansOf(*whole));
        EXPECT_EQ(board.paint(*grown), board.paint(*whole));
    }
}

struct LongTextField : StageTest {
    LongTextField() : StageTest(400, 300) {
        field->setDefaultTextFormat({.size = 40});
        field->setWidth(204);
        field->setHeight(300);
    }

    Ref<TextField> field = stage->emplaceChild<TextField>();
};

/// A measured text is painted where a shaped one would be, and only where it is seen.
TEST_F(LongTextField, IsPaintedAsAShapedLine) {
    field->setText("WWWWW");
    field->setTextColor(0xFF0000);
    const QImage shaped = snapshot();
    const int ink = countPixels(shaped, 0xFF0000, {0, 0, 400, 60}, 100);
    ASSERT_GT(ink, 1000);

    field->setWordWrap(true);
    field->setText(QString(30'000, 'W'));
    EXPECT_EQ(field->numLines(), 6000);
    EXPECT_EQ(field->textHeight(), 6000 * 50);
    const QImage measured = snapshot();
    EXPECT_EQ(countPixels(measured, 0xFF0000, {0, 0, 400, 52}, 100), ink);
    EXPECT_EQ(countPixels(measured, 0xFF0000, {0, 50, 400, 50}, 100), ink);
    EXPECT_EQ(countPixels(measured, 0xFF0000, {204, 0, 196, 300}, 0), 0);
}

/// Typed out character by character and painted at each, as a typewriter does, a text ends looking as if it had been
/// set at once, though only what changed is painted again: in a box that grows with it, or one that cuts it off.
TEST_F(LongTextField, TypedOutItLooksAsIfSetAtOnce) {
    field->setWordWrap(true);
    const auto lookOf = [](const QString& text, int scroll, std::optional<double> height) {
        const auto fresh = make<Stage>(400, 300);
        const auto whole = fresh->emplaceChild<TextField>();
        whole->setDefaultTextFormat({.size = 40});
        whole->setWordWrap(true);
        whole->setWidth(204);
        whole->setText(text);
        whole->setHeight(height.value_or(whole->textHeight() + 6));
        whole->setScrollV(scroll);
        return fresh->render();
    };
    const QStringList texts{"ab cdefgh ijkl mn opqrstuvw xy", "ab " + QString(250, 'W') + " cd efghij"};
    for (const QString& text : texts) {
        for (const auto& [scroll, height] : {std::pair(1, std::optional<double>()), std::pair(1, std::optional(120.0)),
                                             std::pair(2, std::optional(120.0))}) {
            SCOPED_TRACE(text.size() + scroll * 1000);
            field->setText({});
            field->setHeight(height.value_or(10));
            for (const QChar character : text) {
                field->appendText(character);
                if (!height) field->setHeight(field->textHeight() + 6);
                field->setScrollV(scroll);
                snapshot();
            }
            EXPECT_EQ(snapshot(), lookOf(text, scroll, height));
        }
    }
}

/// A text that grew and then changed otherwise is laid out anew.
TEST_F(LongTextField, AfterGrowingAnyOtherChangeLaysItOutAnew) {
    field->setWordWrap(true);
    const QString text = repeatedTo(WORDS, 1500);
    field->setText(text.left(1400));
    field->numLines();
    for (const QChar character : text.sliced(1400)) {
        field->numLines();
        field->appendText(character);
    }
    // Before it is laid out again.
    field->setTextFormat({.size = 20}, 10, 1000);
    const auto fresh = make<TextField>();
    fresh->setDefaultTextFormat({.size = 40});
    fresh->setWordWrap(true);
    fresh->setWidth(204);
    fresh->setText(text);
    fresh->setTextFormat({.size = 20}, 10, 1000);
    EXPECT_EQ(field->numLines(), fresh->numLines());
    EXPECT_EQ(field->textHeight(), fresh->textHeight());
}

}  // namespace
}  // namespace melvix::test

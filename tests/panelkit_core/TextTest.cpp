/*
 * Pins down the text functions of both kits, their translation tables and the reading of layout
 * attributes. The tests go straight to static functions and parsers, without widgets or a stage.
 * Many expected values are peculiar on purpose, as they record behaviour that callers may rely on.
 * The translation managers hold static state per kit, set through an analyzer whose table they go
 * on sharing.
 */
#include "panelkit/text/LanguageAnalyzer.h"
#include "panelkit_core/layout/LayoutElement.h"
#include "panelkit_old/text/LanguageAnalyzer.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using Old = panelkit_old::StringUtil;
using New = panelkit::StringUtil;

TEST(StringUtil, GivesTheseTexts) {
    // The kits differ in places. `Old::trim` removes vertical tabs, and `Old::properCase` also
    // lifts a lone "i". `Old::supplant` fills one index after another, so the "{1}" put in for {0}
    // is itself replaced by "$1". `New::replaceValueByIndex` goes through once: {00} counts as
    // index 0, inserted text stays as it is, and an index without a value leaves "{}".
    // `Old::base64Encode` takes the low byte per character, so 中, U+4E2D, is encoded as 2D.
    const std::pair<QString, QString> cases[] = {
        {Old::afterFirst("a.b.c", "."), "b.c"},
        {Old::afterLast("a.b.c", "."), "c"},
        {Old::afterLast("abc", ""), ""},
        {Old::beforeFirst("abc", "."), ""},
        {Old::beforeLast("a.b.c", "."), "a.b"},
        {Old::between("x]a[b]c]", "[", "]"), "b"},
        {Old::remove("a|B|b", "|b", false), "a"},
        {Old::remove("aabb", "ab"), "ab"},
        {Old::trim(" \t\va\v\n"), "a"},
        {New::trim(" \t\va\v\n"), "\va\v"},
        {Old::removeExtraWhitespace("  a \n b "), "a b"},
        {Old::capitalize("  one two", true), "One Two"},
        {Old::capitalize(" école"), "école"},
        {Old::properCase("HI. i think i'm 1st! 2nd ok? yes"), "Hi. I think I'm 1st! 2nd ok? Yes"},
        {New::properCase("HI. i think i can"), "Hi. I think i can"},
        {Old::swapCase(" Abc"), " abc"},
        {Old::center("abc", 6, "*-"), "*abc**"},
        {Old::ljust("a", 3) + Old::rjust("a", 3, "0"), "a  00a"},
        {Old::padLeft("a", "xy", 4), "xyxya"},
        {New::padLeft("a", "", 4) + New::padRight("b", "", 4), "ab"},
        {Old::truncate("hello world", 0), "hello..."},
        {Old::truncate("extraordinary", 8), "..."},
        {Old::truncate("hello world", 2), "hello world"},
        {New::truncate("one two", 7), "one..."},
        {New::truncate("one   two", 7), "one ..."},
        {Old::reverse("abc") + Old::reverseWords(" a b\tc"), "cbacba"},
        {Old::quote("a\\\"\r\n\t"), "\"a\\\\\\\"\\r\\n\t\""},
        {Old::stripTags("<a\nb>x</a><>"), "x<>"},
        {Old::base64Encode("中a"), "LWE="},
        {Old::relativePath("a/B/c/", "a/b/d/e"), "../d/e"},
        {Old::relativePath("a", "a/b/c"), "./b/c"},
        {Old::relativePath("x", "a/b/"), "a/b/"},
        {Old::supplant("{0}{1}{2}", QStringList{"{1}", "$1"}), "$1$1{2}"},
        {Old::supplant("{a}{b}", QVariantMap{{"a", 7}}), "7{b}"},
        {New::replaceValueByIndex("{00}{3}{99999999999999999999}", {"{0}$&"}), "{0}$&{}{}"},
        {New::replaceValueByIndex("{0}"), "{0}"},
        {Old::block("ab.cd.efg hij", 7).join('|'), "ab.cd.|efg..."},
        {New::block("a.b", 0).join('|') + New::block("ab", 1).join('|'), ""},
    };
    // The distance from the start of the array gives the case number, counted from 0.
    for (const auto& each : cases) EXPECT_EQ(each.first, each.second) << "case " << &each - cases;
}

TEST(StringUtil, TestsAndMeasures) {
    // Digits may be missing before the point but not after it, and neither blanks nor a trailing
    // line end are tolerated.
    for (const char* number : {".5", "-1.5e+3", "-7"}) EXPECT_TRUE(Old::isNumeric(number)) << number;
    for (const char* other : {"5.", ".", "", " 1", "1\n"}) EXPECT_FALSE(Old::isNumeric(other)) << other;
    // Matches do not overlap, so "aAaa" holds two. An empty text is found at every gap, which is
    // the length plus one.
    EXPECT_EQ(Old::countOf("aAaa", "aa", false), 2u);
    EXPECT_EQ(Old::countOf("abc", ""), 4u);
    // The words are "a_1", "b" and "c"; the Chinese character does not count as one.
    EXPECT_EQ(Old::wordCount("a_1, b 中 c"), 3u);
    EXPECT_EQ(Old::editDistance("kitten", "sitting"), 3u);
    // One edit over a length of 4 gives 1 - 1 / 4.
    EXPECT_EQ(Old::similarity("abcd", "abxd"), 0.75);
    EXPECT_TRUE(Old::beginsWith("", ""));
    // A null string differs from an empty one here: it begins with nothing, not even the empty
    // text.
    EXPECT_FALSE(Old::beginsWith(QString(), ""));
}

TEST(LanguageTable, ReadsLinesAndFillsPlaceholders) {
    using Manager = panelkit_old::LanguageManager;
    panelkit_old::LanguageAnalyzer analyzer;
    // Lines end at "\r\n" alone. A leading "#" skips the line, "##" cuts off a remark with the
    // blanks before it, and the first colon separates key and value. Lines without a colon are
    // dropped, and the later "twice" wins, which leaves three entries.
    analyzer.analyze("#skipped:x\r\n a : b:c  ## remark\r\nno colon\r\ntwice:1\r\ntwice:{0}\\n{1}\\n\r\nlf:x\nother:y");
    Manager::setup(analyzer);

    EXPECT_EQ(analyzer.languages->size(), 3);
    EXPECT_EQ(Manager::getTranslation(" a "), " b:c");
    // The inserted "{0}" is not filled again, and {1} has no value and becomes "{}". The first
    // written-out "\n" turns into a line end, while the second stays as two characters.
    EXPECT_EQ(Manager::getTranslation("twice", {"{0}"}), "{0}\n{}\\n");
    EXPECT_EQ(Manager::getTranslation("lf"), "x\nother:y");
    EXPECT_EQ(panelkit::LanguageManager::getTranslation("lf"), "");
    // The manager uses the analyzer's own table, so clearing it here empties the translations as
    // well.
    analyzer.languages->clear();
    EXPECT_EQ(Manager::translationOr("lf", "literal"), "literal");
}

TEST(LanguageTable, TheNewerOneSplitsAtEveryLineEndAndCompletesOnce) {
    int older = 0;
    int newer = 0;
    panelkit_old::LanguageAnalyzer olderAnalyzer([&](auto&) { ++older; });
    panelkit::LanguageAnalyzer newerAnalyzer([&](auto&) { ++newer; });
    for (int round = 0; round < 2; ++round) {
        olderAnalyzer.analyze("a:1\nb:2\rc:3");
        newerAnalyzer.analyze("a:1\nb:2\rc:3");
    }
    EXPECT_EQ(newerAnalyzer.languages->size(), 3);
    // The older analyzer reports completion for both rounds, the newer one for the first alone.
    EXPECT_EQ(std::pair(older, newer), std::pair(2, 1));
}

TEST(LayoutElement, ReadsAttributesLeniently) {
    const panelkit_core::LayoutElement element =
        *Xml::parse("<ui:VxText hex='0xFF9900' bare='ffffff' minus='-1' real=' 2.75 ' word='false' zero='0'/>");
    EXPECT_EQ(element.tag(), "VxText");
    // A negative number wraps round to 32 bits in `whole` but becomes 0 in `length`. Fractions are
    // cut off, so 2.75 gives 2.
    EXPECT_EQ(element.whole("minus"), 4294967295u);
    EXPECT_EQ(element.whole("real"), 2u);
    EXPECT_EQ(element.length("minus"), 0u);
    // An unreadable number gives 0; the fallback is for a missing attribute.
    EXPECT_EQ(element.finite("word", 1), 0);
    EXPECT_EQ(element.finite("missing", 1), 1);
    // A colour needs its "0x" prefix, without which "ffffff" reads as 0. A missing colour is -1,
    // the same as one written as '-1'.
    EXPECT_THAT(
        (std::array{element.color("hex"), element.color("bare"), element.color("minus"), element.color("missing")}),
        testing::ElementsAre(0xFF9900, 0, -1, -1));
    // Anything but "0" sets a flag, so even the word "false" does.
    EXPECT_THAT((std::array{element.flag("word"), element.flag("zero"), element.flag("missing")}),
                testing::ElementsAre(true, false, false));
}

}  // namespace
}  // namespace melvix::test

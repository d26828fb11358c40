#include <QApplication>
#include <QFileDialog>

#include "platform/io/Clipboard.h"
#include "platform/io/Host.h"
#include "platform/io/NativeProcess.h"
#include "support/FakeDesktop.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using testing::ElementsAre;

TEST(FileDialog, ARealDialogAnswersLaterWithTheChoiceOrNothing) {
    ManualClock clock;
    Object owner;
    QStringList answers;
    const FileDialog save{.kind = FileDialog::Kind::Save, .folder = scratchPath(), .proposedName = "../../作业.txt"};
    for (const auto press : {&QDialog::accept, &QDialog::reject}) {
        save.show(&owner, [&](const QString& path) { answers << path; });
        QDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        (dialog->*press)();
        clock.advance(0);
    }
    EXPECT_THAT(answers, ElementsAre(scratchPath("作业.txt"), ""));
}

TEST(Browser, OpensWebPagesOnly) {
    FakeDesktop desktop;
    EXPECT_TRUE(openInBrowser("https://school.example/register"));
    EXPECT_FALSE(openInBrowser("file:///usr/bin/xterm"));
    EXPECT_THAT(desktop.browsed, ElementsAre("https://school.example/register"));
}

TEST(Clipboard, HoldsSeveralFormatsAtOnce) {
    using Format = Clipboard::Format;
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::red);
    EXPECT_TRUE(Clipboard::setData(Format::Text, "你好"));
    EXPECT_TRUE(Clipboard::setData(Format::Bitmap, picture));
    EXPECT_FALSE(Clipboard::setData(Format::Bitmap, "no picture"));
    EXPECT_THAT(Clipboard::formats(), ElementsAre(Format::Bitmap, Format::Text));
    EXPECT_EQ(Clipboard::data(Format::Text).toString(), "你好");
    EXPECT_TRUE(Clipboard::data(Format::Bitmap).value<QImage>() == picture);
    Clipboard::clear();
    EXPECT_TRUE(Clipboard::formats().empty());
}

TEST(NativeProcess, PassesArgumentsUntouchedAndReportsOutputBeforeTheExit) {
    NativeProcess process;
    QString heard;
    process.on(NativeProcess::STANDARD_ERROR_DATA, &process, [&](TextEvent& event) { heard += event.text; });
    process.on(NativeProcess::EXIT, &process, [&] { heard += "|exit"; });
    EXPECT_FALSE(process.start("/no/such/program", {}));
    ASSERT_TRUE(process.start("sh", {"-c", R"(printf %s "$0" >&2; exit 3)", "$(课) *; x"}));
    ASSERT_TRUE(waitUntil([&] { return !process.running(); }));
    EXPECT_EQ(heard, "$(课) *; x|exit");
    EXPECT_EQ(process.exitCode(), 3);
}

TEST(NativeProcess, MayBeDroppedByItsOwnHandler) {
    auto process = make<NativeProcess>();
    process->on(NativeProcess::STANDARD_OUTPUT_DATA, process.get(), [&] { process.reset(); });
    ASSERT_TRUE(process->start("yes", {}));
    EXPECT_TRUE(waitUntil([&] { return !process; }));
}

}  // namespace
}  // namespace melvix::test

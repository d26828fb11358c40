/*
 * Drives file dialogs, the browser opener, the clipboard and native child processes the way the
 * program would, and checks what comes back. The dialog tests find the modal widget themselves,
 * press it, and then advance a ManualClock, because the answer is delivered on a later turn. The
 * process tests run system commands and wait in real time with waitUntil.
 */
#include <QApplication>
#include <QFileDialog>

#include "platform/io/Clipboard.h"
#include "platform/io/FileDialog.h"
#include "platform/io/Files.h"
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
    // The proposed name tries to climb two folders up. Only its last part may survive, so the
    // accepted answer is 作业.txt inside the scratch folder.
    const FileDialog save{.kind = FileDialog::Kind::Save, .folder = scratchPath(), .proposedName = "../../作业.txt"};
    for (const auto press : {&QDialog::accept, &QDialog::reject}) {
        save.show(&owner, [&](const QString& path) { answers << path; });
        // Held as a QDialog because QFileDialog makes accept() protected; the virtual call still
        // reaches its override.
        QDialog* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        (dialog->*press)();
        // The answer waits for the clock. A rejected dialog answers too, with an empty path.
        clock.advance(0);
    }
    EXPECT_THAT(answers, ElementsAre(scratchPath("作业.txt"), ""));
}

TEST(FileDialog, AsksForAFileAPhotoOrAFolder) {
    using Kind = FileDialog::Kind;
    ManualClock clock;
    Object owner;
    // canonicalFilePath() resolves symbolic links, so that the answers can be compared as text. It
    // gives an empty string for a path that does not exist, so the scratch folder must be there
    // already.
    const QString folder = QFileInfo(scratchPath()).canonicalFilePath() + "/choices";
    putFile(folder + "/作业.txt", "x");
    putFile(folder + "/照片.png", "x");
    ASSERT_TRUE(makeFolder(folder + "/课件"));

    // Without filters of its own, a dialog shows every file.
    const std::tuple<Kind, QString, QFileDialog::FileMode, QString> cases[] = {
        {Kind::Open, "作业.txt", QFileDialog::ExistingFile, "(*)"},
        {Kind::Photo, "照片.png", QFileDialog::ExistingFile, "图像 (*.jpg *.jpeg *.png *.gif)"},
        {Kind::Folder, "课件", QFileDialog::Directory, "(*)"},
    };
    for (const auto& [kind, name, mode, filter] : cases) {
        SCOPED_TRACE(name.toStdString());
        QString answer;
        FileDialog{.kind = kind, .folder = folder}.show(&owner, [&](const QString& path) { answer = path; });
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->fileMode(), mode);
        EXPECT_EQ(dialog->nameFilters().size(), 1);
        EXPECT_TRUE(dialog->nameFilters().value(0).endsWith(filter)) << dialog->nameFilters().value(0).toStdString();
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
        // Accepting must not call the handler from within accept(); the answer is still empty
        // until the clock moves.
        EXPECT_EQ(answer, "");
        clock.advance(0);
        EXPECT_EQ(answer, folder + '/' + name);
    }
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
    // Text is no bitmap. The refused call must leave the picture set before it in place, which the
    // comparison below relies on.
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
    // Both handlers append to one string, so the order of the events can be read from it.
    process.on(NativeProcess::STANDARD_ERROR_DATA, &process, [&](TextEvent& event) { heard += event.text; });
    process.on(NativeProcess::EXIT, &process, [&] { heard += "|exit"; });
    EXPECT_FALSE(process.start("/no/such/program", {}));
    // After -c and its script, sh takes the next argument as $0. Had anything on the way expanded
    // or split it, printf would not give back the same characters.
    ASSERT_TRUE(process.start("sh", {"-c", R"(printf %s "$0" >&2; exit 3)", "$(课) *; x"}));
    ASSERT_TRUE(waitUntil([&] { return !process.running(); }));
    EXPECT_EQ(heard, "$(课) *; x|exit");
    EXPECT_EQ(process.exitCode(), 3);
}

TEST(NativeProcess, MayBeDroppedByItsOwnHandler) {
    auto process = make<NativeProcess>();
    // The handler drops the reference held here while the process is still calling it. The command
    // prints without end, so it has not finished by itself first.
    process->on(NativeProcess::STANDARD_OUTPUT_DATA, process.get(), [&] { process.reset(); });
    ASSERT_TRUE(process->start("yes", {}));
    EXPECT_TRUE(waitUntil([&] { return !process; }));
}

}  // namespace
}  // namespace melvix::test

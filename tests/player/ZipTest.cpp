/*
 * Checks the archive reader and writer, and the packer that works on folders, against the system's
 * own zip, unzip and Python tools and against archives with altered bytes. Helpers turn a folder
 * or an archive into a map from name to bytes, so that a whole round trip is one comparison. The
 * fixture gathers the errors of both objects in one list and their completions in one counter.
 * Since reading an archive empties that list, the order of checks within a test matters.
 */
#include <sys/resource.h>

#include <QDirIterator>
#include <QRandomGenerator>

#include <csignal>

#include "platform/core/ByteBuffer.h"
#include "platform/io/Files.h"
#include "player/zip/CRC32.h"
#include "player/zip/VxZipArchive.h"
#include "support/ChildProcess.h"
#include "support/FakeDesktop.h"
#include "support/HttpServer.h"
#include "support/StageTest.h"

namespace melvix::test {
namespace {

using namespace player;
using Files = QMap<QString, QByteArray>;

// One file that compresses well, one without data, and one with a zero byte under a non-ASCII
// path. The explicit length 3 is needed, as the bytes would otherwise end at the leading zero.
const Files LESSON{
    {"a.txt", QByteArray("lesson ").repeated(999)}, {"empty", ""}, {"图片/美.bin", QByteArray("\0\1\2", 3)}};

/// A folder of the running test's own, so that no test meets what another left behind.
QString here(const QString& relative = {}) {
    const QString folder = scratchPath(QString("zip/") + testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir().mkpath(folder);
    return relative.isEmpty() ? folder : folder + '/' + relative;
}

/// Runs a command in the test's folder; gives its exit code and what it wrote.
std::pair<int, QString> run(const QString& command) {
    // The UTF-8 locale lets the command line tools handle the Chinese names.
    ChildProcess child("bash", {"-c", "cd " + here() + " && " + command}, {{"LC_ALL", "C.UTF-8"}});
    const int code = child.waitForExit();
    return {code, child.output()};
}

int shell(const QString& command) {
    return run(command).first;
}

void putFiles(const QString& folder, const Files& files) {
    for (const auto& [name, bytes] : files.asKeyValueRange()) putFile(here(folder + '/' + name), bytes);
}

// Keys are paths relative to the folder, so the result compares directly with the map given to
// putFiles. Empty folders leave no trace in it, and a folder that does not exist gives an empty
// map.
Files filesOf(const QString& folder) {
    Files files;
    for (QDirIterator each(here(folder), QDir::Files, QDirIterator::Subdirectories); each.hasNext();) {
        const QString path = each.next();
        files[QDir(here(folder)).relativeFilePath(path)] = fileBytes(path);
    }
    return files;
}

// Entries are added in the map's sorted order, which decides which one stands last in the
// directory. The result is dereferenced unchecked, so the files and the method must be ones that
// output() accepts.
QByteArray archiveOf(const Files& files, int method = ZipConstants::DEFLATED) {
    ZipArchive zip;
    for (const auto& [name, bytes] : files.asKeyValueRange()) zip.addFileFromBytes(name, bytes);
    return *zip.output(method);
}

/// Makes every write that would make a file larger fail, as a full disk does.
class FileSizeLimit {
public:
    // Only the soft limit is lowered; the hard one stays, so that the destructor may raise the
    // soft limit again. Both the limit and the signal handling apply to the whole process, so keep
    // the object's scope small.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &_before);
        const rlimit limit{bytes, _before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
        // By default this signal ends the process. Once ignored, the write itself fails with an
        // error the code under test can handle.
        _signal = std::signal(SIGXFSZ, SIG_IGN);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &_before);
        std::signal(SIGXFSZ, _signal);
    }

private:
    rlimit _before{};
    void (*_signal)(int) = nullptr;
};

struct Zip : testing::Test {
    Zip() {
        for (EventDispatcher* source : std::initializer_list<EventDispatcher*>{&zip, &packer}) {
            // Errors of the archive and of the packer land in the same list, so a count covers
            // both.
            source->on(ZipEvent::ERROR, &zip, [this](ZipEvent& event) { errors << event.message.toString(); });
        }
        zip.on(ZipEvent::INIT, &zip, [this] { ++completions; });
        // The packer names entries relative to this base: the file b in the folder "two" becomes
        // "two/b".
        packer.publicURL = here();
    }

    // Errors are emptied here but completions are not, so a test that counts completions over
    // several reads must reset them itself. Entries that share a name collapse into one key, the
    // later one winning; directories are left out, as filesOf() leaves them out too.
    Files read(const QByteArray& bytes) {
        zip.clear();
        errors.clear();
        zip.open(bytes);
        Files files;
        for (int index = 0; index < zip.numFiles(); ++index) {
            if (const auto entry = zip.getFileAt(index); !entry->isDirectory()) files[entry->name()] = entry->data();
        }
        return files;
    }
    // Goes through read(), so it replaces the content of zip and empties the error list; check
    // errors before calling it.
    QStringList namesIn(const QString& archive) { return read(fileBytes(here(archive))).keys(); }

    ManualClock clock;
    ZipArchive zip;
    VxZipArchive packer{[this] { ++completions; }};
    QStringList errors;
    int completions = 0;
};

TEST_F(Zip, ReadsWhatZipWrites) {
    putFiles("in", LESSON);
    // In turn: compressed, stored, written to a pipe, preceded by foreign data, and with an
    // archive comment. With a pipe, zip cannot go back to fill in sizes, so they follow the data.
    // The foreign a.txt shifts every recorded offset by its 7 * 999 = 6993 bytes. The comment case
    // must stay last, because zip.comment is checked after the loop.
    for (const char* command :
         {"zip -qr ../x.zip .", "zip -qr0 ../x.zip .", "zip -qr - . | cat > ../x.zip",
          "zip -qr ../y.zip . && cat a.txt ../y.zip > ../x.zip", "echo 注释 | zip -qrz ../x.zip ."}) {
        // Old archives are removed first, since zip would otherwise update them instead of
        // starting anew.
        ASSERT_EQ(shell(QString("rm -f ?.zip && cd in && ") + command), 0);
        EXPECT_EQ(read(fileBytes(here("x.zip"))), LESSON) << command;
        EXPECT_EQ(errors, QStringList());
    }
    EXPECT_EQ(zip.comment, "注释");

    completions = 0;
    // The four signature bytes and 18 zeros make the 22-byte end record, which alone is a valid
    // archive without entries. It must still report completion.
    read(QByteArray("PK\5\6") + QByteArray(18, 0));
    EXPECT_EQ(zip.numFiles(), 0);
    EXPECT_EQ(errors, QStringList());
    EXPECT_EQ(completions, 1);
}

TEST_F(Zip, UnzipAcceptsWhatWeWriteAlsoAfterDataWasReplaced) {
    read(archiveOf(LESSON));
    zip.getFileByName("a.txt")->setData("replaced");
    zip.getFileByName("empty")->setDate({{1979, 5, 6}, {7, 8, 9}});
    // Inserted at index 0, which is where the entry is looked for after reading back.
    zip.addFile(make<ZipFile>("美.gbk", "GBK"), 0)->setComment("注");
    for (const int method : {ZipConstants::STORED, ZipConstants::DEFLATED}) {
        putFile(here("x.zip"), *zip.output(method));
        // unzip -t checks every entry's checksum, and the -p output shows that the new data, not
        // the old, was written.
        EXPECT_EQ(shell("unzip -t x.zip && test \"$(unzip -p x.zip a.txt)\" = replaced"), 0);
    }
    zip.encoding = "GBK";
    read(fileBytes(here("x.zip")));
    EXPECT_EQ(zip.getFileAt(0)->name(), "美.gbk");
    // The format keeps the year in seven bits counted from 1980 and the seconds in steps of two.
    // So 1979 wraps to 127, read as 2107, and 9 seconds become 8.
    EXPECT_EQ(zip.getFileByName("empty")->date(), QDateTime({2107, 5, 6}, {7, 8, 8}));
    // The loop ended with DEFLATED, and deflating no data at all still takes two bytes.
    EXPECT_EQ(zip.getFileByName("empty")->compressedSize(), 2);
    // This is the well-known check value for the digits 1 to 9; offset 2 and length 9 leave out
    // the dots.
    EXPECT_EQ(CRC32::getCRC32("..123456789.", 2, 9), 0xCBF43926u);
}

TEST_F(Zip, CutDamagedAndBombArchivesAreErrors) {
    const QByteArray good = archiveOf(LESSON);
    // Wherever the archive is cut, there must be exactly one error, neither silence nor a series.
    for (qsizetype length = 1; length < good.size(); ++length) {
        read(good.first(length));
        ASSERT_EQ(errors.size(), 1) << length;
    }
    // Damaging the last directory entry leaves the two before it readable, hence the two files
    // expected below. That entry holds 3 bytes: a stated length of 2 is too short for the data, 4
    // is too long, and 0x7f in the top byte claims about 2 GB.
    const qsizetype last = good.lastIndexOf("PK\1\2");
    const std::tuple<int, QByteArray, QString> damages[] = {
        {0, "X", "Invalid central directory signature!"}, {ZipConstants::CENHOW, "\x09", "Invalid compression method!"},
        {ZipConstants::CENCRC, "X", "checksum"},          {ZipConstants::CENLEN, "\x02", "Invalid compressed data"},
        {ZipConstants::CENLEN, "\x04", "length"},         {ZipConstants::CENLEN + 3, "\x7f", "too large"},
        {ZipConstants::CENOFF + 3, "\x7f", "End of file"}};
    for (const auto& [offset, bytes, message] : damages) {
        EXPECT_EQ(read(QByteArray(good).replace(last + offset, bytes.size(), bytes)).size(), 2);
        EXPECT_TRUE(errors.value(0).contains(message)) << errors.value(0).toStdString();
    }

    // Many directory entries over the same data, each a mebibyte of zeros.
    const QByteArray one = archiveOf({{"z", QByteArray(1 << 20, 0)}});
    const qsizetype directory = one.lastIndexOf("PK\1\2"), end = one.lastIndexOf("PK\5\6");
    QByteArray bomb = one.first(directory) + one.sliced(directory, end - directory).repeated(300);
    // The end record has to describe the enlarged directory: no disk numbers, 300 entries given
    // twice, the directory's size and start, and no comment.
    ByteBuffer record;
    record.writeLittleEndian(ZipConstants::ENDSIG).writeLittleEndian(uint32_t(0));
    record.writeLittleEndian(uint16_t(300)).writeLittleEndian(uint16_t(300));
    record.writeLittleEndian(uint32_t(bomb.size() - directory)).writeLittleEndian(uint32_t(directory));
    record.writeLittleEndian(uint16_t(0));
    read(bomb + record.bytes());
    EXPECT_EQ(errors, QStringList{"The archive is too large."});
    EXPECT_LT(zip.numFiles(), 300);
    // Nothing reset the counter, so this covers every read of the test: none of the cut, damaged
    // or oversized archives reported completion.
    EXPECT_EQ(completions, 0);
}

TEST_F(Zip, WhatTheFormatCannotHoldIsRefused) {
    EXPECT_FALSE(zip.output());
    zip.addFileFromString("a", "1");
    EXPECT_FALSE(zip.output(9));
    // Together with "a" that makes 65,536 entries, one more than the format's 16-bit count can
    // hold.
    for (int count = 0; count < 65'535; ++count) zip.addFile(make<ZipFile>());
    EXPECT_FALSE(zip.output());
    EXPECT_EQ(errors.size(), 2);

    putFiles("in", LESSON);
    ASSERT_EQ(shell("cd in && zip -qP secret ../x.zip a.txt"), 0);
    // This empties the error list, so the two errors counted below belong to the encrypted archive
    // alone.
    read(fileBytes(here("x.zip")));
    EXPECT_FALSE(zip.output());
    packer.open(here("out"), fileBytes(here("x.zip")));
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(filesOf("out"), Files());
}

TEST_F(Zip, EntriesOfOneNameAreKeptAndAUrlLoadsThemForDisplay) {
    const auto first = zip.addFileFromString("a", "1"), second = zip.addFileFromString("a", "2");
    EXPECT_EQ(errors, QStringList{"File: a already exists."});
    // Lookup by name finds the later entry, while removal by name returns the earlier one and
    // leaves the name without a match.
    EXPECT_EQ(zip.getFileByName("a"), second);
    EXPECT_EQ(zip.removeFileByName("a"), first);
    EXPECT_EQ(zip.getFileByName("a"), nullptr);

    HttpServer server;
    zip.load(server.serve("x.zip", archiveOf({{"p.png", fileBytes(binPath("ui/vxui/default_bg.png"))}})));
    zip.load(server.url("missing.zip"));
    ASSERT_TRUE(clock.settle());
    double width = 0;
    zip.getAsyncDisplayObject("p.png", [&](const Ref<DisplayObject>& content) { width = content->width(); });
    zip.getAsyncDisplayObject("q.png", {});
    ASSERT_TRUE(clock.settle());
    EXPECT_EQ(width, 360);
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Zip, EachTargetHasItsOwnArchiveAndAnErrorDoesNotStopTheQueue) {
    putFiles("one", LESSON);
    putFiles("two", {{"b", "2"}});
    putFile(here("bad.daruz"), "no archive");
    // The ending .daruz is added where it is lacking, so "x" and "x.daruz" are one target and end
    // up with 3 + 1 = 4 entries. The missing folder and the target that is no archive give one
    // error each, and the jobs behind them still run.
    for (const auto& [folder, archive] :
         {std::pair("one", "x"), {"missing", "z"}, {"two", "bad"}, {"two", "y"}, {"two", "x.daruz"}}) {
        packer.add2zip(here(folder), here(archive));
    }
    packer.startload();
    EXPECT_EQ(errors.size(), 2);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(fileBytes(here("bad.daruz")), "no archive");
    EXPECT_EQ(namesIn("y.daruz"), QStringList{"two/b"});

    packer.open(here("out"), fileBytes(here("y.daruz")));
    packer.open(here("out"), fileBytes(here("x.daruz")));
    EXPECT_EQ(filesOf("out/one"), LESSON);
    EXPECT_EQ(namesIn("x.daruz").size(), 4);

    packer.deleteZip(here("x.daruz"));
    EXPECT_FALSE(fileExists(here("x.daruz")));
}

TEST_F(Zip, AJobWithoutAFolderAsksTheUser) {
    FakeDesktop desktop;
    putFiles("two", {{"b", "2"}});
    packer.publicURL = here("tw");  // a base that the folder does not lie in, though its path begins so
    packer.add2zip();
    packer.add2zip();
    packer.startload();
    packer.startload();
    EXPECT_EQ(completions, 1) << "the queue is said to be done, while its job goes on";
    // Neither job named a folder, so the dialogs must supply it. Each answer is settled before the
    // next is given, and the last one is the file to save to.
    for (const QString& answer : {QString(), here("two"), here("chosen.zip")}) {
        desktop.choose(answer);
        ASSERT_TRUE(clock.settle());
    }
    EXPECT_EQ(desktop.dialogs.back().title, "Save ZIP file");
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(namesIn("chosen.zip"), QStringList{"two/b"});
}

TEST_F(Zip, OtherToolsListThePackersNamesAsTheyAre) {
    putFiles("in", LESSON);
    // Both names have four characters, so the replacement in the local header and the directory
    // leaves all sizes and offsets valid.
    putFile(here("x.daruz"), archiveOf({{"Xold", "kept"}}).replace("Xold", "/old"));  // as earlier versions wrote
    packer.add2zip(here("in"), here("x.daruz"));
    packer.startload();
    const QStringList names{"in/a.txt", "in/empty", "in/图片/美.bin", "old"};
    EXPECT_EQ(namesIn("x.daruz"), names);
    for (const char* command : {"unzip -l x.daruz", "python3 -m zipfile -l x.daruz"}) {
        const auto [code, listing] = run(command);
        EXPECT_EQ(code, 0) << command;
        // unzip prints the name at the end of a line and Python at its start, so a space on either
        // side will do.
        for (const QString& name : names)
            EXPECT_TRUE(listing.contains(" " + name) || listing.contains(name + " ")) << listing.toStdString();
        EXPECT_FALSE(listing.contains(QRegularExpression("(^|\\s)/(in|old)", QRegularExpression::MultilineOption)))
            << listing.toStdString();
    }
    const auto [code, said] = run("mkdir out && cd out && unzip -q ../x.daruz && cat in/图片/美.bin | od -An -tx1");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(said.simplified(), "00 01 02") << said.toStdString();
}

TEST_F(Zip, NothingIsUnpackedOutsideTheTarget) {
    putFiles("outside", {{"kept", "mine"}});
    // Inside the target, door links to a folder outside and file to a file outside; writing
    // through either would change "outside".
    ASSERT_EQ(shell("mkdir out && ln -s ../outside out/door && ln -s ../outside/kept out/file"), 0);
    packer.open(here("out"), archiveOf({{"../outside/a", "x"},
                                        {"d/../../outside/b", "x"},
                                        {"..\\outside\\c", "x"},
                                        {"door/d", "x"},
                                        {"file", "x"},
                                        {"Xabs/../e", "fine"}})
                                 .replace("Xabs", "/abs"));  // as earlier versions wrote names
    EXPECT_EQ(filesOf("outside"), (Files{{"kept", "mine"}}));
    // Two paths climb out with slashes, one with backslashes, and two go through links. The sixth
    // entry loses its leading slash, resolves to "e" within the target and is written.
    EXPECT_EQ(errors.size(), 5);
    EXPECT_EQ(fileBytes(here("out/e")), "fine");
}

TEST_F(Zip, AFailedWriteLeavesTheEarlierFileWhole) {
    constexpr int LIMIT = 64 * 1024;
    // Random bytes hardly compress, so 256 KiB of them exceed the 64 KiB limit in an archive as
    // well as in a plain file.
    QByteArray noise(4 * LIMIT, 0);
    for (char& byte : noise) byte = char(QRandomGenerator::global()->bounded(256));
    putFiles("out", {{"kept", "mine"}});
    putFiles("big", {{"noise", noise}});
    putFile(here("x.daruz"), archiveOf({{"/old", "archive"}}));
    const QByteArray old = fileBytes(here("x.daruz"));
    {
        // The inputs are written before the limit applies, and the block ends it before the
        // results are checked.
        const FileSizeLimit limit(LIMIT);
        packer.open(here("out"), archiveOf({{"kept", noise}, {"new", noise}, {"small", "fine"}}));
        packer.write(here("big"), here("x.daruz"));
    }
    // The existing file keeps its content, the new one leaves no partial file, and the small one
    // after them is still written. These two failures and the archive's make three errors, yet
    // both calls report completion.
    EXPECT_EQ(filesOf("out"), (Files{{"kept", "mine"}, {"small", "fine"}}));
    EXPECT_EQ(fileBytes(here("x.daruz")), old);
    EXPECT_EQ(errors.size(), 3);
    EXPECT_EQ(completions, 2);
}

}  // namespace
}  // namespace melvix::test

/*
 * Fills a spool past its memory limit in pieces and reads it back before, across and after the
 * point where the bytes move from memory to a file.
 */
#include "platform/core/Limits.h"
#include "platform/media/play/Spool.h"
#include "support/TemporaryFolderInUse.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

TEST(Spool, OverflowsIntoAFileThatHasNoNameAndReadsAcrossTheSeam) {
    const TemporaryFolderInUse temporary;
    Spool spool;
    QByteArray bytes(limits::MAX_SPOOL_MEMORY_BYTES + 300'000, Qt::Uninitialized);
    // The second term shifts the pattern every 251 bytes, so it does not simply repeat every 256
    // and a read from a wrong offset shows.
    for (qsizetype i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 251);
    constexpr qsizetype PIECE = 64 * 1024;
    for (qsizetype at = 0; at < bytes.size(); at += PIECE)
        ASSERT_TRUE(spool.append(bytes.sliced(at).first(std::min(PIECE, bytes.size() - at))));

    EXPECT_EQ(spool.size(), bytes.size());
    EXPECT_EQ(temporary.entries(), QStringList()) << "nothing is left behind if the process dies";
    const qint64 seam = limits::MAX_SPOOL_MEMORY_BYTES;
    EXPECT_EQ(spool.read(seam - 10, 20), bytes.mid(seam - 10, 20));
    // This range lies wholly past the seam.
    EXPECT_EQ(spool.read(seam + 1000, 5000), bytes.mid(seam + 1000, 5000));
    EXPECT_EQ(spool.read(bytes.size() - 3, 100), bytes.right(3)) << "fewer at the end";
    EXPECT_EQ(spool.read(bytes.size(), 1), QByteArray());
}

}  // namespace
}  // namespace melvix::test

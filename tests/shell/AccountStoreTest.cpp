#include <QThread>

#include <random>

#include "platform/core/Json.h"
#include "platform/io/LocalStore.h"
#include "support/ChildProcess.h"
#include "support/Paths.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

constexpr int PADDING = 200'000;

QString accountNumbered(int number) {
    return QString("pupil-%1-").arg(number) + QString(PADDING, u'x');
}

/// A program that stores one account after another is killed at random moments, many times over. What it stored
/// last must each time be read back whole: the account before the one it was storing, or that one.
TEST(AccountStore, AKillWhileTheAccountIsStoredLeavesTheOldOrTheNewOne) {
    constexpr int ROUNDS = 60, MOST_WAIT_MS = 40;
    std::mt19937 dice(15);
    const LocalStore store("tavo_account");
    QString stored;
    int killedWhileStoring = 0;
    for (int round = 0; round < ROUNDS; ++round) {
        ChildProcess writer(binPath("../tests/bin/account-writer"), {QString::number(PADDING)});
        ASSERT_TRUE(writer.waitForOutput("\\d+\\n").hasMatch()) << writer.output().toStdString();
        QThread::msleep(std::uniform_int_distribution(0, MOST_WAIT_MS)(dice));
        writer.process().kill();
        ASSERT_EQ(writer.waitForExit(), -1) << "it ended by itself:\n" << writer.output().toStdString();

        const int storing = writer.output().split('\n', Qt::SkipEmptyParts).last().toInt();
        const QString old = storing > 1 ? accountNumbered(storing - 1) : stored;
        const QString now = jsonText(store.value("account"));
        ASSERT_TRUE(now == old || now == accountNumbered(storing))
            << "round " << round << ", storing " << storing << ": " << now.left(20).toStdString() << " of "
            << now.size() << " characters";
        killedWhileStoring += now == old;
        stored = now;
    }
    // Otherwise the kills came only between writes, and showed nothing.
    EXPECT_GT(killedWhileStoring, 0);
}

}  // namespace
}  // namespace melvix::test

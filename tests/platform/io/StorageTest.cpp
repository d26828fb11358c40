/*
 * Checks password storage with a keyring daemon and without one, then the key-value store and the
 * file helpers on scratch files. The fixture settles a manual clock until the store's callback has
 * run, so its asynchronous calls read as plain return values. Both password tests also search the
 * scratch folder for the password's bytes.
 */
#include <QDirIterator>

#include "platform/io/Files.h"
#include "platform/io/LocalStore.h"
#include "platform/io/ProtectedStore.h"
#include "support/KeyringDaemon.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

const QString PASSWORD = "pa55-密码-w0rd";

struct ProtectedStoreTest : testing::Test {
    Result<QString> read() {
        std::optional<Result<QString>> outcome;
        ProtectedStore::read(&owner, "password", [&](Result<QString> secret) { outcome = secret; });
        EXPECT_TRUE(clock.settle(60'000));
        // Stays empty if no callback came, and value() then throws instead of passing off a
        // default as an answer.
        return outcome.value();
    }

    bool write(const QString& secret) {
        std::optional<bool> stored;
        ProtectedStore::write(&owner, "password", secret, [&](Result<> outcome) { stored = outcome.ok(); });
        EXPECT_TRUE(clock.settle(60'000));
        return stored.value();
    }

    static void expectNoFileHoldsThePassword() {
        QDirIterator files(scratchPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) EXPECT_FALSE(fileBytes(files.next()).contains(PASSWORD.toUtf8()));
    }

    ManualClock clock;
    Object owner;
};

TEST_F(ProtectedStoreTest, APasswordRoundTripsThroughARealKeyring) {
    const KeyringDaemon keyring;
    // An absent password is a success with an empty string; "failed" would show up here if the
    // read were an error.
    EXPECT_EQ(read().valueOr("failed"), "");
    EXPECT_TRUE(write("an older one"));
    EXPECT_TRUE(write(PASSWORD));
    EXPECT_EQ(read().valueOr("failed"), PASSWORD);
    expectNoFileHoldsThePassword();

    ProtectedStore::remove(&owner, "password", {});
    EXPECT_EQ(read().valueOr("failed"), "");
}

TEST_F(ProtectedStoreTest, WithoutAKeyringNothingIsStoredAndTheCallerIsTold) {
    EXPECT_FALSE(write(PASSWORD));
    EXPECT_FALSE(read());
    expectNoFileHoldsThePassword();
}

TEST(LocalStore, KeepsValuesBetweenObjectsAndSurvivesDamage) {
    LocalStore store("account");
    EXPECT_TRUE(store.value("name").isUndefined());
    ASSERT_TRUE(store.setValues({{"name", "小明"}, {"auto", 1}}));
    ASSERT_TRUE(LocalStore("account").setValue("auto", 0));
    EXPECT_EQ(store.all(), (QJsonObject{{"name", "小明"}, {"auto", 0}}));

    // JSON cut off in the middle reads as no values, and must not block the next write.
    putFile(store.path(), "{\"name");
    EXPECT_TRUE(store.all().isEmpty());
    EXPECT_TRUE(store.setValue("name", "小红"));
}

TEST(Files, PrivateNamesStayInAFolderClosedToOthers) {
    for (const char* name : {"../../escape", "/etc/passwd", "..", ".", "", "a\\b"}) {
        ASSERT_TRUE(writeFile(privatePath(name), "x")) << name;
        // canonicalPath() is the folder around the file, so a name that climbed out or named a
        // folder would differ here.
        EXPECT_EQ(QFileInfo(privatePath(name)).canonicalPath(), QFileInfo(privateFolder()).canonicalFilePath());
    }
    EXPECT_FALSE(QFile::permissions(privateFolder()) & (QFile::ExeGroup | QFile::ExeOther));
}

TEST(Files, ReadsPartsAndReportsWhatItCannotDo) {
    const QString path = scratchPath("deep/er/file");
    ASSERT_TRUE(writeFile(path, "01234"));
    ASSERT_TRUE(appendToFile(path, "56789"));
    // Of ten bytes, two remain after offset 8; offset 10 is the end and gives an empty part, not
    // an error.
    EXPECT_EQ(*readFilePart(path, 8, 100), "89");
    EXPECT_EQ(*readFilePart(path, 10, 1), "");
    // Nine is below the file's ten bytes, so the read fails and returns no shortened content.
    EXPECT_FALSE(readFile(path, 9));
    EXPECT_FALSE(writeFile(path + "/below", "x"));
    EXPECT_TRUE(removeFile(path));
    EXPECT_FALSE(readFile(path));
}

}  // namespace
}  // namespace melvix::test

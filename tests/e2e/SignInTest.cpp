/*
 * Drives the program from its sign-in form to its tabs, with and without a keyring to remember the
 * password. awaitForm(), signIn() and awaitHome() are the steps, and they tell by the log and by
 * colours at fixed points which screen is up. A second start() within a test replaces the program,
 * which shows what has outlasted the first run.
 */
#include <QDirIterator>

#include "DesktopTest.h"
#include "support/KeyringDaemon.h"

namespace melvix::test {
namespace {

constexpr Rgb ACCENT = 0x1E7BE6, GROUND = 0xF1F1F1, WHITE = 0xFFFFFF;
constexpr QPointF ACCOUNT(450, 545), PASSWORD(450, 655), SIGN_IN(100, 790), MORE_LESSONS(568, 852);
// Logged once for a request for lessons, so tests wait for it and count it to follow the searches.
const QString SEARCHED = "toast: 正在获取，请稍后";

struct Desktop : DesktopTest {
    void awaitForm() {
        ASSERT_TRUE(logs("toast: 正在验证版本信息"));
        ASSERT_TRUE(shows({10, 790}, GROUND));
        ASSERT_TRUE(shows({375, 180}, ACCENT));
        waitForRest();
    }

    void signIn(const QString& password) {
        display.click(ACCOUNT);
        display.type("demo");
        display.click(PASSWORD);
        display.type(password);
        display.click(SIGN_IN);
    }

    void awaitHome() {
        ASSERT_TRUE(shows({30, 930}, ACCENT)) << "the first cover";
        ASSERT_TRUE(shows(MORE_LESSONS, ACCENT));
    }
};

TEST_F(Desktop, SignsInRemembersThroughAKeyringSignsOutAndEnds) {
    // Has to live through both runs, as the second one signs in with what the first one stored.
    const KeyringDaemon keyring;
    start();
    ASSERT_NO_FATAL_FAILURE(awaitForm());
    signIn("wrong");
    ASSERT_TRUE(logs("message: .*密码"));
    ASSERT_TRUE(shows({400, 684}, ACCENT)) << "the OK button";
    // Closes the message, which would otherwise lie over the form that signIn() clicks.
    display.key("Escape");
    signIn("123456");
    ASSERT_NO_FATAL_FAILURE(awaitHome());
    EXPECT_FALSE(program->output().contains("123456"));
    display.key("Escape");
    display.key("Escape");
    EXPECT_EQ(program->waitForExit(), 0) << program->output().toStdString();
    // Goes through hidden files and subfolders too, because the password must not be left readable
    // in anything the run wrote.
    for (QDirIterator files(scratchPath(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         files.hasNext();) {
        EXPECT_FALSE(fileBytes(files.next()).contains("123456")) << files.filePath().toStdString();
    }

    // No sign-in here: reaching Home shows that the account was remembered.
    start();
    ASSERT_NO_FATAL_FAILURE(awaitHome());
    openTab(4);
    ASSERT_TRUE(shows({640, 347}, ACCENT)) << "the switch";
    waitForRest();
    display.click({375, 510});
    EXPECT_TRUE(shows(SIGN_IN, ACCENT));
}

TEST_F(Desktop, AsksForThePasswordAgainWithoutAKeyring) {
    start();
    ASSERT_NO_FATAL_FAILURE(awaitForm());
    saveScreenshot("sign-in");
    signIn("123456");
    ASSERT_NO_FATAL_FAILURE(awaitHome());

    start();
    ASSERT_NO_FATAL_FAILURE(awaitForm());
    // Pressed without typing, so the request for a password proves that none was kept from the
    // first run.
    display.click(SIGN_IN);
    EXPECT_TRUE(logs("message: 请输入密码"));
}

TEST_F(Desktop, EveryTabWorksAndASearchFindsAndPages) {
    // The user is given on the command line, which skips the form.
    start({"uid=1001", "uname=李小明"});
    ASSERT_NO_FATAL_FAILURE(awaitHome());
    ASSERT_TRUE(logs(SEARCHED));
    display.click({200, 852});
    display.type("1");  // in the number of every lesson
    display.key("Return");
    ASSERT_TRUE(logs(SEARCHED));
    ASSERT_TRUE(shows({30, 100}, ACCENT));
    // Home and the search have logged the toast once each, so a third means that pulling up loaded
    // the next page. Twelve pulls are the limit, and if they don't suffice the logs() below fails.
    for (int pull = 0; pull < 12 && program->output().count(SEARCHED) < 3; ++pull) {
        display.drag({370, 1050}, {370, 150});
        waitForRest();
    }
    ASSERT_TRUE(logs(SEARCHED));
    ASSERT_TRUE(shows({2, 1130}, WHITE)) << "the mask is gone";

    openTab(1);
    ASSERT_TRUE(shows({600, 900}, GROUND));
    waitForRest();
    display.click({160, 120});
    ASSERT_TRUE(logs(SEARCHED));
    ASSERT_TRUE(shows({400, 100}, 0x1596B8)) << "the second lesson of the middle school";

    openTab(3);
    EXPECT_TRUE(shows({20, 95}, 0xE5563F)) << "the first live class";
    openTab(2);
    // The same point and colour as after the category was chosen, now seen again after a visit to
    // another tab.
    EXPECT_TRUE(shows({400, 100}, 0x1596B8)) << "the Lessons tab keeps its category";
}

}  // namespace
}  // namespace melvix::test

/*
 * Calls the client's web services on a development server with demo content, and checks the
 * records that come back. A helper turns each asynchronous call into a plain one by settling the
 * clock and handing over the final record. Changes stay on the server during a test, so later
 * calls see what earlier ones did and their order matters. An upload passes through creating the
 * task, sending its blocks and saving, after which the stored file is compared with the one sent.
 */
#include <QFile>
#include <QPainter>

#include "net/SdkTest.h"
#include "peers/TestServer.h"
#include "platform/core/Limits.h"
#include "platform/core/Numbers.h"

namespace melvix::net {
namespace {

using namespace test;

/// The client against the development server and its demo content.
struct VornTest : SdkTest {
    // Needs the running server's address, which is known because members are built before this
    // body runs.
    VornTest() { TavoSDK::setWebRoot(server.httpUrl()); }

    /// Makes one call, given its callback, and gives the record that it ends with.
    template <class Record>
    Record ask(const std::function<void(const Back<Record>&)>& call) {
        Answers<Record> answers;
        // The list converts itself into the callback that the service expects.
        call(answers);
        settle();
        // Throws when the last answer carried no record, so a failed call ends the test here. The
        // record is copied out before answers goes.
        return answers.record();
    }

    UserLoginBack login(const QString& account, const QString& password) {
        return ask<UserLoginBack>([&](auto back) { TavoSDK::user().login(account, password, back); });
    }

    /// Gives the path at which the server keeps the file.
    QString upload(const QString& path, size_t blocks) {
        // The task must exist before its blocks can be sent, and they must all have arrived before
        // save() below.
        const auto task = createTask(path);
        Answers<UploadDoBack> answers;
        TavoSDK::upload().upload(task, answers);
        EXPECT_TRUE(clock.settle(120'000));
        // Only answers with a record are counted, one for each block that went up.
        EXPECT_EQ(std::ranges::count_if(answers, [](const auto& answer) { return bool(answer.record); }), blocks);
        EXPECT_EQ(answers.record().totalPro, 100u);
        EXPECT_EQ(ask<UploadSaveBack>([&](auto back) { TavoSDK::upload().save({.tid = task->tid}, back); }).ret, 0);
        return server.contentPath("web/userpath/" + QString::number(task->tid));
    }

    TestServer server{TestServer::demoContent()};
};

TEST_F(VornTest, AccountsSignInRegisterAndKeepTheirProfile) {
    const UserLoginBack demo = login("demo", "123456");
    EXPECT_TRUE(demo.sid > 0 && demo.isStudent() && demo.nickname() == "李小明");
    // A wrong password still brings a record, with a sid of 0, and so does a name already taken
    // below.
    EXPECT_EQ(login("demo", "654321").sid, 0u);
    EXPECT_TRUE(login("closed", "123456").disabled());

    // Used twice unchanged: the first call creates the account, the second finds the name in use.
    const auto enrol = [](auto back) { TavoSDK::user().reg("new", "口令", "", back); };
    EXPECT_GT(ask<UserRegBack>(enrol).sid, 0u);
    EXPECT_EQ(ask<UserRegBack>(enrol).sid, 0u);
    const uint32_t uid = login("new", "口令").uid;
    const auto read = [&](auto back) { TavoSDK::user().getInfo(uid, back); };
    // The profile is read whole, changed in one field and sent back, so the other fields keep
    // their values.
    UserInfoData profile = ask<UserInfoData>(read);
    profile.hometown = "成都";
    ask<bool>([&](auto back) { TavoSDK::user().setInfo(profile, back); });
    EXPECT_EQ(ask<UserInfoData>(read).hometown, "成都");
    EXPECT_EQ(ask<UserLoginoutBack>([&](auto back) { TavoSDK::user().loginout(uid, back); }).ret, 0);
    EXPECT_FALSE(log.contains("Warnning"));
}

TEST_F(VornTest, OverlappingDictionaryCallsEachGetTheirOwnTable) {
    Answers<CommDicListBack> grades, replaced, subjects;
    TavoSDK::comm().getDicList(ServiceComm::DIC_SCHOOL_GRADE, grades);
    TavoSDK::comm().getDicList(ServiceComm::DIC_DISCIPLINE, replaced);
    // Replaces the receiver of the latest call only. The subjects therefore go to the new one,
    // while the earlier call for grades keeps its own.
    TavoSDK::comm().callback(subjects);
    settle();
    EXPECT_EQ(grades.record().dicList()->at(0).title, "一年级");
    EXPECT_EQ(subjects.record().dicList()->at(0).title, "语文");
    EXPECT_TRUE(replaced.empty());
}

TEST_F(VornTest, AClassIsJoinedStartedAndEnded) {
    auto& classes = TavoSDK::classroom();
    const auto join = [&](auto back) { classes.join(1001, 102, back); };
    EXPECT_EQ(ask<ClassJoinBack>(join).ret, 0);
    EXPECT_EQ(ask<ClassStuListBack>([&](auto back) { classes.getstulist(1001, back); }).list->size(), 2);
    EXPECT_EQ(ask<ClassBuyListBack>([&](auto back) { classes.getbuylist(102, back); }).list, (QJsonArray{1002, 1001}));
    EXPECT_EQ(ask<ClassInfoBack>([&](auto back) { classes.getinfo(102, back); }).showname, "一元一次方程");
    EXPECT_EQ(ask<ClassStartBack>([&](auto back) { classes.start(102, back); }).ret, 0);
    EXPECT_EQ(ask<ClassLogoBack>([&](auto back) { classes.logoOff(1001, 102, back); }).msg, "");
    EXPECT_EQ(ask<ClassEndBack>([&](auto back) { classes.end(102, back); }).ret, 0);
    // The same join that worked at the start is refused once the class has ended.
    EXPECT_NE(ask<ClassJoinBack>(join).ret, 0);

    ClassListData running;
    running.status->append(1);
    EXPECT_EQ(ask<ClassListBack>([&](auto back) { classes.getlist(running, back); }).list->size(), 1);
}

TEST_F(VornTest, MaterialsAreFoundAndChanged) {
    auto& materials = TavoSDK::list();
    EXPECT_EQ(ask<MaterialSetInfoBack>([&](auto back) { materials.setinfo({.rumid = 502, .Name = "习题"}, back); }).ret,
              0);
    EXPECT_EQ(ask<MaterialInfoBack>([&](auto back) { materials.getinfo(502, back); }).name, "习题");
    EXPECT_EQ(ask<MaterialPlayInfoBack>([&](auto back) { materials.getplayinfo(501, back); }).classid, 102);

    MaterialListData search;
    // Takes search by reference, so the second call sends the text added in between and finds one
    // material instead of two.
    const auto find = [&](auto back) { materials.getlist(search, back); };
    EXPECT_EQ(ask<MaterialListBack>(find).list->size(), 2);
    search.materialName->insert("text", "笔顺");
    EXPECT_EQ(ask<MaterialListBack>(find).list->size(), 1);
}

TEST_F(VornTest, AFileOneByteOverABlockGoesUpInTwo) {
    // One byte more than a block of 1,048,567 bytes, so the second block holds a single byte.
    QByteArray content(1'048'568, 0);
    // A block's length is no multiple of 251, so blocks stored in the wrong order or place would
    // change the content. The lone last byte is 1,048,567 % 251 = 140.
    for (qsizetype at = 0; at < content.size(); ++at) content[at] = char(at % 251);
    putFile(scratchPath("file"), content);
    EXPECT_EQ(Md5::ofBytes(fileBytes(upload(scratchPath("file"), 2))), Md5::ofBytes(content));
}

// Reads the highest resident size that Linux has recorded for this process, in bytes. It does not
// fall when memory is freed, so a difference shows growth even after the fact. An unreadable file
// gives 0, which the caller checks for.
qint64 peakMemory() {
    QFile status("/proc/self/status");
    status.open(QFile::ReadOnly);
    return QString(status.readAll()).section("VmHWM:", 1).section("kB", 0, 0).trimmed().toLongLong() * 1024;
}

TEST_F(VornTest, ALargeFileGoesUpWithoutBeingHeldWhole) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer holds on to freed memory";
#endif
    constexpr qint64 size = 200 * limits::MEBIBYTE;
    putFile(scratchPath("large"), {});
    // Lengthens an empty file to its full size without a buffer of that size, which would itself
    // raise the peak.
    ASSERT_TRUE(QFile::resize(scratchPath("large"), size));
    // SdkTest puts the flag back when the test ends.
    TavoSDK::DEBUG = false;
    const qint64 before = peakMemory();
    ASSERT_GT(before, 0);
    // 200 MiB are 209,715,200 bytes: 200 full blocks take 209,713,400 and the remaining 1,800 need
    // the 201st.
    EXPECT_EQ(QFile(upload(scratchPath("large"), 201)).size(), size);
    // Recorded before the comparison, so the figure is there for a failed run too.
    RecordProperty("grewByKiB", int((peakMemory() - before) / 1024));
    // Client and server share this process, so the limit of 100 MiB covers them both.
    EXPECT_LT(peakMemory() - before, size / 2);
}

/// Inks each stroke through its reveal rectangles, as the animator does, and expects them to leave nothing out.
void paintCharacter(QPainter& painter, const Xml& description) {
    const auto number = [](const Xml& parent, const char* name) { return toInt32(parent.child(name).text()); };
    const auto reveals = description.child("b").children("rc");
    // The n-th "rc" group belongs to the n-th stroke, so the two advance together. There must be
    // as many groups as strokes, which the caller asserts first.
    auto reveal = reveals.begin();
    for (const Xml& stroke : description.children("v")) {
        QPolygon outline;
        for (const Xml& point : stroke.descendants("p")) outline << QPoint(number(point, "x"), number(point, "y"));
        QRegion revealed;
        for (const Xml& box : (reveal++)->children("v")) {
            // QRect counts both corners as inside, while r and b lie just outside the box: l = 0
            // and r = 10 must give columns 0 to 9.
            revealed +=
                QRect(QPoint(number(box, "l"), number(box, "t")), QPoint(number(box, "r") - 1, number(box, "b") - 1));
        }
        // Whatever remains of the stroke after taking away its boxes would never be inked.
        EXPECT_TRUE(QRegion(outline).subtracted(revealed).isEmpty());
        // The grid is 300 by 300 with its corner at (80, 30), and the sheet's offsets rely on it.
        EXPECT_TRUE(QRect(80, 30, 300, 300).contains(outline.boundingRect()));
        painter.drawPolygon(outline);
    }
}

TEST_F(VornTest, EachCharacterHasItsStrokesInsideTheGrid) {
    const std::pair<QString, size_t> characters[] = {{"美", 9}, {"人", 2}, {"大", 3}, {"木", 4},
                                                     {"山", 3}, {"中", 4}, {"水", 4}, {"永", 5}};
    const auto fetch = [this](const QString& hanzi) {
        return ask<HanziBack>([&](auto back) { TavoSDK::hanzi().getHanzi({hanzi}, back); });
    };
    // Room for eight cells of 300 pixels, in two rows of four.
    QImage sheet(1200, 600, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::black);
    int place = 0;
    for (const auto& [hanzi, strokes] : characters) {
        SCOPED_TRACE(hanzi.toStdString());
        const Xml description = fetch(hanzi).xml, writing = description.child("b");
        // The four lists describe the same strokes and must agree in length before they are walked
        // side by side.
        ASSERT_THAT((std::array{description.children("v").size(), writing.child("lk").children().size(),
                                writing.child("bh").children().size(), writing.children("rc").size()}),
                    testing::Each(strokes));
        // Moves the grid's corner to the corner of its cell. Place 5 is column 1 of row 1, so the
        // shift is (220, 270) and (80, 30) lands on (300, 300).
        painter.setTransform(QTransform::fromTranslate(place % 4 * 300 - 80, place / 4 * 300 - 30));
        paintCharacter(painter, description);
        ++place;
    }
    sheet.save(outputPath("characters.png"));
    // An unknown character is answered with a record whose description is null, not with a failed
    // call.
    EXPECT_TRUE(fetch("鑫").xml.isNull());
}

}  // namespace
}  // namespace melvix::net

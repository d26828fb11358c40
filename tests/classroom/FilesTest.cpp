/*
 * Follows a shared file along its whole path: the tool button and file dialog choose it, an HTTP
 * upload stores it, a command offers it to the teacher, and a published notice brings it back as a
 * row that can be previewed or downloaded. Notices show in a pop-up for a while and stay in a
 * paged list. Local servers stand in for the cloud, so tests decide what an upload or download is
 * answered.
 */
#include <QTcpServer>
#include <QTcpSocket>

#include "ClassTest.h"
#include "classroom/control/FileSharing.h"
#include "support/HttpServer.h"

namespace melvix::test {
namespace {

using namespace classroom;

constexpr uint32_t SHARE = 215, LIST = 216;

// Adds the steps that sharing needs to a pupil already in class. Taking the floor is left to the
// test, because sharing without it is refused.
struct Files : InClass {
    void share(const QString& name, const QByteArray& bytes) {
        // The file must exist before the dialog is answered with its path.
        putFile(scratchPath(name), bytes);
        pressTool(SHARE);
        desktop.choose(scratchPath(name));
        advance(100);
    }

    QString said() {
        // Read before closing, as closing removes the message; it also clears the stage for the
        // next one.
        const QString text = message();
        app().closeMsg();
        return text;
    }

    /// Of the topmost row.
    void pressLink(int kind) {
        // Both links sit in the same child of the row, so the x within it decides: 12 hits the
        // view link, 46 the download link.
        click(find<MsgItem>()->getChildAt(2)->localToGlobal({kind == MsgItem::TYPE_VIEW ? 12.0 : 46.0, 10}));
        advance(100);
    }
};

TEST(SharedFile, ItsKindIsFoundByContainmentAndCase) {
    // The match goes by pieces of text: "png.g" is no real extension, yet it counts as kind 1 like
    // ".png", while ".s" finds nothing and gives 0.
    for (const auto& [extension, kind] :
         {std::pair(".png", 1), {"png.g", 1}, {"", 1}, {".JPG", 3}, {".jpeg", 3}, {".txt", 2}, {".s", 0}}) {
        EXPECT_EQ(TempMsgData::checkType(extension), kind) << extension;
    }
    TempMsgData notice{.data = ByteBuffer("abcd")};
    // Cloning copies the bytes from the current position on, so "abcd" read up to 1 yields "bcd".
    notice.data->setPosition(1);
    const auto copy = notice.clone();
    EXPECT_EQ(copy->id, notice.id);
    EXPECT_EQ(copy->data->bytes(), "bcd");
    // The clone shows the same id as its source but has used up a number of its own, so the next
    // new notice is two further on.
    EXPECT_EQ(TempMsgData().id, notice.id + 2);
}

TEST_F(Files, APhotoIsOfferedAcceptedPreviewedAndSaved) {
    pressTool(SHARE);
    EXPECT_EQ(said(), "请先发言!");
    takeFloor();
    const QByteArray photo = fileBytes(server.contentPath("web/live/mountain.png"));
    share("山.png", photo);
    EXPECT_EQ(said(), "上传完毕，等待审核");
    const auto offers = sent(cmd::FILE_OFFERED);
    ASSERT_EQ(offers.size(), 1u);
    // The offer names the receiver, the kind and the file name; the fourth value is the address of
    // the upload, which is published below.
    EXPECT_EQ(offers[0].first(3), (QVariantList{TEACHER, 1, "山.png"}));

    lesson.publishFile(TEACHER, 2, "生字表.txt", server.putWebFile("words.txt", "人 大 美"));
    // Published with folders in front of the name. The row and the save dialog must both show the
    // bare file name.
    lesson.publishFile(ME, 1, "../../山.png", offers[0][3].toString());
    advance(1100);
    EXPECT_TRUE(texts().contains("[图] 李小明\n山.png"));
    photograph("class-new-files");
    pressLink(MsgItem::TYPE_DOWNLOAD);
    EXPECT_EQ(desktop.dialogs.back().proposedName, "山.png");
    desktop.choose(scratchPath("saved.png"));
    advance(100);
    EXPECT_EQ(said(), "下载完毕");
    // The saved bytes equal the original, which covers upload and download together.
    EXPECT_EQ(fileBytes(scratchPath("saved.png")), photo);

    pressLink(MsgItem::TYPE_VIEW);
    ASSERT_NE(find<ViewWin>(), nullptr);
    EXPECT_EQ(find<MsgItem>()->data()->data.value().bytes(), photo);
    photograph("class-preview");
}

TEST_F(Files, ASharedFileShowsAndSavesUnderANameThatHidesNothingAndNamesNoFolder) {
    // Invisible and direction-changing characters are dropped, so U+202E can no longer make
    // "txt.exe" read as if it ended in txt. Folders are cut off, and a rest of just dots and
    // spaces becomes the general name. In the last pair the quote, both line-break characters and
    // U+2028 turn into one underscore each, four in all.
    const std::pair<QString, QString> names[] = {{QString::fromUtf16(u"作业\u202Etxt.exe"), "作业txt.exe"},
                                                 {QString::fromUtf16(u"\u200B\u2066山.png\u2069\uFEFF"), "山.png"},
                                                 {QString::fromUtf16(u"a\U000E0041b.txt"), "ab.txt"},
                                                 {"..", "共享文件"},
                                                 {"c:\\docs\\.", "共享文件"},
                                                 {" . . ", "共享文件"},
                                                 {"", "共享文件"},
                                                 {"a'\r\n\u2028b.txt", "a____b.txt"}};
    lesson.publishFile(TEACHER, 2, "../..", server.putWebFile("notes.bin", "notes"));
    advance(1100);
    pressLink(MsgItem::TYPE_DOWNLOAD);
    ASSERT_FALSE(desktop.dialogs.empty()) << said().toStdString();
    EXPECT_EQ(desktop.dialogs.back().proposedName, "共享文件");
    desktop.decline();

    for (const auto& [sent, shown] : names) lesson.publishFile(TEACHER, 2, sent, server.httpUrl("notes.bin"));
    advance(100);
    pressTool(LIST);
    const auto& list = find<MsgListWin>()->list();
    // The extra entry is the file published first, at index 0; hence the index + 1 below.
    ASSERT_EQ(list.size(), std::size(names) + 1);
    for (size_t index = 0; index < std::size(names); ++index) {
        EXPECT_EQ(list[index + 1]->fileName, names[index].second) << names[index].first.toStdString();
    }
}

TEST_F(Files, AFailedUploadSaysSoAndOffersNothing) {
    HttpServer cloud;
    takeFloor();
    // Touch and desktop word the size limit differently, so both go through the same failures.
    for (const bool touch : {true, false}) {
        app().multitouch = touch;
        // Three ways to fail: a reply that is not JSON, JSON without the path of the stored file,
        // and a server error.
        for (const HttpReply& reply : {HttpReply{"<html>"}, HttpReply{R"({"data": {}})"}, HttpReply{"", 500}}) {
            app().onlineServer = cloud.reply("up", reply);
            // Exactly 100 * 1024 bytes still gets as far as the upload; one byte more is refused
            // with the message about size.
            share("a.txt", QByteArray(102'400, 'a'));
            EXPECT_EQ(said(), "上传失败!");
        }
        share("a.txt", QByteArray(102'401, 'a'));
        EXPECT_EQ(said(), touch ? "操作失败! 请先尝试预览此文件且文件不能大于100kb!"
                                : "操作失败！分享的文本文件不能大于100kb!");
    }
    EXPECT_THAT(sent(cmd::FILE_OFFERED), IsEmpty());

    // The returned path is appended to the upload address, so up and f/b.txt make up/f/b.txt in
    // the offer.
    app().onlineServer = cloud.serve("up", R"({"data": {"slyd": "f/b.txt"}})");
    share("b.txt", "b");
    EXPECT_THAT(sent(cmd::FILE_OFFERED), ElementsAre(QVariantList{TEACHER, 2, "b.txt", cloud.url("up/f/b.txt")}));
}

TEST_F(Files, BytesAtHandArePostedUnderASafeName) {
    QTcpServer cloud;  // a web server would refuse a form without parts
    ASSERT_TRUE(cloud.listen(QHostAddress::LocalHost));
    app().onlineServer = QString("http://127.0.0.1:%1/up").arg(cloud.serverPort());
    controller()->files()->uploadFileByloader("the bytes", ".txt", "../a'\r\nb.txt");
    ASSERT_TRUE(waitUntil([&] { return cloud.hasPendingConnections(); }));
    QTcpSocket* socket = cloud.nextPendingConnection();
    // The request may arrive in pieces, so it is collected until the file's bytes close it.
    QByteArray request;
    ASSERT_TRUE(waitUntil([&] { return (request += socket->readAll()).endsWith("\r\n\r\nthe bytes"); }));
    EXPECT_TRUE(request.startsWith("POST /up?uid=1001 "));
    // The name stands between single quotes in a header line. An unchanged quote would end it
    // early and a line break would start a new header, so these three characters become
    // underscores, and the folder is gone.
    EXPECT_TRUE(request.contains(" form-data;name='Filedata';filename='a___b.txt'\r\n"));

    // The length given must match the body, which is 21 bytes long.
    socket->write(
        "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: 21\r\n\r\n"
        R"({"data":{"slyd":"b"}})");
    advance(100);
    EXPECT_EQ(said(), "上传完毕，等待审核");
}

TEST_F(Files, TheListKeepsOnlyTheNewestFilesThatAFloodShares) {
    const size_t shared = peer_limits::MAX_SHARED_FILES + 5;
    for (size_t index = 1; index <= shared; ++index)
        push(cmd::FILE_PUBLISHED, {1, 0, TEACHER, 1, 1, QString("第%1课练习").arg(index), "", false});
    pressTool(LIST);
    const auto& list = find<MsgListWin>()->list();
    ASSERT_EQ(list.size(), peer_limits::MAX_SHARED_FILES);
    // Five more than the limit arrive, so files 1 to 5 drop out and the sixth leads the list.
    EXPECT_EQ(list.front()->fileName, "第6课练习");
    EXPECT_EQ(list.back()->fileName, QString("第%1课练习").arg(shared));
}

TEST_F(Files, TheListPagesAndThePopUpKeepsSevenForAWhile) {
    for (int index = 1; index <= 13; ++index) {
        push(cmd::FILE_PUBLISHED,
             {1, 0, index % 2 ? TEACHER : 77, 1, 1 + index % 3, QString("第%1课练习").arg(index), "", 1});
    }
    // Differs from the others in its fourth value, 0 instead of 1, and must appear neither in the
    // pop-up nor in the list.
    push(cmd::FILE_PUBLISHED, {1, 0, ME, 0, 1, "refused", "", true});
    clock.advance(16'100);
    EXPECT_EQ(all<MsgItem>().size(), 7u);
    // Of 13 files the pop-up keeps the last seven, 7 to 13, oldest first.
    EXPECT_EQ(all<MsgItem>()[0]->data()->fileName, "第7课练习");
    EXPECT_EQ(find<TempMsgWin>()->timeText->text(), "5 秒");
    EXPECT_EQ(find<TempMsgWin>()->timeText->textColor(), RED);
    // A click starts the countdown afresh: 5 seconds were left, yet the pop-up is still there 20
    // seconds later and goes within the next two.
    click(*find<TempMsgWin>());
    clock.advance(20'000);
    EXPECT_NE(find<TempMsgWin>(), nullptr);
    clock.advance(2000);
    EXPECT_EQ(find<TempMsgWin>(), nullptr);

    pressTool(LIST);
    const auto list = find<MsgListWin>();
    EXPECT_TRUE(QRectF(0, 0, 750, 1250).contains(list->getChildByName("card")->getBounds(nullptr)));
    EXPECT_EQ(all<MsgItem>().size(), 12u);
    // The second file came from 77, who is not known here yet. The roster below supplies the name,
    // and the open list must take it over.
    EXPECT_EQ(list->list()[1]->nickName, "未知");
    photograph("class-files");
    push(cmd::ROSTER, {1, QVariantList{QVariant(QVariantMap{{"uid", 77}, {"nickName", "小刚"}})}});
    EXPECT_EQ(list->list()[1]->nickName, "小刚");
    click(*list->rightBtn);
    // The 13 files fill one page of 12 and leave one. The second click finds no further page and
    // stays on the last.
    click(*list->rightBtn);
    EXPECT_EQ(all<MsgItem>().size(), 1u);
    click(*list->leftBtn);
    list->deleteMsg(list->list()[0]->id);
    // Deleting one leaves 12, which fit on a single page, so the button for the next page is taken
    // off.
    EXPECT_EQ(list->rightBtn->parent(), nullptr);
}

TEST_F(Files, ThePreviewFitsZoomsCachesAndRefuses) {
    HttpServer cloud;
    const auto window = make<ViewWin>();
    window->setPos(controller().get(), 100, 100);
    const auto show = [&](const Ref<TempMsgData>& notice) {
        window->show(notice);
        advance(100);
    };
    const auto notice = [](int type, const QString& path) {
        return make<TempMsgData>(TempMsgData{.type = type, .path = path});
    };
    const auto green = [&] { return countPixels(snapshot(), GREEN, {}, 8); };

    QImage tall(434, 620, QImage::Format_RGB32);
    tall.fill(GREEN);
    tall.save(scratchPath("tall.png"));
    const auto picture = notice(1, cloud.serve("tall.png", fileBytes(scratchPath("tall.png"))));
    show(picture);
    // The picture of 434 by 620 is shown at half size to fit, 217 by 310.
    EXPECT_NEAR(green(), 217 * 310, 700);
    for (int press = 0; press < 6; ++press) click(*window->unscaleBtn);
    // Six presses bring it down to half the fitted width and height, a quarter of the area.
    EXPECT_NEAR(green(), 217 * 310 / 4, 700);
    // Showing the picture again restores the fitted size. The drag of 155 then pushes half of its
    // 310 out of view.
    show(picture);
    drag(at(325, 288), at(325, 443));
    EXPECT_NEAR(green(), 217 * 155, 700) << "cut off at the area's edge";
    // Shown twice but fetched once: the second time uses the bytes already held.
    EXPECT_EQ(cloud.count("tall.png"), 1);

    // A new notice without bytes, so its picture has to be fetched. The text is shown before that
    // can finish, and the late picture must not cover it.
    const auto overtaken = notice(1, picture->path);
    window->show(overtaken);
    show(notice(2, cloud.serve("a.txt", "床前明月光")));
    EXPECT_TRUE(texts().contains("床前明月光"));
    EXPECT_EQ(green(), 0);

    for (const QString& path : {cloud.url("missing"), cloud.url("a.txt"), "file://" + scratchPath("tall.png")}) {
        // Cleared each time, so that the failure text of one round cannot satisfy the next.
        window->barbg->setText("");
        show(notice(1, path));
        EXPECT_TRUE(texts().contains("加载失败")) << path.toStdString();
    }
}

}  // namespace

}  // namespace melvix::test

/*
 * Sends a pupil's file to the web server first and then offers the stored address to the teacher
 * over the class connection. The three ways in, a picked path, a photo report and bytes at hand,
 * meet in `uploaded`, which reads the server's reply and sends the offer. Accepted files come back
 * through `filePublished` into the list and, if flagged, the pop-up, whose rows both lead to
 * `linkBack` for preview or download. Names that arrive from the class go through `baseName`
 * before they are shown or proposed for saving.
 */
#include "classroom/control/FileSharing.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "classroom/Channel.h"
#include "platform/core/Json.h"
#include "platform/core/Numbers.h"
#include "platform/io/Fetch.h"
#include "platform/io/FileDialog.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"

namespace melvix::classroom {
namespace {

const QString DESKTOP_FILES = "*.jpg;*.png;*.txt";
const QString DOWNLOAD_FAILED = "下载失败!";
constexpr int SHIFT_LEFT = 20;
constexpr int LIST_LIFT = 70;
constexpr int PREVIEW_LIFT = 50;

void tell(const QString& text) {
    application().msg(text);
}

void tellUploadProgress(qint64 sent, qint64 total) {
    // An unknown total arrives as 0 or less and is skipped, which also avoids dividing by zero.
    // The division is in whole numbers: 1 of 3 bytes shows 33.
    if (total > 0) tell("正在上传 " + QString::number(100 * sent / total) + '%');
}

void tellDownloadProgress(qint64 loaded, qint64 total) {
    if (total > 0) tell("正在下载 " + numberText(100.0 * double(loaded) / double(total)) + '%');
}

/// Without folders, and without what could end a header or its quotes.
/// A shared file's name as the pupil sees it and saves it: without folders, without the characters that show nothing
/// (a right-to-left override would show "txt.exe" as "exe.txt"), with controls and quotes made plain, and never a
/// name that names a folder.
QString baseName(const QString& name) {
    // The greedy pattern runs to the last slash or backslash, so "a/b\c.txt" leaves "c.txt".
    // `[\s\S]` lets it pass line breaks, which a plain dot would stop at.
    static const QRegularExpression folders(R"([\s\S]*[/\\])"), onlyDots(R"(^[.\s]*$)");
    constexpr int longest = 255;
    QString shown;
    // Going by whole code points keeps a surrogate pair together, so its category is that of the
    // real character.
    for (const char32_t character : QString(name).remove(folders).toUcs4()) {
        switch (QChar::category(character)) {
            case QChar::Other_Format: break;
            case QChar::Other_Control:
            case QChar::Separator_Line:
            case QChar::Separator_Paragraph: shown += u'_'; break;
            default:
                shown += character == u'\'' || character == u'"' ? QString(u'_') : QString::fromUcs4(&character, 1);
        }
    }
    // Cutting from the left keeps the end of a long name, and with it the extension.
    shown = shown.trimmed().right(longest);
    // An empty name, "." and ".." match here and get the fallback name.
    return onlyDots.match(shown).hasMatch() ? "共享文件" : shown;
}

}  // namespace

FileSharing::FileSharing(Container& parent, QSizeF room, Ref<shell::OnlineData> onlineData)
    : _onlineData(std::move(onlineData)) {
    const auto pressed = [this](MsgItem& row, int kind) { linkBack(row, kind); };
    _popUp = make<TempMsgWin>(guard(pressed));
    _list = make<MsgListWin>(guard(pressed));

    const auto place = [&](FileWindow& window, int lift) {
        // A window sits left of and above the middle: in a room 1000 wide, one 400 wide starts at
        // 300 - 20 = 280.
        window.setPos(&parent, panelkit_core::halved(room.width() - window.width()) - SHIFT_LEFT,
                      panelkit_core::halved(room.height() - window.height()) - lift);
    };
    place(*_popUp, LIST_LIFT);
    place(*_list, LIST_LIFT);
    place(*_preview, PREVIEW_LIFT);
}

QString FileSharing::uploadAddress() const {
    return application().onlineServer + "?uid=" + QString::number(myUid());
}

void FileSharing::uploadfile() {
    if (_onlineData->permission < shell::OnlineData::TALKING) return tell("请先发言!");
    // On touch devices the application does the picking and uploading and reports to
    // `photoReported`; elsewhere the dialog gives a path that is uploaded here.
    if (application().multitouch) return application().openFile({this, &FileSharing::photoReported});
    FileDialog{.filters = {{DESKTOP_FILES, DESKTOP_FILES}}}.show(this, [this](const QString& path) {
        if (!path.isEmpty()) uploadChosen(path);
    });
}

void FileSharing::uploadChosen(const QString& path) {
    // A file whose size cannot be read counts as 0 and is refused together with an empty one.
    const qint64 size = fileSize(path).valueOr(0);
    if (size == 0) return tell("操作失败！错误的文件");
    // The limit itself passes: 102400 bytes are sent, 102401 are refused.
    if (size > LARGEST_FILE) return tell("操作失败！分享的文本文件不能大于100kb!");

    const auto done = [this, file = QFileInfo(path)](const Result<QByteArray>& reply) {
        // `suffix` gives what follows the last dot, without it, so "a.tar.gz" becomes ".gz". A
        // name without a suffix gives an empty extension and not a lone dot.
        uploaded(reply, file.suffix().isEmpty() ? QString() : '.' + file.suffix(), file.fileName());
    };
    Fetch::start(this, uploadAddress(), done, {.onProgress = tellUploadProgress, .upload = Upload{path}});
}

void FileSharing::photoReported(const shell::PhotoReport& report) {
    // A report carries progress, or a reply, or neither; the last is a failure before anything was
    // sent back.
    if (report.progress) return tellUploadProgress(report.progress->bytesSent, report.progress->bytesTotal);
    if (!report.reply) return tell("操作失败! 请先尝试预览此文件且文件不能大于100kb!");
    const Result<QString>& text = *report.reply;
    uploaded(text ? Result<QByteArray>(text->toUtf8()) : text.failure(), report.info->type, report.info->fileName);
}

void FileSharing::uploadFileByloader(const std::optional<QByteArray>& bytes, const QString& extension,
                                     const QString& name) {
    // Missing bytes mean that the file could not be opened, which is told apart from a file that
    // is too large.
    if (!bytes) return tell("打开文件失败，请先尝试预览此文件!");
    if (bytes->size() > LARGEST_FILE) return tell("操作失败！分享的文件不能大于100kb!");

    const RawPost post{
        *bytes,
        {{"Content-Type", "multipart/form-data"},
         {"Content-Disposition", " form-data;name='Filedata';filename='" + baseName(name).toUtf8() + "'"}}};
    const auto done = [=, this](const Result<QByteArray>& reply) { uploaded(reply, extension, baseName(name)); };
    Fetch::start(this, uploadAddress(), done, {.onProgress = tellUploadProgress, .post = post});
}

void FileSharing::uploaded(const Result<QByteArray>& reply, const QString& extension, const QString& name) {
    // A failed request, a reply that is not JSON and a reply without the field all end as an empty
    // `stored`, so one test covers them.
    const QJsonValue json = parseJson(reply.valueOr({})).valueOr({});
    const QString stored = json["data"]["slyd"].toString();
    if (stored.isEmpty()) return tell("上传失败!");
    tell("上传完毕，等待审核");
    // The upload alone tells the teacher nothing; this command makes the offer, with the file's
    // type, name and full address.
    send(cmd::FILE_OFFERED, _onlineData->teacherID, TempMsgData::checkType(extension), name,
         QString(application().onlineServer + '/' + stored));
}

void FileSharing::filePublished(const CommandData& data) {
    // A third field of 0 or less means that there is nothing to show.
    if (data.whole(3) <= 0) return;
    const auto file = make<TempMsgData>();
    file->uid = data.id(2);
    const auto uploader = _onlineData->getStu(file->uid);
    // The uploader may not be in the roster yet; `renameUploaders` replaces this name once the
    // roster has come.
    file->nickName = uploader ? uploader->uname : "未知";
    file->type = data.whole(4);
    file->fileName = baseName(data.text(5));
    file->path = data.text(6);
    // Both windows are given the same record, so a new name set through the list reaches the
    // pop-up's record too.
    if (data.flag(7)) _popUp->addMsg(file);
    _list->addMsg(file);
}

void FileSharing::toggleList() {
    _list->parent() ? _list->removeMe() : _list->addChildMe();
}

void FileSharing::renameUploaders() {
    for (const auto& file : _list->list()) {
        // An uploader who is not in the roster keeps the name that the file already has.
        if (const auto uploader = _onlineData->getStu(file->uid)) file->nickName = uploader->uname;
    }
}

void FileSharing::linkBack(const MsgItem& row, int kind) {
    kind == MsgItem::TYPE_VIEW ? _preview->show(row.data()) : downLoad(*row.data());
}

void FileSharing::downLoad(const TempMsgData& file) {
    // The address comes with the message, so anything but a web address is refused before the
    // dialog opens.
    if (!isWebUrl(file.path)) return tell(DOWNLOAD_FAILED);
    const FileDialog dialog{.kind = FileDialog::Kind::Save, .proposedName = file.fileName};
    // The address is copied because the dialog answers later, when `file` may be gone.
    dialog.show(this, [this, url = file.path](const QString& path) {
        if (path.isEmpty()) return;
        const auto done = [](const Result<>& saved) { tell(saved ? "下载完毕" : DOWNLOAD_FAILED); };
        Fetch::download(this, url, path, done, {.onProgress = tellDownloadProgress});
    });
}

}  // namespace melvix::classroom

#pragma once

#include "classroom/CommandData.h"
#include "classroom/files/MsgListWin.h"
#include "classroom/files/TempMsgWin.h"
#include "classroom/files/ViewWin.h"
#include "shell/facade/PhotoUpload.h"
#include "shell/records/OnlineData.h"

namespace melvix::classroom {

/// Offers the pupil's files to the teacher, and shows those that the teacher has accepted from anyone.
class FileSharing : public Object {
public:
    static constexpr qint64 LARGEST_FILE = 100 * 1024;

    /// The windows open in `parent`, around the middle of `room`.
    FileSharing(Container& parent, QSizeF room, Ref<shell::OnlineData> onlineData);

    /// Lets the pupil pick a file, if he has the floor.
    void uploadfile();
    /// Offers bytes that are at hand; `extension` has its dot.
    void uploadFileByloader(const std::optional<QByteArray>& bytes, const QString& extension, const QString& name);

    void filePublished(const CommandData& data);
    void toggleList();
    /// Gives the listed files the names of the roster.
    void renameUploaders();

private:
    QString uploadAddress() const;
    void uploadChosen(const QString& path);
    void photoReported(const shell::PhotoReport& report);
    void uploaded(const Result<QByteArray>& reply, const QString& extension, const QString& name);
    void linkBack(const MsgItem& row, int kind);
    void downLoad(const TempMsgData& file);

    Ref<shell::OnlineData> _onlineData;
    Ref<TempMsgWin> _popUp;
    Ref<MsgListWin> _list;
    Ref<ViewWin> _preview = make<ViewWin>();
};

}  // namespace melvix::classroom

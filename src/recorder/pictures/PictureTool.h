#pragma once

#include "platform/io/FileDialog.h"
#include "platform/movie/ContentLoader.h"
#include "recorder/boards/Surfaces.h"
#include "recorder/pictures/ImgEditor.h"

namespace melvix::recorder {

/// Pictures and animations from files. A record is stamped when the file is asked for, and joins the list once that has
/// loaded; a file that cannot be shown is reported. Paths count from the application's folder.
class PictureTool : public Object {
public:
    PictureTool(Recording& recording, Surfaces& surfaces, RecorderFields& fields)
        : _recording(recording), _surfaces(surfaces), _fields(fields) {}

    // Each does nothing outside its work mode, or without a clock.
    void choosePicture(const QString& folder);
    void openPicture(const QString& path);
    void chooseAnimation();

    void pressForPicture(QPointF stagePoint) const;
    void pressForAnimation(QPointF stagePoint);

private:
    /// Null when the tool of `code` cannot be used.
    Ref<MouseAction> prepare(uint32_t code);
    void choose(const Ref<MouseAction>& record, const FileFilter& filter, const QString& folder);
    void load(const Ref<MouseAction>& record, const QString& path);
    void showTouchPicture(const Ref<MouseAction>& record, const Ref<DisplayObject>& picture, bool moving);
    void showDesktopPicture(const Ref<MouseAction>& record, const Ref<ContentLoader>& loader, const QByteArray& bytes);
    void showAnimation(const Ref<MouseAction>& record, const Ref<ContentLoader>& loader);
    void placeEditor(const Ref<ImgEditor>& editor, const Ref<MouseAction>& record);
    void makeCurrent(const Ref<ImgEditor>& editor);
    Ref<ImgEditor> editorAt(QPointF stagePoint) const;
    Ref<MouseAction> pendingRecord() const;

    Recording& _recording;
    Surfaces& _surfaces;
    RecorderFields& _fields;
    std::vector<Ref<ContentLoader>> _loading;
    /// Where the picture asked for last goes.
    int _lastMousex = 0;
    int _lastMousey = 0;
    std::weak_ptr<ImgEditor> _nowEditDisplayer;
};

}  // namespace melvix::recorder

#pragma once

#include "classroom/dialogs/ButtonLabels.h"
#include "classroom/files/FileWindow.h"
#include "classroom/files/TempMsgData.h"
#include "panelkit_old/VxMirrorBox.h"
#include "panelkit_old/VxText.h"

namespace melvix::platform {
class ContentLoader;
}

namespace melvix::classroom {

/// Previews a shared picture or text, which can be zoomed and dragged. The file is fetched once, and kept in its
/// notice.
class ViewWin : public FileWindow {
public:
    static constexpr int TYPE_IMAGE = TempMsgData::TYPE_IMAGE;
    static constexpr int TYPE_TEXT = TempMsgData::TYPE_TEXT;

    ViewWin() : FileWindow(450, 350) {}

    /// Opens the window. What was still on its way for another notice is given up.
    void show(Ref<TempMsgData> msg);
    /// A fetch goes on.
    void onClose() { removeMe(); }
    void onScale() { zoomTo(_tenths + 1); }
    void unScale() { zoomTo(_tenths - 1); }
    void dispose() override;

    Ref<panelkit_old::VxMirrorBox> content;
    Ref<panelkit_old::VxButton> scaleBtn;
    Ref<panelkit_old::VxButton> unscaleBtn;
    Ref<panelkit_old::VxText> bar;
    Ref<panelkit_old::VxText> barbg;
    Ref<panelkit_old::VxText> viewText;

protected:
    void created() override;

private:
    static constexpr int UNZOOMED = 10;

    void built();
    void startDragging();
    void reset();
    void load();
    void display(const QByteArray& bytes);
    void displayPicture();
    void centre(const Ref<DisplayObject>& object);
    void showProgress(const QString& info, qint64 received = 0, qint64 total = 0);
    void zoomTo(int tenths);

    Ref<TempMsgData> _msg;
    const Ref<Sprite> _viewed = make<Sprite>();
    Ref<ContentLoader> _decoder;
    int _tenths = UNZOOMED;
    bool _loaded = false;
    Object _loading;
    Object _dragging;
};

}  // namespace melvix::classroom

#pragma once

#include "recorder/pictures/PictureHolder.h"
#include "recorder/transform/TransformTool.h"

namespace melvix::recorder {

/// A picture or animation with handles. They show from when it comes onto the stage until a release elsewhere that
/// ends no transform, and never again.
class ImgEditor : public PictureHolder {
public:
    ImgEditor();

    TransformTool& tool() const { return *_tool; }
    /// As `TransformTool::bounds`.
    void setBounds(const QRectF& bounds) { _tool->bounds = bounds; }
    /// By how much the displayer is smaller than the file that the record names.
    void setReduction(double factor);
    /// For an animation, which replays at its own size and upright: the handles move it, and the record keeps where.
    void movesOnly();
    /// Ignored without a displayer, and once the editing has ended.
    void setAction(Ref<MouseAction> action);
    void updata();
    void stopEdit();

private:
    void startEdit();
    void judgeRelease(const MouseEvent& event);
    void releaseTool();

    const Ref<TransformTool> _tool;
    Object _editing;
    double _reduction = 1;
    bool _locked = false;
    bool _movesOnly = false;
    bool _transforming = false;
};

}  // namespace melvix::recorder

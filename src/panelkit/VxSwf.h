#pragma once

#include <QJsonArray>

#include "panelkit/VxComponent.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit {

/// Loops through the frames of a sheet, which stand in one row, as a JSON description directs. It sends COMPLETE when a
/// sheet has been taken and CHANGE after each draw. Its logical size stays 0 by 0. It plays until it is released.
class VxSwf : public VxComponent {
public:
    /// Loads `src`.json and then `src`.png. What is playing goes on until both are there.
    void setSrc(const QString& src);
    /// Takes a sheet for the description that it has.
    void setSwf(const Bitmap& sheet) { takeSheet(sheet.bitmapData()); }
    /// Starts from the first frame. False, and nothing shows, when the description is of no use.
    bool setupResAndJson(const Ref<BitmapData>& res, const QString& jsonData);
    void setZoom(double zoom);
    int currentFrame() const { return _index; }

    void setEditorMode() override;
    QString className() const override { return "VxSwf"; }
    panelkit_core::WrittenElement describe() override;

protected:
    void draw() override;

private:
    struct Description {
        QSize frameSize;
        int frameCount = 0;
        int frameMs = 0;
        std::optional<QJsonArray> uv;  ///< the size of each frame
    };

    void loadSheet();
    void takeSheet(const Ref<BitmapData>& sheet);
    void step();
    void showFrame(int index);

    QString _src;
    double _zoom = 1;
    Ref<BitmapData> _sheet;
    std::optional<QString> _json;
    Description _description;
    const Ref<Bitmap> _picture = make<Bitmap>();
    Ref<Shape> _dragHandle;
    qint64 _cycleStart = 0;
    int _index = 0;
};

}  // namespace melvix::panelkit

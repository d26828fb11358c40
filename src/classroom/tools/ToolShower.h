#pragma once

#include "classroom/tools/Ink.h"
#include "classroom/tools/ToolCodes.h"
#include "platform/display/Sprite.h"

namespace melvix::platform {
class BitmapData;
class ContentLoader;
class Video;
}  // namespace melvix::platform

namespace melvix::lesson {
class MyVideo;
class VxStepText;
}  // namespace melvix::lesson

namespace melvix::classroom {

class CameraVideo;
class HanziWriter;
class PointPacer;

/// Draws one action of one member of the class, in the coordinates of the layer that it is added to. Each object
/// serves one `draw...` that begins something; those that continue it are ignored by an object of another kind.
class ToolShower : public Sprite {
public:
    /// `shower` is the cursor of a pointer or eraser, which shows in `showerContent` while that runs.
    explicit ToolShower(Ref<DisplayObject> shower = nullptr, Ref<Container> showerContent = nullptr);
    ~ToolShower() override;

    const Ref<DisplayObject>& shower() const { return _shower; }
    void setShower(Ref<DisplayObject> shower) { _shower = std::move(shower); }

    // Gestures. `fps` is the milliseconds between two points. The last point disposes the object; its ink stays.
    void drawrLineBegin(const Pen& pen, int fps, QPointF start);
    /// Turns all that lies on `target` into one picture of `size`, from which it then rubs out squares.
    void drawBancaBegin(Container& target, QSize size, int fps, QPointF start);
    void drawJiaoganBegin(int fps, QPointF start);
    void drawLine(const PointList& points);
    void drawBanca(const PointList& points) { drawLine(points); }
    void drawJiaogan(const PointList& points) { drawLine(points); }
    /// Shows the points that wait at once.
    void catchUp();
    /// Whether it is a gesture whose last point has yet to arrive.
    bool awaitsPoints() const;
    /// No further points come: those that wait are drawn at their pace, and then the gesture ends.
    void endPoints();
    /// Whether it only shows ink that no longer changes, so that its pixels may stand for it.
    bool isSettled() const;
    /// Shows at once what it would still show at its pace: the rest of a text that types itself out, or of a gesture
    /// whose last point has come.
    void finish();
    /// Whether it rubs out a picture of its layer.
    bool erases() const { return _tempBD && awaitsPoints(); }

    void drawBancaClean(Container& target, QSize size);

    void drawStaticline(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_LINE, pen, from, to); }
    void drawStaticCutline(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_CLINE, pen, from, to); }
    void drawArrow(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_ALINE, pen, from, to); }
    void drawWLine(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_WLINE, pen, from, to); }
    void drawDLine(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_DLINE, pen, from, to); }
    void drawRect(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_RECT, pen, from, to); }
    void drawEllipse(const Pen& pen, QPointF from, QPointF to) { figure(ToolCodes::TOOL_CIRCLE, pen, from, to); }

    /// Wraps at the x of `maxWidth`, unless it begins beyond that. With `isStep` it types itself out.
    void drawText(const QString& text, Rgb fontColor, int fontSize, QPointF place, double maxWidth, bool isStep = true);

    /// A picture from the web, centred on `place`. The object takes `sign` as its name.
    void drawMC(const QString& url, const QString& sign, QPointF place, QPointF scale);
    void drawMCValue(QPointF place, QPointF scale, double rotation);
    /// Whether it shows a picture, which later commands may move by its name.
    bool holdsPicture() const { return _holder != nullptr; }

    /// Plays `vname` from the media server at `vpath`, or from the web when that is empty. The object takes
    /// `videoName` as its name.
    void drawVideo(int vid, const QString& vname, const QString& vpath, QSize size, QPointF place);
    /// Closes the video and its connection; it shows nothing after. A video that cannot play ends so by itself.
    void endVideo();
    /// Whether it plays a video, or waits for one to play.
    bool holdsVideo() const { return _clip != nullptr; }
    /// `type` is one of the `TOOL_VIDEO_` codes.
    void drawVideoValue(int type, const QString& cont = {});
    static QString videoName(int vid) { return "video_" + QString::number(vid); }

    void drawCamera(const Ref<Video>& surface, QPointF place);
    const Ref<CameraVideo>& video() const { return _camera; }

    /// `borderColor` is that of the grid; -1 for none.
    void drawHanzi(const QString& hanzi, QPointF place, int borderColor, const QString& soundPath,
                   const QString& soundType);
    /// `type` is a `HanziCommand`.
    void drawHanziValue(int type, int step, bool isTeacher = true);

    /// Ends whatever runs or loads. Ink, camera and character stay.
    void dispose();
    void removeMe();

    int type = 0;        ///< the group of a stroke
    bool isOwn = false;  ///< drawn here, not received

private:
    void figure(int tool, const Pen& pen, QPointF from, QPointF to);
    void pace(int fps, std::function<void(QPointF)> visit);
    void showCursor(QPointF place);
    HanziWriter& hanzi();
    bool awaitsPicture() const;

    Ref<DisplayObject> _shower;
    Ref<Container> _showerContent;
    Ref<PointPacer> _pacer;
    Ref<ContentLoader> _loader;
    Ref<Sprite> _holder;
    Ref<lesson::MyVideo> _clip;
    Ref<CameraVideo> _camera;
    Ref<HanziWriter> _hanzi;
    Ref<lesson::VxStepText> _typing;  ///< while it types itself out
    /// The eraser's picture of its layer, and the square that it rubs out of it.
    Ref<BitmapData> _tempBD;
    QRect _tempRect;
};

}  // namespace melvix::classroom

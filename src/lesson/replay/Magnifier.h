#pragma once

#include "lesson/replay/Board.h"

namespace melvix::lesson {

/// An enlarged still of a part of the stage, in the middle of the board. There is one at most, on whichever page.
class Magnifier {
public:
    using Arriving = std::function<bool(const DisplayObject&)>;

    explicit Magnifier(Board& board) : _board(board) {}

    void showMagnifier(const MouseAction& action);
    /// The same in a seek, where some of what lies under it may still be `arriving`: the rest is taken at once, as it
    /// is now, and each of those is put in its place in the still when `takeStill` finds that it has arrived. The tick
    /// took it at `at` milliseconds.
    void showMagnifierLater(const MouseAction& action, double at, const Arriving& arriving);
    void takeStill(const Arriving& arriving);
    void closeMagnifier();
    bool shown() const { return bool(_still); }
    /// Whether `drawing` is the still while it waits for what lies under it.
    bool waitsAt(const DisplayObject& drawing) const {
        return (!_layers.empty() && &drawing == _still.get()) ||
               std::ranges::any_of(_flattened, [&](const Unfinished& still) { return still.still.get() == &drawing; });
    }
    /// A flatten has taken the still while it waits: closing it then leaves it to be finished, as the flatten would
    /// have drawn it.
    void flattened(const Container& page) {
        _flattenedWaiting = _still && !_layers.empty() && _still->parent() == &page;
    }
    /// Closes it, and forgets what was still to be finished.
    void reset();
    /// Whether the still waits for `drawing` to arrive, and since when, in milliseconds of the lesson.
    bool waitsFor(const DisplayObject& drawing) const {
        return std::ranges::any_of(_layers, [&](const Layer& layer) { return layer.drawing.get() == &drawing; });
    }
    double takenAt() const { return _takenAt; }
    /// When the earliest still that waits for `drawing`, open or closed, was taken; none when none waits for it.
    std::optional<double> stillWaitingFor(const DisplayObject& drawing) const;
    /// Puts `standIn`, which lies where `drawing` lay in its parent, in its place in each still that waits for it.
    void replace(const DisplayObject& drawing, const Ref<DisplayObject>& standIn);

private:
    /// What lies under the part between two drawings that are still to arrive, or the drawing itself.
    struct Layer {
        Ref<BitmapData> pixels;
        Ref<DisplayObject> drawing;
        QTransform fromParent;  ///< to the pixels, from where its parent was
        /// A clip stands where the lesson's controls put it, which may move or size it before it arrives.
        std::optional<std::pair<QTransform, QSizeF>> clipPlace;
    };

    struct Unfinished {
        Ref<Bitmap> still;
        int scale = 1;
        double takenAt = 0;
        std::vector<Layer> layers;
        Ref<Flattener::Layer> held;
        size_t heldAt = 0;  ///< the work of `held` that the still waits for

        bool waits(const Arriving& arriving) const;
    };

    /// The part of the stage that it shows, and the way from the stage to its pixels; null without a stage.
    std::optional<std::pair<QRect, QTransform>> partOf(const MouseAction& action) const;
    void show(Bitmap& still, int scale, const Ref<BitmapData>& pixels);
    static bool waits(const std::vector<Layer>& layers, const Arriving& arriving);
    static void drawLayer(BitmapData& pixels, const Layer& layer);
    /// Turns each clip among `layers` that has arrived into pixels of its picture now.
    static void keepArrivedClips(std::vector<Layer>& layers, const Arriving& arriving);
    /// The pixels of the still, with what it waited for drawn in.
    static Ref<BitmapData> finish(const std::vector<Layer>& layers);
    /// Lets the flattened pixels that the still held back go on.
    static void letGo(const Ref<Flattener::Layer>& held, const Arriving& arriving);

    Board& _board;
    Ref<Bitmap> _still;
    int _scale = 1;
    double _takenAt = 0;
    std::vector<Layer> _layers;
    Ref<Flattener::Layer> _held;
    bool _flattenedWaiting = false;
    std::vector<Unfinished> _flattened;  ///< closed, but still to be drawn into flattened pixels
};

}  // namespace melvix::lesson

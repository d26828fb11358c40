#pragma once

#include <deque>

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"

namespace melvix::lesson {

/// Turns what lies on a drawing surface into pixels, which are all that the eraser can wipe.
///
/// The pixels are the bottom child of their surface, so they leave with a page and come back with it. A seek only
/// notes what is to be drawn into them (`flattenLater`); the work is done when the page shows (`Layer::catchUp`), and
/// while some of it waits, whatever follows waits behind it.
class Flattener {
public:
    class Layer;

    /// Leaves the surface as it is once `limits::MAX_LESSON_INK_BYTES` are in use.
    void flatten(Container& surface, QSize size);
    /// The same, but what the surface holds is only taken along, to be drawn by `Layer::catchUp` as it stood at `at`,
    /// in milliseconds of the lesson.
    void flattenLater(Container& surface, QSize size, double at);
    /// Into pixels that the caller keeps for this surface. Once they no longer show on it, wherever they went with
    /// what they show, the surface gets new ones of the same size in their place.
    static void flatten(Container& surface, Ref<BitmapData>& pixels);
    static void wipe(const Container& surface, const QRect& area);
    static void wipeAll(const Container& surface);

    /// A picture of `drawing` as it is now, in its place on a surface of `size`; null where it shows nothing.
    static Ref<DisplayObject> freeze(const Ref<DisplayObject>& drawing, QSize size);
    /// The pixels of `surface`, if they have work that waits.
    static Ref<Layer> waiting(const Container& surface);

private:
    static Ref<Layer> layerOf(const Container& surface);
    Ref<Layer> layerFor(Container& surface, QSize size, bool withPixels);
    static void drawInto(Container& surface, const Ref<Layer>& layer);

    const Ref<qint64> _bytesInUse = make<qint64>(0);
};

class Flattener::Layer : public Bitmap {
public:
    /// Drawings to draw, an area to wipe, or all to wipe.
    struct Work {
        enum Kind { Draw, Wipe, WipeAll } kind;
        Container::Children drawings;
        QRect wiped;
        double at = 0;  ///< when the drawings were flattened, in milliseconds of the lesson
    };

    Layer(QSize size, Ref<qint64> bytesInUse, bool withPixels);
    /// Of pixels that are counted elsewhere.
    explicit Layer(Ref<BitmapData> pixels) : Bitmap(std::move(pixels)) {}
    ~Layer() override;

    bool waits() const { return !_work.empty(); }
    /// The work that waits, for the caller to make what is still unmade.
    std::deque<Work>& work() { return _work; }
    /// Does the work in its order, up to drawings that are not `ready`.
    void catchUp(const std::function<bool(const Container::Children&)>& ready);
    /// Lets the work that waits now be done, and the work that comes later wait, until it is called with false.
    /// Whether work that is not held back still waits.
    bool behind() const { return _heldAt ? _done < *_heldAt : !_work.empty(); }
    void holdBack(bool holds = true) { _heldAt = holds ? std::optional(_done + _work.size()) : std::nullopt; }
    /// How much work is done, counted from the first.
    size_t done() const { return _done; }
    std::optional<size_t> heldAt() const { return _heldAt; }

private:
    friend class Flattener;
    void queue(Work work) { _work.push_back(std::move(work)); }
    void draw(Container& drawings);

    QSize _size;
    Ref<qint64> _bytesInUse;
    std::deque<Work> _work;
    size_t _done = 0;
    std::optional<size_t> _heldAt;
};

}  // namespace melvix::lesson

#pragma once

#include <QImage>
#include <QTransform>

#include <optional>
#include <unordered_set>

#include "platform/core/Object.h"

namespace melvix::platform {

class DisplayObject;

/// Pixels with alpha, shared through `Ref` by all who show them; a change shows everywhere at the next frame.
/// They are freed with their last holder. Areas are clipped to the bitmap; colours are 0xAARRGGBB, not premultiplied.
class BitmapData {
public:
    /// Told of each change, so that it can have the area repainted.
    class Watcher {
    public:
        virtual ~Watcher() = default;
        virtual void pixelsChanged(const BitmapData& bitmap, const QRect& area) = 0;
    };

    /// A size that `limits::fitsPicture` refuses gives a null bitmap, 0 by 0, on which nothing has any effect.
    /// A transparent bitmap takes no memory until it is drawn on.
    BitmapData(qint64 width, qint64 height, uint32_t argb = 0);
    explicit BitmapData(const QImage& image);
    BitmapData(const BitmapData&) = delete;
    ~BitmapData();

    bool isNull() const { return _size.isEmpty(); }
    int width() const { return _size.width(); }
    int height() const { return _size.height(); }
    QSize size() const { return _size; }
    QRect rect() const { return {QPoint(), _size}; }
    /// Whether it is known to be wholly transparent, and so holds no memory.
    bool isBlank() const { return _image.isNull(); }
    /// Premultiplied ARGB, or RGB when it was made from an opaque image and has not been changed.
    const QImage& image() const;
    /// Replaces the pixels by others of any size.
    void setImage(const QImage& image);
    /// Replaces the pixels by others that differ only in `changed`, when they are of its size.
    void setImage(const QImage& image, const QRect& changed);

    /// Shares the memory until either is changed.
    Ref<BitmapData> clone() const;
    /// A new bitmap of the area's size; what lies outside this one is transparent.
    Ref<BitmapData> copy(const QRect& area) const;

    /// 0 outside the bitmap.
    Rgb getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }
    uint32_t getPixel32(int x, int y) const;

    /// Replaces the pixels, so 0 makes them transparent.
    void fillRect(const QRect& area, uint32_t argb);
    void clear() { fillRect(rect(), 0); }
    /// Replaces the pixels at `to`, or with `mergeAlpha` paints over them. The source may be this bitmap.
    void copyPixels(const BitmapData& source, const QRect& area, QPoint to, bool mergeAlpha = false);

    /// Paints `source` and its children over the pixels, in its own coordinates mapped by `matrix`. Its filters and
    /// mask apply; its own position, scale, alpha and visibility do not. It may itself show this bitmap.
    void draw(const DisplayObject& source, const QTransform& matrix = {}, std::optional<QRect> clip = std::nullopt);
    /// The same, but of each of `bare` (the source among them) only its children: what it draws itself is left out.
    void drawChildrenOf(const DisplayObject& source, const QTransform& matrix,
                        const std::unordered_set<const DisplayObject*>& bare);
    void draw(const BitmapData& source, const QTransform& matrix = {}, bool smooth = false);

    void watch(Watcher* watcher) { _watchers.insert(watcher); }
    void unwatch(Watcher* watcher) { _watchers.erase(watcher); }

private:
    void drawLeavingOut(const DisplayObject& source, const QTransform& matrix, const QRect& clip,
                        const std::unordered_set<const DisplayObject*>* bare);
    QImage& writableImage();
    void changed(const QRect& area);

    QSize _size{0, 0};
    mutable QImage _image;
    std::unordered_set<Watcher*> _watchers;
};

}  // namespace melvix::platform

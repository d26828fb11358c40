#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <unordered_map>
#include <vector>

namespace melvix::platform {

/// The pixels on which a GIF's frames are drawn, two bytes each: a number for each colour that it holds, of which a
/// GIF's frames rarely show more than a few thousand. Its pictures are made from the numbers. Should it come to
/// hold more colours than it can number at once, those beyond show as the first one.
class GifCanvas {
public:
    using Id = uint16_t;
    using Palette = std::array<QRgb, 256>;
    using Ids = std::array<Id, 256>;

    /// Every pixel `fill`; with `alpha`, its colours are premultiplied.
    void reset(QSize size, bool alpha, QRgb fill);
    bool isNull() const { return _size.isEmpty(); }
    QSize size() const { return _size; }
    QRect rect() const { return {QPoint(), _size}; }
    bool hasAlpha() const { return _alpha; }

    /// A line of pixels to draw on; what is drawn is to be told with `touch`.
    Id* line(int y) { return _pixels.data() + qsizetype(y) * _size.width(); }
    void touch(const QRect& area) { _changed |= area & rect(); }
    QRgb pixel(int x, int y) const { return _colors[_pixels[size_t(qsizetype(y) * _size.width() + x)]]; }
    /// The numbers of a palette's colours, for `line`.
    Ids numbers(const Palette& colors);
    void fill(const QRect& area, QRgb color);

    /// Keeps what lies in the area, to be put back once.
    void save(const QRect& area);
    void restore();

    /// Of the canvas's size, or made smaller to fit `most`, each pixel the average of those it covers. Made again
    /// only where the canvas has changed since it was last asked for one of that size.
    QImage image(QSize most = {});

private:
    Id numberOf(QRgb color);
    void forgetUnused();

    QSize _size;
    bool _alpha = false;
    std::vector<Id> _pixels;
    std::vector<QRgb> _colors;  ///< by number
    std::unordered_map<QRgb, Id> _numbers;
    QRect _saved;
    std::vector<Id> _savedPixels;
    QImage _picture;  ///< made last
    QRect _changed;   ///< since then
};

}  // namespace melvix::platform

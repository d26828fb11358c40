#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

#include <array>
#include <cstdlib>
#include <memory>
#include <unordered_map>
#include <vector>

namespace melvix::platform {

/// The pixels on which a GIF's frames are drawn. While it holds no more than 65,536 colours, each pixel is two bytes: a
/// number for its colour, which is all that most GIFs need. Once a frame brings more, the canvas turns to four bytes a
/// pixel, the colour itself, in the same memory grown in place, and stays so until it is reset; so every colour shows
/// as it is, however many there are. Its pictures are made from the pixels.
class GifCanvas {
public:
    using Palette = std::array<QRgb, 256>;

    /// Every pixel `fill`, premultiplied; the canvas is opaque when `fill` is.
    void reset(QSize size, QRgb fill);
    bool isNull() const { return _size.isEmpty(); }
    QSize size() const { return _size; }
    QRect rect() const { return {QPoint(), _size}; }
    /// Whether no pixel is transparent, as far as it knows: its pictures then have no alpha channel.
    bool isOpaque() const { return _opaque; }
    /// Told that every pixel has just been painted a colour of a palette.
    void covered() { _opaque = true; }
    /// Whether its pixels hold their colours themselves.
    bool holdsColors() const { return _holdsColors; }

    /// The colours of the rows painted next: opaque.
    void usePalette(const Palette& colors);
    /// Puts `width` colour indices at (left, y), leaving what lies under the `transparent` one (none when below 0).
    /// What is painted is to be told with `touch`.
    void paintRow(int left, int y, const uint8_t* indices, int width, int transparent);
    void touch(const QRect& area) { _changed |= area & rect(); }
    QRgb pixel(int x, int y) const;
    void fill(const QRect& area, QRgb color);

    /// Keeps what lies in the area, to be put back once.
    void save(const QRect& area);
    void restore();

    /// Of the canvas's size, or made smaller to fit `most`, each pixel the average of those it covers. A picture that
    /// its caller still holds is left as it is; of those it holds no more, one of the size is made again only where the
    /// canvas has changed since it was last made.
    QImage image(QSize most = {});
    /// Where the picture that `image` gave last differs from the one it gave before, in the picture's pixels.
    QRect imageChanged() const { return _imageChanged; }

private:
    using Id = uint16_t;
    static constexpr size_t MOST_NUMBERS = size_t(1) << 16;
    /// Pictures kept to be made again where the canvas changed: enough for one shown, those waiting to show, and the
    /// one being made.
    static constexpr size_t MOST_PICTURES = 5;

    struct Free {
        void operator()(void* memory) const { std::free(memory); }
    };
    struct Picture {
        QImage image;
        QRegion stale;  ///< where the canvas has changed since it was made, in the canvas's pixels
    };

    Id numberOf(QRgb color);
    size_t at(int x, int y) const { return size_t(qsizetype(y) * _size.width() + x); }
    size_t pixelCount() const { return at(0, _size.height()); }
    Id* numbered() const { return static_cast<Id*>(_pixels.get()); }
    QRgb* colored() const { return static_cast<QRgb*>(_pixels.get()); }
    void holdColors();
    QRect pictureArea(const QRect& changed, QSize size) const;
    Picture& pictureToMake(QSize size, QImage::Format format);
    template <typename Pixel, typename ColorOf>
    void makeImage(const Pixel* pixels, ColorOf colorOf, QImage& picture, QRect changed) const;

    QSize _size;
    bool _opaque = false;
    bool _holdsColors = false;
    std::unique_ptr<void, Free> _pixels;  ///< numbered, or once they hold their colours, the colours
    size_t _capacity = 0;                 ///< of `_pixels`, in bytes
    std::vector<QRgb> _colors;            ///< by number
    std::unordered_map<QRgb, Id> _numbers;
    Palette _palette{};                     ///< of the rows painted next
    std::array<Id, 256> _paletteNumbers{};  ///< its colours' numbers, while numbered
    QRect _saved;
    bool _savedOpaque = false;
    std::vector<Id> _savedNumbered;
    std::vector<QRgb> _savedColored;
    std::vector<Picture> _pictures;  ///< the one made last at the back
    QRect _changed;                  ///< since a picture was last made
    QRect _imageChanged;
    QSize _lastSize;
    QImage::Format _lastFormat = QImage::Format_Invalid;
};

}  // namespace melvix::platform

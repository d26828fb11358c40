#pragma once

#include <QImage>
#include <QRect>

#include <array>
#include <unordered_map>
#include <vector>

namespace melvix::platform {

/// The pixels on which a GIF's frames are drawn. While it holds no more than 65,536 colours, each pixel is two bytes: a
/// number for its colour, which is all that most GIFs need. Once a frame brings more, the canvas turns to four bytes a
/// pixel, the colour itself, and stays so until it is reset; so every colour shows as it is, however many there are.
/// Its pictures are made from the pixels.
class GifCanvas {
public:
    using Palette = std::array<QRgb, 256>;

    /// Every pixel `fill`; with `alpha`, its colours are premultiplied.
    void reset(QSize size, bool alpha, QRgb fill);
    bool isNull() const { return _size.isEmpty(); }
    QSize size() const { return _size; }
    QRect rect() const { return {QPoint(), _size}; }
    bool hasAlpha() const { return _alpha; }
    /// Whether its pixels hold their colours themselves.
    bool holdsColors() const { return _holdsColors; }

    /// The colours of the rows painted next.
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

    /// Of the canvas's size, or made smaller to fit `most`, each pixel the average of those it covers. Made again
    /// only where the canvas has changed since it was last asked for one of that size.
    QImage image(QSize most = {});

private:
    using Id = uint16_t;
    static constexpr size_t MOST_NUMBERS = size_t(1) << 16;

    Id numberOf(QRgb color);
    size_t at(int x, int y) const { return size_t(qsizetype(y) * _size.width() + x); }
    void holdColors();
    template <typename Pixel, typename ColorOf>
    void makeImage(const std::vector<Pixel>& pixels, ColorOf colorOf, QSize size, QRect changed);

    QSize _size;
    bool _alpha = false;
    bool _holdsColors = false;
    std::vector<Id> _numbered;   ///< pixels, while numbered
    std::vector<QRgb> _colored;  ///< pixels, once they hold their colours
    std::vector<QRgb> _colors;   ///< by number
    std::unordered_map<QRgb, Id> _numbers;
    Palette _palette{};                     ///< of the rows painted next
    std::array<Id, 256> _paletteNumbers{};  ///< its colours' numbers, while numbered
    QRect _saved;
    std::vector<Id> _savedNumbered;
    std::vector<QRgb> _savedColored;
    QImage _picture;  ///< made last
    QRect _changed;   ///< since then
};

}  // namespace melvix::platform

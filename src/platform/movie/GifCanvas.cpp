/*
 * Holds the canvas that the frames of a GIF are painted on and makes pictures of it, at its own
 * size or smaller. Pixels start as numbers into a table of the colours met so far; when the table
 * would grow past MOST_NUMBERS, holdColors turns them into colours, and they stay so until the
 * next reset. A reset comes first, and usePalette before the rows painted with that palette. Areas
 * marked as changed are handed by image to each picture it keeps, so that only stale parts are
 * made again.
 */
#include "platform/movie/GifCanvas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace melvix::platform {
namespace {

constexpr int CHANNELS = 4, CHANNEL_BITS = 8, CHANNEL_MASK = 0xFF;
constexpr QRgb OPAQUE = 0xFF000000;
/// A picture that is stale in more places than this is made again over all of them at once.
constexpr int MOST_STALE_AREAS = 16;
/// Pixels turned from numbers into colours at a time, when the canvas turns to holding its colours.
constexpr size_t TURNED_AT_ONCE = size_t(1) << 14;

// The widths are the lengths of whole rows, in pixels. The area must lie inside both buffers, as
// nothing is clipped here.
template <typename Pixel>
void copyArea(const Pixel* from, qsizetype fromWidth, QPoint fromAt, Pixel* to, qsizetype toWidth, QPoint toAt,
              QSize size) {
    for (int row = 0; row < size.height(); ++row)
        std::copy_n(from + (fromAt.y() + row) * fromWidth + fromAt.x(), size.width(),
                    to + (toAt.y() + row) * toWidth + toAt.x());
}

// A negative transparent means that every index paints; otherwise pixels with that index keep what
// the line already has. Indices are not checked, so colors needs an entry for each value that
// occurs.
template <typename Pixel, typename Colors>
void paint(Pixel* line, const uint8_t* indices, int width, const Colors& colors, int transparent) {
    if (transparent < 0) {
        for (int x = 0; x < width; ++x) line[x] = colors[indices[x]];
        return;
    }
    for (int x = 0; x < width; ++x) {
        const uint8_t index = indices[x];
        if (index != transparent) line[x] = colors[index];
    }
}

}  // namespace

void GifCanvas::reset(QSize size, QRgb fill) {
    // Memory of the right size is used again. It may be larger than the numbers need if the canvas
    // held colours before.
    const bool sameSize = size == _size && _pixels;
    _size = size;
    _opaque = qAlpha(fill) == CHANNEL_MASK;
    _holdsColors = false;
    const size_t bytes = pixelCount() * sizeof(Id);
    if (sameSize) {
        std::fill_n(numbered(), pixelCount(), Id(0));
    } else {
        // Memory from the system is zero already: the fill's number.
        _pixels.reset(std::calloc(std::max<size_t>(bytes, 1), 1));
        // An empty canvas still asks for one byte, so a null pointer can only mean that memory ran
        // out.
        _capacity = std::max<size_t>(bytes, 1);
        if (!_pixels) throw std::bad_alloc();
    }
    // The fill has to be number 0, because the pixels have just been set to zero.
    _colors = {fill};
    _numbers = {{fill, 0}};
    _saved = {};
    _savedNumbered.clear();
    _savedColored.clear();
    _changed = rect();
}

// Gives a colour its place in the table, adding it at the end when it is new: the third distinct
// colour gets number 2. It does not check for room, so callers first make sure that the table
// stays within MOST_NUMBERS.
GifCanvas::Id GifCanvas::numberOf(QRgb color) {
    if (const auto known = _numbers.find(color); known != _numbers.end()) return known->second;
    const auto number = Id(_colors.size());
    _colors.push_back(color);
    _numbers.emplace(color, number);
    return number;
}

void GifCanvas::holdColors() {
    // The pixels grow to four bytes in their own memory, from the last one back, so that the numbers and the colours
    // are never both held whole.
    const size_t count = pixelCount(), bytes = count * sizeof(QRgb);
    if (_capacity < bytes) {
        // If this fails, the old block is untouched and still owned by _pixels. If it succeeds,
        // the old pointer is no longer valid and must be released, not freed, before the new one
        // is taken.
        void* grown = std::realloc(_pixels.get(), bytes);
        if (!grown) throw std::bad_alloc();
        (void)_pixels.release();
        _pixels.reset(grown);
        _capacity = bytes;
    }
    auto* memory = static_cast<unsigned char*>(_pixels.get());
    std::vector<Id> numbers(std::min(count, TURNED_AT_ONCE));
    std::vector<QRgb> colors(numbers.size());
    // With 40000 pixels the blocks start at 23616, 7232 and 0. The middle one is written from byte
    // 4 * 7232 on, beyond the numbers below 7232 that are still to be read.
    for (size_t end = count; end > 0;) {
        const size_t start = end - std::min(end, TURNED_AT_ONCE), length = end - start;
        std::memcpy(numbers.data(), memory + start * sizeof(Id), length * sizeof(Id));
        for (size_t index = 0; index < length; ++index) colors[index] = _colors[numbers[index]];
        // What this writes lies at or past where these numbers began, so no number still to be read is lost.
        std::memcpy(memory + start * sizeof(QRgb), colors.data(), length * sizeof(QRgb));
        end = start;
    }
    // The saved area turns as well, so a restore after the change finds it in the form that the
    // canvas now has.
    _savedColored.resize(_savedNumbered.size());
    std::transform(_savedNumbered.begin(), _savedNumbered.end(), _savedColored.begin(),
                   [this](Id number) { return _colors[number]; });
    _savedNumbered = {};
    _colors = {};
    _numbers = {};
    _holdsColors = true;
}

void GifCanvas::usePalette(const Palette& colors) {
    _palette = colors;
    if (_holdsColors) return;
    // A new colour that occurs twice in the palette counts twice, so the sum may be too high but
    // never too low, and numberOf cannot overrun the table.
    size_t unknown = 0;
    for (const QRgb color : colors) unknown += _numbers.count(color) == 0;
    // Paints from _palette from now on, so _paletteNumbers need not be filled.
    if (_colors.size() + unknown > MOST_NUMBERS) return holdColors();
    for (size_t index = 0; index < colors.size(); ++index) _paletteNumbers[index] = numberOf(colors[index]);
}

// Unlike fill, it neither clips the row to the canvas nor marks it as changed; image makes again
// only what has been marked.
void GifCanvas::paintRow(int left, int y, const uint8_t* indices, int width, int transparent) {
    if (_holdsColors) {
        paint(colored() + at(left, y), indices, width, _palette, transparent);
    } else {
        paint(numbered() + at(left, y), indices, width, _paletteNumbers, transparent);
    }
}

QRgb GifCanvas::pixel(int x, int y) const {
    return _holdsColors ? colored()[at(x, y)] : _colors[numbered()[at(x, y)]];
}

void GifCanvas::fill(const QRect& area, QRgb color) {
    const QRect inside = area & rect();
    if (inside.isEmpty()) return;
    // Must come before the choice of form below, since a new colour with a full table turns the
    // canvas to colours.
    if (!_holdsColors && _numbers.count(color) == 0 && _colors.size() >= MOST_NUMBERS) holdColors();
    // A fill can only end opacity. Even an opaque one over the whole canvas does not bring it
    // back; a reset or a restore does.
    _opaque = _opaque && qAlpha(color) == CHANNEL_MASK;
    const auto fillRows = [&](auto* pixels, auto value) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(pixels + at(inside.left(), y), inside.width(), value);
    };
    if (_holdsColors) {
        fillRows(colored(), color);
    } else {
        fillRows(numbered(), numberOf(color));
    }
    touch(inside);
}

// Keeps a copy of the area, clipped to the canvas, together with the opacity of this moment. A
// second save replaces the first.
void GifCanvas::save(const QRect& area) {
    _saved = area & rect();
    _savedOpaque = _opaque;
    const auto keep = [&](const auto* pixels, auto& saved) {
        saved.resize(size_t(qsizetype(_saved.width()) * _saved.height()));
        copyArea(pixels, _size.width(), _saved.topLeft(), saved.data(), _saved.width(), {}, _saved.size());
    };
    if (_holdsColors) {
        keep(colored(), _savedColored);
    } else {
        keep(numbered(), _savedNumbered);
    }
}

void GifCanvas::restore() {
    const auto putBack = [&](auto* pixels, auto& saved) {
        // Nothing was saved, or it has been put back already, so a second restore changes nothing.
        if (saved.empty()) return;
        copyArea(saved.data(), _saved.width(), {}, pixels, _size.width(), _saved.topLeft(), _saved.size());
        touch(_saved);
        saved.clear();
        // Only the frame's own colours lay over what is put back.
        _opaque = _savedOpaque;
    };
    if (_holdsColors) {
        putBack(colored(), _savedColored);
    } else {
        putBack(numbered(), _savedNumbered);
    }
    _saved = {};
}

// Finds the pixels of a picture of the given size that cover a changed area of the canvas. On a
// canvas 1000 wide with a picture 300 wide, columns 10 to 19 become 3 to 5. Both ends are
// inclusive, and the rounding down must match the way makeImage assigns columns, or changed pixels
// would be missed. The products are 64 bits wide so that large sides do not overflow.
QRect GifCanvas::pictureArea(const QRect& changed, QSize size) const {
    if (changed.isEmpty() || size == _size) return changed;
    const int left = int(qint64(changed.left()) * size.width() / _size.width());
    const int right = int(qint64(changed.right()) * size.width() / _size.width());
    const int top = int(qint64(changed.top()) * size.height() / _size.height());
    const int bottom = int(qint64(changed.bottom()) * size.height() / _size.height());
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Chooses the picture to bring up to date and puts it last, so the list runs from the oldest made
// to the newest. The reference holds only until the list next changes.
GifCanvas::Picture& GifCanvas::pictureToMake(QSize size, QImage::Format format) {
    std::erase_if(_pictures, [&](const Picture& picture) {
        return picture.image.size() != size || picture.image.format() != format;
    });
    // A picture that no one else holds may be changed.
    const auto unheld = std::find_if(_pictures.begin(), _pictures.end(),
                                     [](const Picture& picture) { return picture.image.isDetached(); });
    // Writing to a picture that others still hold would make QImage copy all its pixels first.
    if (unheld != _pictures.end()) {
        std::rotate(unheld, unheld + 1, _pictures.end());
        return _pictures.back();
    }
    // A copy of the one made last is cheaper to bring up to date than a new one, above all where it is made smaller.
    Picture another = _pictures.empty() ? Picture{QImage(size, format), QRegion(rect())}
                                        : Picture{_pictures.back().image.copy(), _pictures.back().stale};
    // The copy is taken before this, as the picture dropped may be the one it came from. Whoever
    // holds the dropped picture keeps its pixels, which QImage shares.
    if (_pictures.size() >= MOST_PICTURES) _pictures.erase(_pictures.begin());
    _pictures.push_back(std::move(another));
    return _pictures.back();
}

QImage GifCanvas::image(QSize most) {
    if (isNull()) return {};
    // Each side is limited by itself: a 1000x500 canvas with a most of 300x800 gives 300x500. The
    // result is never larger than the canvas, which the averaging in makeImage relies on.
    const QSize size = most.isValid() ? _size.boundedTo(most.expandedTo({1, 1})) : _size;
    const QImage::Format format = _opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
    const QRect changed = std::exchange(_changed, QRect());
    // Pictures still held elsewhere are marked too, since they may be used again once they are let
    // go.
    if (!changed.isEmpty()) {
        for (Picture& kept : _pictures) {
            kept.stale += changed;
            if (kept.stale.rectCount() > MOST_STALE_AREAS) kept.stale = kept.stale.boundingRect();
        }
    }
    // The changed area is told relative to the picture returned last, so it only means something
    // when size and format are the same; otherwise all of the picture counts as changed.
    const bool likeLast = size == _lastSize && format == _lastFormat;
    _imageChanged = likeLast ? pictureArea(changed, size) : QRect(QPoint(), size);
    _lastSize = size;
    _lastFormat = format;
    Picture& picture = pictureToMake(size, format);
    // Memory for the picture ran out. Its size is then 0x0, so pictureToMake drops it at the next
    // call.
    if (picture.image.isNull()) return {};
    // Only the picture's pixels that cover what changed are made again.
    for (const QRect& area : std::exchange(picture.stale, QRegion())) {
        if (_holdsColors) {
            makeImage(
                colored(), [](QRgb color) { return color; }, picture.image, area);
        } else {
            makeImage(
                numbered(), [this](Id number) { return _colors[number]; }, picture.image, area);
        }
    }
    // The caller shares these pixels; as long as it keeps them, pictureToMake leaves this picture
    // alone.
    return picture.image;
}

// Brings the part of the picture that covers the changed area up to date, reading pixels through
// colorOf so that numbers and colours take the same path.
template <typename Pixel, typename ColorOf>
void GifCanvas::makeImage(const Pixel* pixels, ColorOf colorOf, QImage& picture, QRect changed) const {
    const QSize size = picture.size();
    const QRect area = pictureArea(changed & rect(), size);
    if (area.isEmpty()) return;
    const int left = area.left(), right = area.right(), top = area.top(), bottom = area.bottom();
    if (size == _size) {
        for (int y = top; y <= bottom; ++y) {
            auto* to = reinterpret_cast<QRgb*>(picture.scanLine(y));
            const Pixel* from = pixels + at(0, y);
            for (int x = left; x <= right; ++x) to[x] = colorOf(from[x]);
        }
        return;
    }
    // Each pixel of the picture covers whole pixels of the canvas, and is their average.
    const int across = size.width(), down = size.height();
    const bool opaque = !picture.hasAlphaChannel();
    // Gives the first canvas pixel of a picture pixel, rounding up. With 10 canvas columns and 3
    // picture columns they start at 0, 4 and 7 and end at 10, so they cover 4, 3 and 3. As the
    // picture is never larger than the canvas, each covers at least one, and the division below
    // never meets a zero.
    const auto firstCovered = [](int pixel, int side, int pictureSide) {
        return int((qint64(pixel) * side + pictureSide - 1) / pictureSide);
    };
    const int fromX = firstCovered(left, _size.width(), across), toX = firstCovered(right + 1, _size.width(), across);
    std::vector<int> column(static_cast<size_t>(toX - fromX));
    std::vector<qint64> covered(static_cast<size_t>(right - left + 1));
    for (int x = fromX; x < toX; ++x) {
        // The inverse of firstCovered, counted from left: of those 10 columns, 0 to 3 go to 0, 4
        // to 6 to 1 and 7 to 9 to 2. It is worked out once here instead of for every row.
        const int at = int(qint64(x) * across / _size.width()) - left;
        column[size_t(x - fromX)] = at;
        ++covered[size_t(at)];
    }
    std::vector<quint64> sums(covered.size() * CHANNELS);
    for (int row = top; row <= bottom; ++row) {
        const int fromY = firstCovered(row, _size.height(), down), toY = firstCovered(row + 1, _size.height(), down);
        // The sums serve one picture row at a time and must start from zero for each.
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = fromY; y < toY; ++y) {
            const Pixel* from = pixels + at(0, y);
            for (int x = fromX; x < toX; ++x) {
                const QRgb color = colorOf(from[x]);
                quint64* sum = sums.data() + size_t(column[size_t(x - fromX)]) * CHANNELS;
                for (int channel = 0; channel < CHANNELS; ++channel)
                    sum[channel] += color >> (channel * CHANNEL_BITS) & CHANNEL_MASK;
            }
        }
        auto* to = reinterpret_cast<QRgb*>(picture.scanLine(row)) + left;
        for (size_t x = 0; x < covered.size(); ++x) {
            // Columns times rows covered, which can differ between neighbouring pixels, as with
            // the 4, 3 and 3 above.
            const quint64 count = quint64(covered[x]) * quint64(toY - fromY);
            QRgb color = 0;
            // Adding half the count rounds to the nearest value: a sum of 11 over 4 pixels gives
            // 13 / 4, which is 3, where plain division would give 2.
            for (int channel = 0; channel < CHANNELS; ++channel)
                color |= QRgb((sums[x * CHANNELS + size_t(channel)] + count / 2) / count) << (channel * CHANNEL_BITS);
            // In a picture without an alpha channel the top byte is set to 0xFF whatever the
            // average gave.
            to[x] = opaque ? color | OPAQUE : color;
        }
    }
}

}  // namespace melvix::platform

#include "platform/movie/GifCanvas.h"

namespace melvix::platform {
namespace {

constexpr int CHANNELS = 4, CHANNEL_BITS = 8, CHANNEL_MASK = 0xFF;
constexpr QRgb OPAQUE = 0xFF000000;

template <typename Pixel>
void copyArea(const std::vector<Pixel>& from, qsizetype fromWidth, QPoint fromAt, std::vector<Pixel>& to,
              qsizetype toWidth, QPoint toAt, QSize size) {
    for (int row = 0; row < size.height(); ++row)
        std::copy_n(from.begin() + (fromAt.y() + row) * fromWidth + fromAt.x(), size.width(),
                    to.begin() + (toAt.y() + row) * toWidth + toAt.x());
}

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

void GifCanvas::reset(QSize size, bool alpha, QRgb fill) {
    _size = size;
    _alpha = alpha;
    _holdsColors = false;
    _numbered.assign(size_t(qsizetype(size.width()) * size.height()), 0);
    _colored = {};
    _colors = {fill};
    _numbers = {{fill, 0}};
    _saved = {};
    _savedNumbered.clear();
    _savedColored.clear();
    _picture = QImage();
    _changed = rect();
}

GifCanvas::Id GifCanvas::numberOf(QRgb color) {
    if (const auto known = _numbers.find(color); known != _numbers.end()) return known->second;
    const auto number = Id(_colors.size());
    _colors.push_back(color);
    _numbers.emplace(color, number);
    return number;
}

void GifCanvas::holdColors() {
    _colored.resize(_numbered.size());
    std::transform(_numbered.begin(), _numbered.end(), _colored.begin(), [this](Id number) { return _colors[number]; });
    _savedColored.resize(_savedNumbered.size());
    std::transform(_savedNumbered.begin(), _savedNumbered.end(), _savedColored.begin(),
                   [this](Id number) { return _colors[number]; });
    _numbered = {};
    _savedNumbered = {};
    _colors = {};
    _numbers = {};
    _holdsColors = true;
}

void GifCanvas::usePalette(const Palette& colors) {
    _palette = colors;
    if (_holdsColors) return;
    size_t unknown = 0;
    for (const QRgb color : colors) unknown += _numbers.count(color) == 0;
    if (_colors.size() + unknown > MOST_NUMBERS) return holdColors();
    for (size_t index = 0; index < colors.size(); ++index) _paletteNumbers[index] = numberOf(colors[index]);
}

void GifCanvas::paintRow(int left, int y, const uint8_t* indices, int width, int transparent) {
    if (_holdsColors) {
        paint(_colored.data() + at(left, y), indices, width, _palette, transparent);
    } else {
        paint(_numbered.data() + at(left, y), indices, width, _paletteNumbers, transparent);
    }
}

QRgb GifCanvas::pixel(int x, int y) const {
    return _holdsColors ? _colored[at(x, y)] : _colors[_numbered[at(x, y)]];
}

void GifCanvas::fill(const QRect& area, QRgb color) {
    if (!_holdsColors && _numbers.count(color) == 0 && _colors.size() >= MOST_NUMBERS) holdColors();
    const QRect inside = area & rect();
    const auto fillRows = [&](auto& pixels, auto value) {
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            std::fill_n(pixels.begin() + qsizetype(at(inside.left(), y)), inside.width(), value);
    };
    if (_holdsColors) {
        fillRows(_colored, color);
    } else {
        fillRows(_numbered, numberOf(color));
    }
    touch(inside);
}

void GifCanvas::save(const QRect& area) {
    _saved = area & rect();
    const auto keep = [&](const auto& pixels, auto& saved) {
        saved.resize(size_t(qsizetype(_saved.width()) * _saved.height()));
        copyArea(pixels, _size.width(), _saved.topLeft(), saved, _saved.width(), {}, _saved.size());
    };
    if (_holdsColors) {
        keep(_colored, _savedColored);
    } else {
        keep(_numbered, _savedNumbered);
    }
}

void GifCanvas::restore() {
    const auto putBack = [&](auto& pixels, auto& saved) {
        if (saved.empty()) return;
        copyArea(saved, _saved.width(), {}, pixels, _size.width(), _saved.topLeft(), _saved.size());
        touch(_saved);
        saved.clear();
    };
    if (_holdsColors) {
        putBack(_colored, _savedColored);
    } else {
        putBack(_numbered, _savedNumbered);
    }
    _saved = {};
}

QImage GifCanvas::image(QSize most) {
    const QSize size = most.isValid() ? _size.boundedTo(most.expandedTo({1, 1})) : _size;
    if (_picture.size() != size) {
        _picture = QImage(size, _alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        _changed = rect();
    }
    if (_picture.isNull() || _changed.isEmpty()) return _picture;
    // Only the picture's pixels that cover what changed are made again; the picture shown is left as it is.
    const QRect changed = std::exchange(_changed, QRect());
    if (_holdsColors) {
        makeImage(
            _colored, [](QRgb color) { return color; }, size, changed);
    } else {
        makeImage(
            _numbered, [this](Id number) { return _colors[number]; }, size, changed);
    }
    return _picture;
}

template <typename Pixel, typename ColorOf>
void GifCanvas::makeImage(const std::vector<Pixel>& pixels, ColorOf colorOf, QSize size, QRect changed) {
    const int across = size.width(), down = size.height();
    const int left = int(qint64(changed.left()) * across / _size.width());
    const int right = int(qint64(changed.right()) * across / _size.width());
    const int top = int(qint64(changed.top()) * down / _size.height());
    const int bottom = int(qint64(changed.bottom()) * down / _size.height());
    if (size == _size) {
        for (int y = top; y <= bottom; ++y) {
            auto* to = reinterpret_cast<QRgb*>(_picture.scanLine(y));
            const Pixel* from = pixels.data() + at(0, y);
            for (int x = left; x <= right; ++x) to[x] = colorOf(from[x]);
        }
        return;
    }
    // Each pixel of the picture covers whole pixels of the canvas, and is their average.
    const auto firstCovered = [](int pixel, int side, int pictureSide) {
        return int((qint64(pixel) * side + pictureSide - 1) / pictureSide);
    };
    const int fromX = firstCovered(left, _size.width(), across), toX = firstCovered(right + 1, _size.width(), across);
    std::vector<int> column(static_cast<size_t>(toX - fromX));
    std::vector<qint64> covered(static_cast<size_t>(right - left + 1));
    for (int x = fromX; x < toX; ++x) {
        const int at = int(qint64(x) * across / _size.width()) - left;
        column[size_t(x - fromX)] = at;
        ++covered[size_t(at)];
    }
    std::vector<quint64> sums(covered.size() * CHANNELS);
    for (int row = top; row <= bottom; ++row) {
        const int fromY = firstCovered(row, _size.height(), down), toY = firstCovered(row + 1, _size.height(), down);
        std::fill(sums.begin(), sums.end(), 0);
        for (int y = fromY; y < toY; ++y) {
            const Pixel* from = pixels.data() + at(0, y);
            for (int x = fromX; x < toX; ++x) {
                const QRgb color = colorOf(from[x]);
                quint64* sum = sums.data() + size_t(column[size_t(x - fromX)]) * CHANNELS;
                for (int channel = 0; channel < CHANNELS; ++channel)
                    sum[channel] += color >> (channel * CHANNEL_BITS) & CHANNEL_MASK;
            }
        }
        auto* to = reinterpret_cast<QRgb*>(_picture.scanLine(row)) + left;
        for (size_t x = 0; x < covered.size(); ++x) {
            const quint64 count = quint64(covered[x]) * quint64(toY - fromY);
            QRgb color = 0;
            for (int channel = 0; channel < CHANNELS; ++channel)
                color |= QRgb((sums[x * CHANNELS + size_t(channel)] + count / 2) / count) << (channel * CHANNEL_BITS);
            to[x] = _alpha ? color : color | OPAQUE;
        }
    }
}

}  // namespace melvix::platform

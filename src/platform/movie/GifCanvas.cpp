#include "platform/movie/GifCanvas.h"

#include <limits>

namespace melvix::platform {
namespace {

constexpr size_t MOST_COLORS = size_t(std::numeric_limits<GifCanvas::Id>::max()) + 1;
constexpr int CHANNELS = 4, CHANNEL_BITS = 8, CHANNEL_MASK = 0xFF;
constexpr QRgb OPAQUE = 0xFF000000;

}  // namespace

void GifCanvas::reset(QSize size, bool alpha, QRgb fill) {
    _size = size;
    _alpha = alpha;
    _pixels.assign(size_t(qsizetype(size.width()) * size.height()), 0);
    _colors = {fill};
    _numbers = {{fill, 0}};
    _saved = {};
    _savedPixels.clear();
    _picture = QImage();
    _changed = rect();
}

GifCanvas::Id GifCanvas::numberOf(QRgb color) {
    if (const auto known = _numbers.find(color); known != _numbers.end()) return known->second;
    if (_colors.size() >= MOST_COLORS) return 0;
    const auto number = Id(_colors.size());
    _colors.push_back(color);
    _numbers.emplace(color, number);
    return number;
}

GifCanvas::Ids GifCanvas::numbers(const Palette& colors) {
    size_t unknown = 0;
    for (const QRgb color : colors) unknown += _numbers.count(color) == 0;
    if (_colors.size() + unknown > MOST_COLORS) forgetUnused();
    Ids numbers{};
    for (size_t index = 0; index < colors.size(); ++index) numbers[index] = numberOf(colors[index]);
    return numbers;
}

void GifCanvas::forgetUnused() {
    std::vector<bool> used(_colors.size());
    for (const Id number : _pixels) used[number] = true;
    for (const Id number : _savedPixels) used[number] = true;
    std::vector<Id> renumbered(_colors.size());
    std::vector<QRgb> colors;
    _numbers.clear();
    for (size_t number = 0; number < used.size(); ++number) {
        if (!used[number]) continue;
        renumbered[number] = Id(colors.size());
        _numbers.emplace(_colors[number], Id(colors.size()));
        colors.push_back(_colors[number]);
    }
    _colors = std::move(colors);
    for (Id& number : _pixels) number = renumbered[number];
    for (Id& number : _savedPixels) number = renumbered[number];
}

void GifCanvas::fill(const QRect& area, QRgb color) {
    if (_numbers.count(color) == 0 && _colors.size() >= MOST_COLORS) forgetUnused();
    const Id number = numberOf(color);
    const QRect inside = area & rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) std::fill_n(line(y) + inside.left(), inside.width(), number);
    touch(inside);
}

void GifCanvas::save(const QRect& area) {
    _saved = area & rect();
    _savedPixels.clear();
    _savedPixels.reserve(size_t(qsizetype(_saved.width()) * _saved.height()));
    for (int y = _saved.top(); y <= _saved.bottom(); ++y) {
        const Id* from = line(y) + _saved.left();
        _savedPixels.insert(_savedPixels.end(), from, from + _saved.width());
    }
}

void GifCanvas::restore() {
    if (_savedPixels.empty()) return;
    for (int row = 0; row < _saved.height(); ++row)
        std::copy_n(_savedPixels.begin() + qsizetype(row) * _saved.width(), _saved.width(),
                    line(_saved.top() + row) + _saved.left());
    touch(_saved);
    _saved = {};
    _savedPixels.clear();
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
    const int across = size.width(), down = size.height();
    const int left = int(qint64(changed.left()) * across / _size.width());
    const int right = int(qint64(changed.right()) * across / _size.width());
    const int top = int(qint64(changed.top()) * down / _size.height());
    const int bottom = int(qint64(changed.bottom()) * down / _size.height());
    if (size == _size) {
        for (int y = top; y <= bottom; ++y) {
            auto* to = reinterpret_cast<QRgb*>(_picture.scanLine(y));
            const Id* from = line(y);
            for (int x = left; x <= right; ++x) to[x] = _colors[from[x]];
        }
        return _picture;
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
            const Id* from = line(y);
            for (int x = fromX; x < toX; ++x) {
                const QRgb color = _colors[from[x]];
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
    return _picture;
}

}  // namespace melvix::platform

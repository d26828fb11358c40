/*
 * Reads the fill and line styles of shapes and morphs, and turns fills into Qt brushes.
 * `StyleReader` goes through the lists in file order, and its `value` helper reads a morph's start
 * and end together and blends them at once, so the resulting styles no longer know of morphs.
 * `FillStyle::brush` later builds the gradient, adjusting the stops to what Qt can show.
 */
#include "platform/movie/swf/Styles.h"

#include <QColorSpace>

#include <algorithm>
#include <cmath>

namespace melvix::platform::swf {
namespace {

constexpr double GRADIENT_RADIUS = 16384 / TWIPS_PER_PIXEL;

enum FillType : uint8_t {
    SOLID = 0x00,
    LINEAR = 0x10,
    RADIAL = 0x12,
    FOCAL = 0x13,
    BITMAP = 0x40,
    BITMAP_CLIPPED_BIT = 0x01,
    BITMAP_HARD_BIT = 0x02,
};

// The overloads share one name so that `value` can blend whatever type it has read.
double blend(double from, double to, double ratio) {
    return std::lerp(from, to, ratio);
}

QColor blend(const QColor& from, const QColor& to, double ratio) {
    // Rounds to whole channel values: halfway from 100 to 201 is 151.
    const auto channel = [&](int (QColor::*get)() const) { return qRound(blend((from.*get)(), (to.*get)(), ratio)); };
    return {channel(&QColor::red), channel(&QColor::green), channel(&QColor::blue), channel(&QColor::alpha)};
}

QTransform blend(const QTransform& from, const QTransform& to, double ratio) {
    const auto entry = [&](qreal (QTransform::*get)() const) { return blend((from.*get)(), (to.*get)(), ratio); };
    return {entry(&QTransform::m11), entry(&QTransform::m12), entry(&QTransform::m21),
            entry(&QTransform::m22), entry(&QTransform::dx),  entry(&QTransform::dy)};
}

FillStyle::Stop blend(const FillStyle::Stop& from, const FillStyle::Stop& to, double ratio) {
    return {blend(from.position, to.position, ratio), blend(from.color, to.color, ratio)};
}

/// Qt blends stops as they are stored, so blending in linear light takes stops in between.
std::vector<FillStyle::Stop> throughLinearLight(const std::vector<FillStyle::Stop>& stops) {
    constexpr int STEPS = 16;
    static const auto toLinear = QColorSpace(QColorSpace::SRgb).transformationToColorSpace(QColorSpace::SRgbLinear);
    static const auto toStored = QColorSpace(QColorSpace::SRgbLinear).transformationToColorSpace(QColorSpace::SRgb);

    std::vector<FillStyle::Stop> result{stops.front()};
    for (size_t index = 1; index < stops.size(); ++index) {
        const FillStyle::Stop from{stops[index - 1].position, toLinear.map(stops[index - 1].color)};
        const FillStyle::Stop to{stops[index].position, toLinear.map(stops[index].color)};
        for (int step = 1; step < STEPS; ++step) {
            const auto between = blend(from, to, double(step) / STEPS);
            result.push_back({between.position, toStored.map(between.color)});
        }
        result.push_back(stops[index]);
    }
    return result;
}

/// Stops at one position make a hard edge, which Qt keeps only when they differ a little.
QGradientStops risingStops(const std::vector<FillStyle::Stop>& stops) {
    constexpr double NUDGE = 1e-6;
    QGradientStops result;
    double highest = 0;
    for (const auto& stop : stops) {
        // A stop that lies before its predecessor is moved up to it, so positions do not fall.
        highest = std::max(highest, stop.position);
        const double share = double(result.size()) / double(stops.size());
        // The share grows with each stop and stays below 1, so positions rise strictly and do not
        // pass 1. Of four stops, the second and third both at 0.5 come out as 0.49999975 and 0.5.
        result.append({highest * (1 - NUDGE) + share * NUDGE, stop.color});
    }
    return result;
}

class StyleReader {
public:
    StyleReader(BitReader& in, TagCode form, double ratio) : _in(in), _form(form), _ratio(ratio) {}

    template <class Style>
    std::vector<Style> list(Style (StyleReader::*readOne)()) {
        constexpr int LONG_COUNT = 0xFF;
        int count = _in.u8();
        // A count of 255 announces a longer one, except for the fills of the first shape version,
        // where it simply means 255.
        if (count == LONG_COUNT && (_form != TagCode::DefineShape || std::is_same_v<Style, LineStyle>))
            count = _in.u16();
        std::vector<Style> styles;
        while (count-- > 0 && _in.ok()) styles.push_back((this->*readOne)());
        return styles;
    }

    FillStyle fill() {
        FillStyle style;
        const uint8_t type = _in.u8();
        if (type == SOLID) {
            style.color = color();
        } else if (type == LINEAR || type == RADIAL || type == FOCAL) {
            // The type goes along because a focal gradient has one more field at its end.
            readGradient(style, type);
        } else if ((type & ~(BITMAP_CLIPPED_BIT | BITMAP_HARD_BIT)) == BITMAP) {
            readBitmap(style, type);
        } else {
            // Without knowing the type, its length cannot be told either, so the reader fails and
            // `list` stops.
            _in.fail();
        }
        return style;
    }

    LineStyle line() {
        LineStyle style;
        // In a morph both widths come before the options, which `value` takes care of by reading
        // twice here.
        style.width = value([&] { return _in.u16() / TWIPS_PER_PIXEL; });
        const bool extended = _form == TagCode::DefineShape4 || _form == TagCode::DefineMorphShape2;
        if (extended && readLineOptions(style)) {
            style.fill = fill();
        } else {
            style.fill.color = color();
        }
        return style;
    }

private:
    /// A morph stores each value twice: for its start and for its end.
    template <class Read>
    std::invoke_result_t<Read> value(Read read) {
        // The start must be read before the end. Held in a variable, it does not depend on the
        // order in which arguments are evaluated.
        const auto start = read();
        const bool morphs = _form == TagCode::DefineMorphShape || _form == TagCode::DefineMorphShape2;
        return morphs ? blend(start, read(), _ratio) : start;
    }

    QColor oneColor() {
        // The first two shape versions store colours without alpha.
        return _form == TagCode::DefineShape || _form == TagCode::DefineShape2 ? _in.rgb() : _in.rgba();
    }
    QColor color() {
        return value([&] { return oneColor(); });
    }
    QTransform matrix() {
        return value([&] { return _in.matrix(); });
    }

    void readGradient(FillStyle& style, uint8_t type) {
        // Two bits choose among four entries, so the last one is needed to keep the index in
        // range. It pads, like the first.
        constexpr QGradient::Spread SPREADS[] = {QGradient::PadSpread, QGradient::ReflectSpread,
                                                 QGradient::RepeatSpread, QGradient::PadSpread};
        style.kind = type == LINEAR ? FillStyle::Kind::Linear : FillStyle::Kind::Radial;
        style.matrix = matrix();
        style.spread = SPREADS[_in.bits(2)];
        style.linearLight = _in.bits(2) == 1;
        for (uint32_t count = _in.bits(4); count > 0; --count) {
            // A morph stores a stop's start and end side by side, so whole stops are blended,
            // position and colour alike.
            style.stops.push_back(value([&] { return FillStyle::Stop{_in.u8() / 255.0, oneColor()}; }));
        }
        if (type == FOCAL) style.focus = value([&] { return _in.fixed8(); });
    }

    void readBitmap(FillStyle& style, uint8_t type) {
        style.kind = FillStyle::Kind::Bitmap;
        style.bitmap = _in.u16();
        // Bitmap matrices lead from bitmap pixels to twips. `scale` acts before the matrix, so a
        // factor of 20 becomes 1 and the shift stays as read.
        style.matrix = matrix().scale(1 / TWIPS_PER_PIXEL, 1 / TWIPS_PER_PIXEL);
        style.repeats = !(type & BITMAP_CLIPPED_BIT);
        style.smooth = !(type & BITMAP_HARD_BIT);
    }

    /// Returns whether a fill style follows in place of a colour.
    bool readLineOptions(LineStyle& style) {
        constexpr Qt::PenCapStyle CAPS[] = {Qt::RoundCap, Qt::FlatCap, Qt::SquareCap, Qt::RoundCap};
        constexpr Qt::PenJoinStyle JOINS[] = {Qt::RoundJoin, Qt::BevelJoin, Qt::MiterJoin, Qt::RoundJoin};
        style.cap = CAPS[_in.bits(2)];
        style.join = JOINS[_in.bits(2)];
        const bool hasFill = _in.flag();
        // Two flags, one for each direction; the width stays fixed only when both are set.
        style.scales = _in.bits(2) != 0b11;
        _in.bits(6);  // pixel hinting, reserved
        style.closes = !_in.flag();
        _in.bits(2);  // the cap at the end
        // The limit is stored for mitred joins alone. Reading it for others would take bytes from
        // the colour or fill that follows. It counts in 256ths, so 768 means 3.
        if (style.join == Qt::MiterJoin) style.miterLimit = _in.u16() / 256.0;
        return hasFill;
    }

    BitReader& _in;
    TagCode _form;
    double _ratio;
};

}  // namespace

QBrush FillStyle::brush() const {
    if (kind == Kind::Solid) return color;
    // Bitmap fills end here as well, since they have no stops.
    if (stops.empty()) return {};
    // A matrix that flattens the gradient cannot be inverted for painting, so the last colour
    // fills the area.
    if (!matrix.isInvertible()) return stops.back().color;

    constexpr double FARTHEST_FOCUS = 0.98;
    // Keeps the focus inside the circle: a focus of 1 ends up at 0.98 × 819.2, about 803 pixels
    // from the centre.
    const QPointF focalPoint(std::clamp(focus, -FARTHEST_FOCUS, FARTHEST_FOCUS) * GRADIENT_RADIUS, 0);
    QGradient gradient = QLinearGradient(-GRADIENT_RADIUS, 0, GRADIENT_RADIUS, 0);
    if (kind == Kind::Radial) gradient = QRadialGradient(QPointF(), GRADIENT_RADIUS, focalPoint);
    gradient.setSpread(spread);
    // Blends colour and alpha separately, without multiplying one by the other first.
    gradient.setInterpolationMode(QGradient::ComponentInterpolation);
    gradient.setStops(risingStops(linearLight ? throughLinearLight(stops) : stops));

    QBrush result(gradient);
    result.setTransform(matrix);
    return result;
}

bool FillStyle::opaque() const {
    if (kind == Kind::Solid) return color.alpha() == 255;
    // A bitmap counts as not opaque, as it has no stops.
    return !stops.empty() && std::ranges::all_of(stops, [](const Stop& stop) { return stop.color.alpha() == 255; });
}

Styles Styles::read(BitReader& in, TagCode form, double ratio) {
    StyleReader reader(in, form, ratio);
    // The braces fix the order of the two calls: fills are stored before lines.
    return {reader.list(&StyleReader::fill), reader.list(&StyleReader::line)};
}

}  // namespace melvix::platform::swf

/*
 * Turns the body of a bitmap tag into pixels, or reads just its size from the header. Embedded
 * pictures go through the common picture decoder, JPEG data after its streams are joined; lossless
 * ones are inflated and unpacked here. Separate alpha is merged into the decoded JPEG. Either way
 * the result is a 32-bit image, premultiplied where it has alpha, and failures give a null image
 * or an empty size.
 */
#include "platform/movie/swf/Bitmaps.h"

#include <span>

#include "platform/core/Limits.h"
#include "platform/core/Zlib.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform::swf {
namespace {

enum LosslessFormat : uint8_t { PALETTE = 3, RGB15 = 4, RGB32 = 5 };

QImage reduced(const QImage& image, int halvings) {
    const QSize size = halved(image.size(), halvings);
    return size == image.size() ? image : image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Only for formats of 32 bits a pixel: their rows follow each other without gaps, so the whole
// image is one run. `bits` also detaches the image from any copy that shares its pixels.
std::span<QRgb> pixelsOf(QImage& image) {
    return {reinterpret_cast<QRgb*>(image.bits()), size_t(image.sizeInBytes()) / sizeof(QRgb)};
}

/// A premultiplied pixel; colours brighter than their alpha would overflow when they are blended.
QRgb premultiplied(int red, int green, int blue, int alpha) {
    return qRgba(std::min(red, alpha), std::min(green, alpha), std::min(blue, alpha), alpha);
}

/// Movies keep tables and picture as streams of their own, and old ones begin with a stray end marker. This joins all
/// of it into one stream by dropping the start and end markers that come before the pixel data.
QByteArray joinJpegStreams(QByteArray streams) {
    constexpr uint16_t START = 0xFFD8, END = 0xFFD9, SCAN = 0xFFDA, FIRST_MARKER = 0xFFC0, PADDING = 0xFFFF;
    QByteArray joined("\xFF\xD8");
    ByteReader in(std::move(streams));
    for (qsizetype start = 0; in.ok(); start = in.position()) {
        const uint16_t marker = in.readUint16();
        if (marker == START || marker == END) continue;
        // A segment carries its own length. From the scan marker on, or where no marker stands,
        // the lengths can no longer be followed, so the rest is copied as it is.
        const bool isSegment = marker >= FIRST_MARKER && marker != SCAN && marker != PADDING;
        // The length counts its own two bytes, which are read by now: a length of 67 leaves 65 to
        // skip.
        in.skip(isSegment ? in.readUint16() - 2 : in.bytesAvailable());
        joined.append(QByteArrayView(in.bytes()).sliced(start, in.position() - start));
    }
    return joined;
}

QByteArray embeddedPicture(QByteArrayView data, QByteArrayView tables = {}) {
    const ContentType type = ContentInfo::typeOf(data);
    // Data of an unknown type counts as JPEG as well, because a stray marker at its start can hide
    // what it is.
    const bool isJpeg = type != ContentType::Png && type != ContentType::Gif;
    return isJpeg ? joinJpegStreams(tables.toByteArray().append(data)) : data.toByteArray();
}

QImage decodeEmbedded(QByteArrayView data, QByteArrayView tables = {}, int halvings = 0) {
    // Two halvings allow a quarter of a screen pixel for each pixel. `ShownSize` rounds up as
    // `halved` does, so a side of 5 becomes 2 both ways. With none the factor is 1 and the picture
    // stays whole.
    return decodePicture(embeddedPicture(data, tables), ShownSize{.most = std::ldexp(1.0, -halvings)}).valueOr({});
}

QSize sizeOfEmbedded(QByteArrayView data, QByteArrayView tables = {}) {
    const QByteArray picture = embeddedPicture(data, tables);
    QBuffer buffer;
    buffer.setData(picture);
    const QSize size = QImageReader(&buffer).size();
    return limits::fitsPicture(size.width(), size.height()) ? size : QSize();
}

/// The colours should be premultiplied already, but not all writers do that, and the pixels tell.
void applyAlpha(QImage& image, QByteArrayView compressed) {
    constexpr int JPEG_NOISE = 48, PIXELS_PER_OUTLIER = 50;
    const std::span<QRgb> pixels = pixelsOf(image);
    const QByteArray alphas = inflateUpTo(compressed, qsizetype(pixels.size())).bytes;
    // With too few alpha values the image is left as it was, opaque.
    if (size_t(alphas.size()) < pixels.size()) return;

    qsizetype translucent = 0, tooBright = 0;
    for (size_t index = 0; index < pixels.size(); ++index) {
        const QRgb color = pixels[index];
        const int alpha = uint8_t(alphas[index]);
        pixels[index] = qRgba(qRed(color), qGreen(color), qBlue(color), alpha);
        translucent += alpha < 255;
        // JPEG blurs colours a little, so a colour must exceed its alpha clearly: at alpha 100, a
        // channel of 140 passes and one of 160 counts. Opaque pixels never count.
        tooBright += std::max({qRed(color), qGreen(color), qBlue(color)}) > alpha + JPEG_NOISE;
    }
    // More than one outlier per fifty translucent pixels means the colours are not premultiplied
    // yet. With 1000 translucent pixels, 20 outliers are put down to noise and 21 are not.
    const bool straight = tooBright * PIXELS_PER_OUTLIER > translucent;
    for (QRgb& pixel : pixels) {
        pixel = straight ? qPremultiply(pixel) : premultiplied(qRed(pixel), qGreen(pixel), qBlue(pixel), qAlpha(pixel));
    }
    // The pixels hold premultiplied values already, so only the format's name changes. A
    // conversion from RGB32 would take every pixel for opaque and lose the alpha.
    image.reinterpretAsFormat(QImage::Format_ARGB32_Premultiplied);
}

// The length tells where the JPEG ends, so afterwards the reader stands at the compressed alpha.
QByteArrayView jpegWithAlpha(BitReader& in, TagCode code) {
    const uint32_t length = in.u32();
    if (code == TagCode::DefineBitsJpeg4) in.u16();  // deblocking strength
    return in.view(length);
}

/// The alpha is stored for every pixel of the whole picture, so it is decoded whole and reduced after.
QImage readJpegWithAlpha(BitReader& in, TagCode code, int halvings) {
    QImage image = decodeEmbedded(jpegWithAlpha(in, code));
    // A decoded picture without an alpha channel is RGB32. One that brought its own alpha keeps
    // it, and a failed, null image has another format and is passed over.
    if (image.format() == QImage::Format_RGB32) applyAlpha(image, in.rest());
    return reduced(image, halvings);
}

QRgb fromRgb15(uint16_t value) {
    // Stretches 0 to 31 over 0 to 255, so that 31 gives full brightness and 16 gives 131.
    const auto channel = [&](int shift) { return (value >> shift & 31) * 255 / 31; };
    return qRgb(channel(10), channel(5), channel(0));
}

QImage readLossless(BitReader& in, bool hasAlpha) {
    const uint8_t format = in.u8();
    const int width = in.u16(), height = in.u16();
    // Checked before the lengths are worked out and anything is inflated or allocated for them.
    if (format < PALETTE || format > RGB32 || !limits::fitsPicture(width, height)) return {};
    // The byte holds one less than the number of colours, so 255 stands for 256.
    const int colors = format == PALETTE ? in.u8() + 1 : 0;
    // The formats follow each other so that the shift gives 1, 2 or 4 bytes a pixel. Rows are
    // filled up to a multiple of 4 bytes: a palette row 5 pixels wide takes 3 more.
    const int rowBytes = width << (format - PALETTE), padding = -rowBytes & 3;
    const qsizetype paletteBytes = colors * (hasAlpha ? 4 : 3);
    const qsizetype length = paletteBytes + qsizetype(rowBytes + padding) * height;

    ByteReader data(inflateUpTo(in.rest(), length).bytes);
    // The padding after the last row may be missing, as no pixel depends on it.
    if (!data.has(length - padding)) return {};
    std::array<QRgb, 256> palette;
    // A pixel may name a colour beyond those given. As the index is one byte and all 256 entries
    // are filled, it then finds a transparent or black one.
    palette.fill(hasAlpha ? 0 : qRgb(0, 0, 0));
    for (QRgb& color : std::span(palette).first(colors)) {
        const QRgb rgb = data.readUint24();
        color = premultiplied(qRed(rgb), qGreen(rgb), qBlue(rgb), hasAlpha ? data.readUint8() : 255);
    }
    const auto readPixel = [&] {
        if (format == PALETTE) return palette[data.readUint8()];
        if (format == RGB15) return fromRgb15(data.readUint16());
        const QRgb argb = data.readUint32();
        return premultiplied(qRed(argb), qGreen(argb), qBlue(argb), hasAlpha ? qAlpha(argb) : 255);
    };

    QImage image(width, height, hasAlpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    // Each round fills one row and drops it from the span, until nothing is left.
    for (auto pixels = pixelsOf(image); !pixels.empty(); pixels = pixels.subspan(width)) {
        std::ranges::generate(pixels.first(width), readPixel);
        data.skip(padding);
    }
    return image;
}

}  // namespace

QSize halved(QSize size, int halvings) {
    // Stops at a single pixel, however many halvings are asked for. A size of 5 x 1 goes to 3 x 1,
    // 2 x 1 and 1 x 1.
    for (; halvings > 0 && (size.width() > 1 || size.height() > 1); --halvings) {
        size = {(size.width() + 1) / 2, (size.height() + 1) / 2};
    }
    return size;
}

QImage readBitmap(const Tag& tag, QByteArrayView jpegTables, int halvings) {
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    switch (tag.code) {
        // Only this tag takes its tables from outside; the other JPEG tags are decoded without
        // `jpegTables`.
        case TagCode::DefineBits: return decodeEmbedded(in.rest(), jpegTables, halvings);
        case TagCode::DefineBitsJpeg2: return decodeEmbedded(in.rest(), {}, halvings);
        case TagCode::DefineBitsJpeg3:
        case TagCode::DefineBitsJpeg4: return readJpegWithAlpha(in, tag.code, halvings);
        case TagCode::DefineBitsLossless: return reduced(readLossless(in, false), halvings);
        case TagCode::DefineBitsLossless2: return reduced(readLossless(in, true), halvings);
        default: return {};
    }
}

QSize sizeOfBitmap(const Tag& tag, QByteArrayView jpegTables) {
    BitReader in(tag.body);
    in.skip(sizeof(CharacterId));
    switch (tag.code) {
        case TagCode::DefineBits: return sizeOfEmbedded(in.rest(), jpegTables);
        case TagCode::DefineBitsJpeg2: return sizeOfEmbedded(in.rest());
        case TagCode::DefineBitsJpeg3:
        case TagCode::DefineBitsJpeg4: return sizeOfEmbedded(jpegWithAlpha(in, tag.code));
        case TagCode::DefineBitsLossless:
        case TagCode::DefineBitsLossless2: {
            in.u8();
            const int width = in.u16(), height = in.u16();
            // The same limit as in `readLossless`, so a picture too large to be decoded has no
            // size either.
            return in.ok() && limits::fitsPicture(width, height) ? QSize(width, height) : QSize();
        }
        default: return {};
    }
}

}  // namespace melvix::platform::swf

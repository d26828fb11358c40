/*
 * Compares pictures and colours with a tolerance for each channel, for use in GoogleTest
 * assertions. Pictures are first brought to a 32-bit format, so that their pixels can be walked as
 * one flat span. A mismatch saves both pictures and names the files in the failure message.
 */
#include "support/Pictures.h"

#include <QBuffer>

#include "support/Paths.h"

namespace melvix::test {
namespace {

// The largest difference of any one channel, not their sum: (10, 20, 30) against (12, 60, 30)
// gives 40.
int difference(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

// Needs a 32-bit format, whose rows have no padding between them. The span points into the
// picture, which must outlive it.
std::span<const QRgb> pixelsOf(const QImage& picture) {
    return {reinterpret_cast<const QRgb*>(picture.constBits()), size_t(picture.width()) * picture.height()};
}

std::string keep(const QImage& actual, const QImage& expected) {
    // Null outside a running test, so a mismatch may only be reported from within one.
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    const QString stem = outputPath(QString("%1.%2").arg(test->test_suite_name(), test->name()));
    actual.save(stem + "-actual.png");
    expected.save(stem + "-expected.png");
    return stem.toStdString() + "-*.png";
}

}  // namespace

testing::AssertionResult picturesMatch(const QImage& actual, const QImage& expected, double share, int tolerance) {
    if (actual.size() != expected.size() || actual.isNull()) {
        return testing::AssertionFailure() << "the sizes differ or are empty; see " << keep(actual, expected);
    }
    // With premultiplied alpha, fully transparent pixels are equal whatever colour they carried.
    const QImage first = actual.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage second = expected.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto a = pixelsOf(first), b = pixelsOf(second);
    size_t differing = 0;
    for (size_t index = 0; index < a.size(); ++index) {
        differing += a[index] != b[index] && difference(a[index], b[index]) > tolerance;
    }
    // The share is an exclusive limit: of 10,000 pixels at 0.005, 49 may differ but 50 fail. The
    // test for zero lets identical pictures match even with a share of 0.
    if (differing == 0 || double(differing) < share * double(a.size())) return testing::AssertionSuccess();
    return testing::AssertionFailure() << differing << " of " << a.size() << " pixels differ; see "
                                       << keep(actual, expected);
}

testing::AssertionResult colorsMatch(Rgb actual, Rgb expected, int tolerance) {
    if (difference(actual & 0xFFFFFF, expected & 0xFFFFFF) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << qPrintable(QColor(actual).name() + " is not " + QColor(expected).name());
}

int countPixels(const QImage& picture, Rgb color, QRect area, int tolerance) {
    // Parts of the area outside the picture are copied as transparent pixels, which stay uncounted
    // at tolerances below 255 because the colour is made opaque.
    const QImage part = picture.copy(area).convertToFormat(QImage::Format_ARGB32);
    return int(std::ranges::count_if(pixelsOf(part),
                                     [&](QRgb pixel) { return difference(pixel, color | 0xFF000000) <= tolerance; }));
}

QByteArray plainPng(Rgb color, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(color));
    QBuffer png;
    image.save(&png, "png");
    return png.data();
}

}  // namespace melvix::test

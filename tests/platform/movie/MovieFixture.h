/*
 * Gives the movie tests a stage with one loader on it and the steps they share: make bytes, load
 * them, let the clock settle and compare single pixels. Bytes go in through open() or show(), and
 * shows() then reads what was painted.
 */
#pragma once

#include <QBuffer>

#include "platform/movie/ContentLoader.h"
#include "platform/movie/Movie.h"
#include "support/MovieBytes.h"
#include "support/StageTest.h"

namespace melvix::test {

inline constexpr Rgb RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

inline QTransform shift(double x, double y) {
    return QTransform::fromTranslate(x, y);
}

// JPEG keeps colours only roughly even at quality 100, which the tolerance in shows() allows for.
inline QByteArray encoded(QSize size, Rgb color, const char* format) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(color));
    QBuffer buffer;
    image.save(&buffer, format, 100);
    return buffer.data();
}

/// A loader on a stage.
class MovieFixture : public StageTest {
public:
    struct Probe {
        int x;
        int y;
        Rgb color;
    };

    explicit MovieFixture(int width = 100, int height = 100) : StageTest(width, height) { stage->addChild(loader); }

    // Gives null after a failed load, so callers test the result before they use it.
    Ref<Movie> open(const QByteArray& bytes) {
        loader->loadBytes(bytes);
        EXPECT_TRUE(clock.settle());
        return as<Movie>(loader->content());
    }

    /// Ends the frame and opens the movie. A copy is left in test-output/seeds, for the fuzzer to start from.
    Ref<Movie> show(MovieBytes movie) {
        const QByteArray bytes = movie.showFrame().file();
        // The name comes from the bytes, so the same movie goes to the same file. Writing it first
        // keeps it even if loading crashes.
        putFile(outputPath("seeds/" + QString::number(qHash(bytes), 36) + ".swf"), bytes);
        auto result = open(bytes);
        EXPECT_TRUE(result);
        return result;
    }

    testing::AssertionResult shows(std::initializer_list<Probe> probes, int tolerance = 8) {
        for (const auto& [x, y, color] : probes) {
            if (auto match = colorsMatch(pixel(x, y), color, tolerance); !match)
                return match << " at " << x << ", " << y;
        }
        return testing::AssertionSuccess();
    }

    Ref<ContentLoader> loader = make<ContentLoader>();
};

}  // namespace melvix::test

#pragma once

#include <optional>
#include <vector>

#include "support/MovieBytes.h"

namespace melvix::test {

/// Writes GIFs of one-pixel frames on a screen of any size, whose palette is black, red, green and blue.
struct GifBytes {
    enum Disposal { KEEP = 1, CLEAR = 2, RESTORE = 3 };
    enum Ink { CLEAR_INK, RED_INK, GREEN_INK, BLUE_INK };

    /// A frame of one pixel at (x, 0), shown `centiseconds`, whose clear ink is transparent.
    static QByteArray frame(int x, Ink ink, int centiseconds, Disposal disposal) {
        constexpr int RESET = 4, END = 5;
        Bits frame = Bits().add("\x21\xF9\x04").u8(disposal << 2 | 1).u16(centiseconds).u8(CLEAR_INK).u8(0);
        return frame.u8(',').u16(x).u16(0).u16(1).u16(1).u8(0).u8(2).u8(2).u16(RESET | ink << 3 | END << 6).u8(0);
    }

    /// Without `repeats` the frames show once; 0 repeats them for ever.
    static QByteArray file(const QByteArray& frames, std::optional<int> repeats = {}, QSize size = {4, 1}) {
        constexpr Rgb PALETTE[] = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
        Bits file = Bits().add("GIF89a").u16(size.width()).u16(size.height()).u8(0x81).u16(0);
        for (const Rgb color : PALETTE) file.rgb(color);
        if (repeats) file.add("\x21\xFF\x0BNETSCAPE2.0\x03\x01").u16(*repeats).u8(0);
        return file.add(frames).u8(';');
    }

    /// A frame of any size and colours, for `picture`.
    struct Frame {
        QRect area;
        std::vector<uint8_t> pixels;  ///< row after row, top down, whether interlaced or not
        std::vector<Rgb> palette;     ///< its own; none takes the file's
        int transparent = -1;
        int disposal = KEEP;   ///< 0 leaves it unsaid
        int centiseconds = 0;  ///< less than 0 leaves out its graphic control block
        bool interlaced = false;
    };

    /// A GIF of frames of any size. Its pixels are written as single codes, with the code width growing as a
    /// decoder's table grows and a clear code when the table is full.
    static QByteArray picture(QSize screen, const std::vector<Rgb>& palette, const std::vector<Frame>& frames,
                              std::optional<int> repeats = {}, int background = 0) {
        QByteArray file = "GIF89a";
        word(file, screen.width());
        word(file, screen.height());
        file += char(palette.empty() ? 0 : 0x80 | tableBits(palette));
        file += char(background);
        file += char(0);
        table(file, palette);
        if (repeats) {
            file += QByteArray("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
            word(file, *repeats);
            file += char(0);
        }
        for (const Frame& frame : frames) {
            if (frame.centiseconds >= 0) {
                file += QByteArray("\x21\xF9\x04", 3);
                file += char(frame.disposal << 2 | (frame.transparent >= 0 ? 1 : 0));
                word(file, frame.centiseconds);
                file += char(std::max(0, frame.transparent));
                file += char(0);
            }
            file += ',';
            for (const int value : {frame.area.x(), frame.area.y(), frame.area.width(), frame.area.height()})
                word(file, value);
            file += char((frame.palette.empty() ? 0 : 0x80 | tableBits(frame.palette)) | (frame.interlaced ? 0x40 : 0));
            table(file, frame.palette);
            pack(file, frame.interlaced ? interlace(frame) : frame.pixels,
                 std::max(2, tableBits(frame.palette.empty() ? palette : frame.palette) + 1));
        }
        return file + ';';
    }

    /// The colour of the `index`th pixel of the `tile`th tile in `tiles`: no two are alike.
    static Rgb tileColor(int tile, int index) {
        constexpr uint32_t SPREAD = 0x9E3779, COLORS = 0xFFFFFF;  // odd, so that no two numbers meet
        return Rgb((uint32_t(tile) * 256 + uint32_t(index)) * SPREAD & COLORS);
    }

    /// A GIF of full colour as such GIFs are made: the screen in tiles of 16 x 16, left to right and top down, one a
    /// frame, each with a palette of its own whose 256 colours it shows once each. Shown once, each frame for
    /// `centiseconds`.
    static QByteArray tiles(QSize screen, int centiseconds) {
        constexpr int SIDE = 16;
        std::vector<Frame> frames;
        for (int top = 0; top + SIDE <= screen.height(); top += SIDE) {
            for (int left = 0; left + SIDE <= screen.width(); left += SIDE) {
                Frame tile{.area = {left, top, SIDE, SIDE}, .centiseconds = centiseconds};
                for (int index = 0; index < SIDE * SIDE; ++index) {
                    tile.pixels.push_back(uint8_t(index));
                    tile.palette.push_back(tileColor(int(frames.size()), index));
                }
                frames.push_back(std::move(tile));
            }
        }
        return picture(screen, {}, frames);
    }

private:
    static void word(QByteArray& file, int value) {
        file += char(value & 0xFF);
        file += char(value >> 8 & 0xFF);
    }

    /// The table's size as GIF writes it: 2 to the power of one more.
    static int tableBits(const std::vector<Rgb>& palette) {
        int bits = 0;
        while ((2 << bits) < int(palette.size())) ++bits;
        return bits;
    }

    static void table(QByteArray& file, const std::vector<Rgb>& palette) {
        if (palette.empty()) return;
        for (int index = 0; index < 2 << tableBits(palette); ++index) {
            const Rgb color = size_t(index) < palette.size() ? palette[size_t(index)] : 0;
            file += char(qRed(color));
            file += char(qGreen(color));
            file += char(qBlue(color));
        }
    }

    static std::vector<uint8_t> interlace(const Frame& frame) {
        const int width = frame.area.width(), height = frame.area.height();
        std::vector<uint8_t> rows;
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
            for (int row = first; row < height; row += step) {
                // The pixels of a frame cut short end within its rows.
                const auto start = std::min(qsizetype(row) * width, qsizetype(frame.pixels.size()));
                const auto end = std::min(start + width, qsizetype(frame.pixels.size()));
                rows.insert(rows.end(), frame.pixels.begin() + start, frame.pixels.begin() + end);
            }
        }
        return rows;
    }

    static void pack(QByteArray& file, const std::vector<uint8_t>& pixels, int literalBits) {
        constexpr int MAX_CODES = 4096;
        const int clear = 1 << literalBits;
        QByteArray data;
        uint32_t buffer = 0;
        int filled = 0, width = literalBits + 1, next = clear + 2;
        bool first = true;
        const auto emit = [&](int code) {
            buffer |= uint32_t(code) << filled;
            for (filled += width; filled >= 8; filled -= 8, buffer >>= 8) data += char(buffer & 0xFF);
        };
        emit(clear);
        for (const uint8_t pixel : pixels) {
            emit(pixel);
            if (!std::exchange(first, false) && next < MAX_CODES && ++next == 1 << width && width < 12) ++width;
            if (next == MAX_CODES) {
                emit(clear);
                width = literalBits + 1;
                next = clear + 2;
                first = true;
            }
        }
        emit(clear + 1);
        if (filled > 0) data += char(buffer & 0xFF);
        file += char(literalBits);
        for (qsizetype at = 0; at < data.size(); at += 255) {
            const QByteArray block = data.mid(at, 255);
            file += char(block.size());
            file += block;
        }
        file += char(0);
    }
};

}  // namespace melvix::test

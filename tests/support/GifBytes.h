#pragma once

#include <optional>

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
};

}  // namespace melvix::test

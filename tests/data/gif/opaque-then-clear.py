#!/usr/bin/env python3
"""Writes opaque-then-clear.gif: 80 x 60, 20 frames of 100 ms, repeated for ever, as some writers make an
animation from pictures with transparency. The first frame is opaque: white, with a red disc in the middle. Each later
frame covers the whole screen with a transparent colour (index 0, white) around a red disc that moves to the right,
and every frame is cleared away to the background before the next one. Run it again to remake the file."""
import pathlib
import struct

WIDTH, HEIGHT, FRAMES, CENTISECONDS, RADIUS = 80, 60, 20, 10, 14
PALETTE = [(255, 255, 255), (220, 30, 30), (20, 120, 40), (250, 210, 0)]
CLEAR_TO_BACKGROUND = 2


def pack(pixels, literal_bits=2):
    """LZW as GIF has it: codes least significant bit first, a clear code when the table is full."""
    clear, end = 1 << literal_bits, (1 << literal_bits) + 1
    data, buffer, filled = bytearray(), 0, 0
    width = literal_bits + 1

    def emit(code):
        nonlocal buffer, filled
        buffer |= code << filled
        filled += width
        while filled >= 8:
            data.append(buffer & 0xFF)
            buffer >>= 8
            filled -= 8

    def fresh():
        return {(index,): index for index in range(clear)}

    table, next_code = fresh(), clear + 2
    emit(clear)
    run = ()
    for pixel in pixels:
        if run + (pixel,) in table:
            run += (pixel,)
            continue
        emit(table[run])
        if next_code == 4096:
            emit(clear)
            table, next_code, width = fresh(), clear + 2, literal_bits + 1
        else:
            table[run + (pixel,)] = next_code
            next_code += 1
            if next_code > 1 << width and width < 12:
                width += 1
        run = (pixel,)
    emit(table[run])
    emit(end)
    if filled > 0:
        data.append(buffer & 0xFF)
    out = bytearray([literal_bits])
    for at in range(0, len(data), 255):
        block = data[at:at + 255]
        out += bytes([len(block)]) + block
    return bytes(out + b"\0")


def disc(centre_x, background):
    return [1 if (x - centre_x) ** 2 + (y - HEIGHT // 2) ** 2 <= RADIUS ** 2 else background
            for y in range(HEIGHT) for x in range(WIDTH)]


def main():
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", WIDTH, HEIGHT, 0x81, 0, 0))
    for color in PALETTE:
        out += bytes(color)
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", 0) + b"\0"
    for number in range(FRAMES):
        transparent = number > 0
        flags = CLEAR_TO_BACKGROUND << 2 | (1 if transparent else 0)
        out += b"\x21\xF9\x04" + struct.pack("<BHB", flags, CENTISECONDS, 0) + b"\0"
        out += b"," + struct.pack("<HHHHB", 0, 0, WIDTH, HEIGHT, 0)
        out += pack(disc(RADIUS + number * (WIDTH - 2 * RADIUS) // (FRAMES - 1), 0))
    out += b";"
    pathlib.Path(__file__).with_suffix(".gif").write_bytes(out)


main()

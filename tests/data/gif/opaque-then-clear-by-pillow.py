#!/usr/bin/env python3
"""Writes opaque-then-clear-by-pillow.gif with Pillow, as an animation is commonly saved from pictures with
transparency: 80 x 60, 20 frames of 100 ms, repeated for ever, each cleared away to the background before the next.
The first frame is opaque white with a red disc; the later ones are transparent around a red disc that moves to the
right, and Pillow writes them with a transparent colour. Run it again to remake the file."""
import pathlib

from PIL import Image, ImageDraw

WIDTH, HEIGHT, FRAMES, RADIUS = 80, 60, 20, 14
RED = (220, 30, 30, 255)


def frame(number):
    ground = (255, 255, 255, 255) if number == 0 else (0, 0, 0, 0)
    picture = Image.new("RGBA", (WIDTH, HEIGHT), ground)
    centre = RADIUS + number * (WIDTH - 2 * RADIUS) // (FRAMES - 1)
    top = HEIGHT // 2 - RADIUS
    ImageDraw.Draw(picture).ellipse((centre - RADIUS, top, centre + RADIUS, top + 2 * RADIUS), fill=RED)
    return picture


frames = [frame(number) for number in range(FRAMES)]
out = pathlib.Path(__file__).with_suffix(".gif")
frames[0].save(out, save_all=True, append_images=frames[1:], duration=100, loop=0, disposal=2)

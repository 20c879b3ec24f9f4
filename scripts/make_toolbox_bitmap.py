#!/usr/bin/env python3
"""Draws the control's toolbox picture: a 16 x 15 bitmap at 24 bits per pixel.

An entry field with the digits 12 and a caret, on the light grey that form designers treat as the
toolbox's background. Run from the repository root; it rewrites src/tamlor/control/resources/ctlTolvek.bmp.
"""
import struct
import sys

WIDTH, HEIGHT = 16, 15

# Top row first. . background, K frame, W field, B digits, C caret.
PICTURE = [
    "................",
    "................",
    "KKKKKKKKKKKKKKKK",
    "KWWWWWWWWWWWWWWK",
    "KWWWWWWWWWCWWWWK",
    "KWWBWWBBBWCWWWWK",
    "KWBBWWWWBWCWWWWK",
    "KWWBWWBBBWCWWWWK",
    "KWWBWWBWWWCWWWWK",
    "KWBBBWBBBWCWWWWK",
    "KWWWWWWWWWCWWWWK",
    "KWWWWWWWWWWWWWWK",
    "KKKKKKKKKKKKKKKK",
    "................",
    "................",
]

# (red, green, blue)
COLOURS = {
    ".": (0xC0, 0xC0, 0xC0),
    "K": (0x40, 0x40, 0x40),
    "W": (0xFF, 0xFF, 0xDD),  # the pale yellow of a field that has the focus
    "B": (0x00, 0x00, 0xA0),
    "C": (0x00, 0x00, 0x00),
}


def bitmap():
    assert len(PICTURE) == HEIGHT and all(len(row) == WIDTH for row in PICTURE)
    row_size = (WIDTH * 3 + 3) // 4 * 4
    pixels = bytearray()
    for row in reversed(PICTURE):  # rows are stored bottom-up
        line = bytearray()
        for cell in row:
            red, green, blue = COLOURS[cell]
            line += bytes((blue, green, red))
        pixels += line + bytes(row_size - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    offset = 14 + len(info)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return header + info + pixels


if __name__ == "__main__":
    target = sys.argv[1] if len(sys.argv) > 1 else "src/tamlor/control/resources/ctlTolvek.bmp"
    with open(target, "wb") as out:
        out.write(bitmap())

#!/usr/bin/env python3
"""Draws the program's pictures in the 16-colour VGA palette and writes them:
the window icon and the second icon (32 x 32, 4 bits, .ico), the same window
icon as a .png for desktop launchers, and the logo (334 x 144, 4-bit .bmp).
Run it from anywhere; it rewrites the files beside itself."""
import math
import os
import struct
import zlib

PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
BLACK, DARK_BLUE, DARK_CYAN, SILVER, GREY, RED, YELLOW, BLUE, CYAN, WHITE = 0, 4, 6, 7, 8, 9, 11, 12, 14, 15
SEE_THROUGH = 13  # magenta: the icons' background

# 5 x 7 letters for the logo's word.
LETTERS = {
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "y": [".....", ".....", "#...#", "#...#", ".####", "....#", "####."],
    "p": [".....", ".....", "####.", "#...#", "####.", "#....", "#...."],
    "e": [".....", ".....", ".###.", "#####", "#....", "#...#", ".###."],
    "g": [".....", ".....", ".####", "#...#", ".####", "....#", ".###."],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "s": [".....", ".....", ".####", "#....", ".###.", "....#", "####."],
}


class Picture:
    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def box(self, left, top, right, bottom, colour):
        for y in range(top, bottom):
            for x in range(left, right):
                self.put(x, y, colour)

    def ring(self, cx, cy, outer, inner, colour):
        for y in range(self.height):
            for x in range(self.width):
                distance = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if inner <= distance < outer:
                    self.put(x, y, colour)

    def disc(self, cx, cy, radius, colour):
        self.ring(cx, cy, radius, -1, colour)

    def line(self, x0, y0, x1, y1, thickness, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        for step in range(steps + 1):
            t = step / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.disc(x, y, thickness / 2, colour) if thickness > 1 else self.put(int(x), int(y), colour)

    def word(self, text, left, top, scale, colour):
        for index, letter in enumerate(text):
            for row, bits in enumerate(LETTERS[letter]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        x = left + (index * 6 + column) * scale
                        y = top + row * scale
                        self.box(x, y, x + scale, y + scale, colour)

    def packed_rows(self):
        """Rows bottom-up, two pixels a byte, each row padded to 4 bytes."""
        rows = []
        for row in reversed(self.pixels):
            packed = bytearray()
            for x in range(0, self.width, 2):
                high = row[x]
                low = row[x + 1] if x + 1 < self.width else 0
                packed.append(high << 4 | low)
            while len(packed) % 4:
                packed.append(0)
            rows.append(bytes(packed))
        return b"".join(rows)


def palette_bytes():
    return b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)


def info_header(width, height):
    image = ((width + 7) // 8 * 4) * height
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image, 2835, 2835, 16, 16)


def bmp(picture):
    header = info_header(picture.width, picture.height)
    body = palette_bytes() + picture.packed_rows()
    offset = 14 + len(header) + 64
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(body), 0, 0, offset) + header + body


def ico(picture):
    """One 32 x 32 4-bit image with its AND mask: the see-through colour is
    masked out and stored as black, as icons want it."""
    header = info_header(picture.width, picture.height * 2)
    shown = Picture(picture.width, picture.height, BLACK)
    mask = bytearray()
    for y in reversed(range(picture.height)):
        bits = 0
        for x in range(picture.width):
            see_through = picture.pixels[y][x] == SEE_THROUGH
            shown.pixels[y][x] = BLACK if see_through else picture.pixels[y][x]
            bits = bits << 1 | see_through
        mask += bits.to_bytes(4, "big")
    image = header + palette_bytes() + shown.packed_rows() + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22)
    return directory + image


def png(picture):
    """A paletted PNG whose see-through colour is transparent."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    alpha = bytes(0 if index == SEE_THROUGH else 255 for index in range(len(PALETTE)))
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 4, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(colour) for colour in PALETTE))
            + chunk(b"tRNS", alpha)
            + chunk(b"IDAT", zlib.compress(pack_png_rows(picture), 9))
            + chunk(b"IEND", b""))


def pack_png_rows(picture):
    rows = bytearray()
    for row in picture.pixels:
        rows.append(0)
        for x in range(0, picture.width, 2):
            rows.append(row[x] << 4 | (row[x + 1] if x + 1 < picture.width else 0))
    return bytes(rows)


def window_icon():
    """A magnifying glass over a page with a T on it."""
    icon = Picture(32, 32, SEE_THROUGH)
    icon.box(3, 2, 22, 29, WHITE)
    icon.box(3, 2, 22, 3, GREY)
    icon.box(3, 28, 22, 29, GREY)
    icon.box(3, 2, 4, 29, GREY)
    icon.box(21, 2, 22, 29, GREY)
    icon.box(6, 6, 19, 9, BLACK)
    icon.box(11, 6, 14, 22, BLACK)
    icon.ring(18, 17, 8, 6, DARK_BLUE)
    icon.line(23, 22, 29, 28, 3, DARK_BLUE)
    return icon


def second_icon():
    """A page with a red A on it."""
    icon = Picture(32, 32, SEE_THROUGH)
    icon.box(5, 2, 27, 30, WHITE)
    icon.box(5, 2, 27, 3, GREY)
    icon.box(5, 29, 27, 30, GREY)
    icon.box(5, 2, 6, 30, GREY)
    icon.box(26, 2, 27, 30, GREY)
    icon.line(9, 25, 16, 6, 3, RED)
    icon.line(16, 6, 23, 25, 3, RED)
    icon.box(12, 17, 21, 19, RED)
    return icon


def logo():
    picture = Picture(334, 144, DARK_BLUE)
    for band in range(8):
        picture.box(0, band * 18, 334, band * 18 + 9, BLUE if band % 2 else DARK_BLUE)
    picture.box(8, 8, 326, 136, WHITE)
    picture.box(8, 8, 326, 11, GREY)
    picture.word("Typeglass", 96, 46, 4, BLACK)
    picture.box(92, 86, 310, 90, RED)
    picture.ring(50, 62, 34, 27, DARK_CYAN)
    picture.disc(50, 62, 27, CYAN)
    picture.word("T", 38, 44, 5, BLACK)
    picture.line(74, 86, 96, 112, 9, DARK_CYAN)
    for x in range(92, 312, 12):
        picture.box(x, 104, x + 8, 112, YELLOW if x % 24 else SILVER)
    return picture


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    window, second = window_icon(), second_icon()
    outputs = {
        "typeglasswindow.ico": ico(window),
        "icon_1.ico": ico(second),
        "typeglass.png": png(window),
        "bitmap_1.bmp": bmp(logo()),
    }
    for name, data in outputs.items():
        with open(os.path.join(here, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()

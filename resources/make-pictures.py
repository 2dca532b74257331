#!/usr/bin/env python3
"""Draws the program's pictures in the 16-colour VGA palette and writes them:
the window icon and the second icon (32 x 32, 4 bits, .ico), the same window
icon as a .png for desktop launchers, and the logo (334 x 144, 4-bit .bmp);
for desktops, the window icon also at the other usual sizes, smoothly drawn
(icons/hicolor/SIZExSIZE/apps/typeglass.png), and as an SVG
(icons/hicolor/scalable/apps/typeglass.svg).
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
# The window icon's sizes for desktops beside the 32 x 32 picture itself.
ICON_SIZES = (16, 22, 24, 48, 64, 128, 256)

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


class Drawing:
    """A picture as a list of shapes in pixel coordinates (pixel x, y covers
    x..x+1, y..y+1), painted in order over a background colour. The same list
    gives the exact pixels of the 16-colour files, a smooth picture at any
    size, and a scalable SVG, so that every size shows one picture."""

    def __init__(self, width, height, colour):
        self.width, self.height, self.background = width, height, colour
        self.shapes = []

    def box(self, left, top, right, bottom, colour):
        self.shapes.append(Box(left, top, right, bottom, colour))

    def ring(self, cx, cy, outer, inner, colour):
        self.shapes.append(Ring(cx, cy, outer, inner, colour))

    def disc(self, cx, cy, radius, colour):
        self.ring(cx, cy, radius, -1, colour)

    def line(self, x0, y0, x1, y1, thickness, colour):
        self.shapes.append(Stroke(x0, y0, x1, y1, thickness, colour))

    def word(self, text, left, top, scale, colour):
        for index, letter in enumerate(text):
            for row, bits in enumerate(LETTERS[letter]):
                for column, bit in enumerate(bits):
                    if bit == "#":
                        x = left + (index * 6 + column) * scale
                        y = top + row * scale
                        self.box(x, y, x + scale, y + scale, colour)

    def colour_at(self, x, y):
        colour = self.background
        for shape in self.shapes:
            if shape.covers(x, y):
                colour = shape.colour
        return colour

    def pixels(self):
        """The picture at its own size: each pixel takes the colour at its centre."""
        picture = Picture(self.width, self.height, self.background)
        for y in range(self.height):
            for x in range(self.width):
                picture.pixels[y][x] = self.colour_at(x + 0.5, y + 0.5)
        return picture

    def scaled(self, size, samples=4):
        """The picture at size x size pixels as RGBA rows, each pixel the mean
        of samples x samples points; the see-through colour is transparent."""
        scale = self.width / size
        rows = []
        for y in range(size):
            row = []
            for x in range(size):
                total = [0, 0, 0, 0]
                for sy in range(samples):
                    for sx in range(samples):
                        colour = self.colour_at((x + (sx + 0.5) / samples) * scale,
                                                (y + (sy + 0.5) / samples) * scale)
                        if colour != SEE_THROUGH:
                            for channel, value in enumerate(PALETTE[colour]):
                                total[channel] += value
                            total[3] += 255
                count = samples * samples
                alpha = total[3] / 255
                row.append(tuple(round(value / alpha) if alpha else 0 for value in total[:3])
                           + (round(total[3] / count),))
            rows.append(row)
        return rows

    def svg(self, title):
        shapes = "".join("  " + shape.svg() + "\n" for shape in self.shapes)
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">\n  <title>{title}</title>\n{shapes}</svg>\n')


def svg_colour(colour):
    return "#%02x%02x%02x" % PALETTE[colour]


class Box:
    def __init__(self, left, top, right, bottom, colour):
        self.left, self.top, self.right, self.bottom, self.colour = left, top, right, bottom, colour

    def covers(self, x, y):
        return self.left <= x < self.right and self.top <= y < self.bottom

    def svg(self):
        return (f'<rect x="{self.left}" y="{self.top}" width="{self.right - self.left}" '
                f'height="{self.bottom - self.top}" fill="{svg_colour(self.colour)}"/>')


class Ring:
    """The points at least `inner` and less than `outer` from the centre; an
    inner radius below 0 makes a disc."""

    def __init__(self, cx, cy, outer, inner, colour):
        self.cx, self.cy, self.outer, self.inner, self.colour = cx, cy, outer, inner, colour

    def covers(self, x, y):
        return self.inner <= math.hypot(x - self.cx, y - self.cy) < self.outer

    def svg(self):
        if self.inner <= 0:
            return f'<circle cx="{self.cx}" cy="{self.cy}" r="{self.outer}" fill="{svg_colour(self.colour)}"/>'
        return (f'<circle cx="{self.cx}" cy="{self.cy}" r="{(self.outer + self.inner) / 2}" fill="none" '
                f'stroke="{svg_colour(self.colour)}" stroke-width="{self.outer - self.inner}"/>')


class Stroke:
    """A line with round ends: discs along it, close enough to touch."""

    def __init__(self, x0, y0, x1, y1, thickness, colour):
        self.x0, self.y0, self.x1, self.y1 = x0, y0, x1, y1
        self.radius, self.colour = thickness / 2, colour
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) * 2 + 1
        self.centres = [(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps)
                        for step in range(steps + 1)]

    def covers(self, x, y):
        return any(math.hypot(x - cx, y - cy) < self.radius for cx, cy in self.centres)

    def svg(self):
        return (f'<line x1="{self.x0}" y1="{self.y0}" x2="{self.x1}" y2="{self.y1}" '
                f'stroke="{svg_colour(self.colour)}" stroke-width="{self.radius * 2}" stroke-linecap="round"/>')


class Picture:
    """Pixels as palette indices."""

    def __init__(self, width, height, colour):
        self.width, self.height = width, height
        self.pixels = [[colour] * width for _ in range(height)]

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


def png_chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png(picture):
    """A paletted PNG whose see-through colour is transparent."""
    alpha = bytes(0 if index == SEE_THROUGH else 255 for index in range(len(PALETTE)))
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", picture.width, picture.height, 4, 3, 0, 0, 0))
            + png_chunk(b"PLTE", b"".join(bytes(colour) for colour in PALETTE))
            + png_chunk(b"tRNS", alpha)
            + png_chunk(b"IDAT", zlib.compress(pack_png_rows(picture), 9))
            + png_chunk(b"IEND", b""))


def pack_png_rows(picture):
    rows = bytearray()
    for row in picture.pixels:
        rows.append(0)
        for x in range(0, picture.width, 2):
            rows.append(row[x] << 4 | (row[x + 1] if x + 1 < picture.width else 0))
    return bytes(rows)


def rgba_png(rows):
    """An 8-bit RGBA PNG of rows of (red, green, blue, alpha)."""
    data = b"".join(b"\0" + b"".join(bytes(pixel) for pixel in row) for row in rows)
    return (b"\x89PNG\r\n\x1a\n"
            + png_chunk(b"IHDR", struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 6, 0, 0, 0))
            + png_chunk(b"IDAT", zlib.compress(data, 9))
            + png_chunk(b"IEND", b""))


def window_icon():
    """A magnifying glass over a page with a T on it."""
    icon = Drawing(32, 32, SEE_THROUGH)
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
    icon = Drawing(32, 32, SEE_THROUGH)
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
    picture = Drawing(334, 144, DARK_BLUE)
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
    window_pixels = window.pixels()
    outputs = {
        "typeglasswindow.ico": ico(window_pixels),
        "icon_1.ico": ico(second.pixels()),
        "typeglass.png": png(window_pixels),
        "bitmap_1.bmp": bmp(logo().pixels()),
        "icons/hicolor/scalable/apps/typeglass.svg": window.svg("Typeglass").encode(),
    }
    for size in ICON_SIZES:
        outputs[f"icons/hicolor/{size}x{size}/apps/typeglass.png"] = rgba_png(window.scaled(size))
    for name, data in outputs.items():
        path = os.path.join(here, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()

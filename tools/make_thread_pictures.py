#!/usr/bin/env python3
"""Draws the two pictures of the trapezoidal-thread insert dialog as GIF files:
Trapetool.gif (the insert with its length L and thickness S) and Trapezoid.gif (the thread
profile with pitch e, depth t and tip width b). Usage: make_thread_pictures.py <output folder>"""
import os
import sys

WHITE, BLACK, GREY, BLUE = 0, 1, 2, 3
PALETTE = [(255, 255, 255), (0, 0, 0), (200, 200, 200), (0, 0, 200)]

# 5x7 glyphs of the dimension letters.
GLYPHS = {
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    't': ["00100", "00100", "11111", "00100", "00100", "00100", "00011"],
    'S': ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    'b': ["10000", "10000", "11110", "10001", "10001", "10001", "11110"],
    'e': ["00000", "00000", "01110", "10001", "11111", "10000", "01110"],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([WHITE] * (w * h))

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = c

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for dx in range(width):
                for dy in range(width):
                    self.dot(x + dx - width // 2, y + dy - width // 2, c)

    def polygon(self, pts, fill, edge):
        for y in range(self.h):
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= y < y1) or (y1 <= y < y0):
                    xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[::2], xs[1::2]):
                for x in range(round(a), round(b) + 1):
                    self.dot(x, y, fill)
        for p, q in zip(pts, pts[1:] + pts[:1]):
            self.line(p[0], p[1], q[0], q[1], edge, 2)

    def text(self, x, y, letter, c, scale=2):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == '1':
                    for dx in range(scale):
                        for dy in range(scale):
                            self.dot(x + col * scale + dx, y + row * scale + dy, c)

    def arrow(self, x0, y0, x1, y1, c):
        """A dimension line with arrow heads at both ends."""
        self.line(x0, y0, x1, y1, c)
        for (ax, ay), (bx, by) in (((x0, y0), (x1, y1)), ((x1, y1), (x0, y0))):
            dx, dy = bx - ax, by - ay
            n = max((dx * dx + dy * dy) ** 0.5, 1)
            ux, uy = dx / n, dy / n
            for s in (-1, 1):
                self.line(ax, ay, round(ax + 6 * ux - 3 * s * uy), round(ay + 6 * uy + 3 * s * ux), c)

    def gif(self, path):
        # Uncompressed LZW: a clear code before the table would grow past 3-bit codes.
        clear, end, size = 4, 5, 3
        codes = []
        for i, p in enumerate(self.px):
            if i % 2 == 0:
                codes.append(clear)
            codes.append(p)
        codes.append(end)
        bits, nbits, data = 0, 0, bytearray()
        for code in codes:
            bits |= code << nbits
            nbits += size
            while nbits >= 8:
                data.append(bits & 0xFF)
                bits >>= 8
                nbits -= 8
        if nbits:
            data.append(bits & 0xFF)
        out = bytearray(b"GIF89a")
        out += self.w.to_bytes(2, "little") + self.h.to_bytes(2, "little") + bytes([0xF1, 0, 0])
        for rgb in PALETTE:
            out += bytes(rgb)
        out += b"," + bytes(4) + self.w.to_bytes(2, "little") + self.h.to_bytes(2, "little") + b"\x00"
        out += b"\x02"
        for i in range(0, len(data), 255):
            block = data[i:i + 255]
            out += bytes([len(block)]) + block
        out += b"\x00;"
        with open(path, "wb") as f:
            f.write(out)


def insert_picture():
    c = Canvas(115, 142)
    # The insert seen from above: a plate with the trapezoidal cutting tip at the top.
    c.polygon([(35, 40), (48, 12), (66, 12), (79, 40), (79, 125), (35, 125)], GREY, BLACK)
    c.arrow(95, 12, 95, 125, BLUE)
    c.text(100, 62, 'L', BLUE)
    c.arrow(35, 134, 79, 134, BLUE)
    c.text(52, 120 - 16, 'S', BLUE)
    return c


def thread_picture():
    c = Canvas(333, 160)
    pitch, top, bottom, tip = 96, 50, 100, 28
    flank = (pitch / 2 - tip) / 2
    pts = [(0, bottom)]
    x = 10
    while x + pitch <= 333:
        pts += [(x, bottom), (x + flank, top), (x + flank + tip, top), (x + 2 * flank + tip, bottom)]
        x += pitch
    pts += [(x, bottom), (333, bottom), (333, 150), (0, 150)]
    c.polygon([(round(px), py) for px, py in pts], GREY, BLACK)
    # Pitch e from one flank to the same flank of the next tooth.
    c.line(10 + flank, top - 4, 10 + flank, 14, BLUE)
    c.line(10 + flank + pitch, top - 4, 10 + flank + pitch, 14, BLUE)
    c.arrow(round(10 + flank), 18, round(10 + flank + pitch), 18, BLUE)
    c.text(round(10 + flank + pitch / 2) - 5, 2, 'e', BLUE)
    # Depth t from the crest to the root.
    c.line(10 + pitch * 2 + 10, top, 322, top, BLUE)
    c.arrow(318, top, 318, bottom, BLUE)
    c.text(304, 68, 't', BLUE)
    # Tip width b at the crest.
    c.arrow(round(10 + pitch + flank), top - 10, round(10 + pitch + flank + tip), top - 10, BLUE)
    c.text(round(10 + pitch + flank + tip / 2) - 5, top - 28, 'b', BLUE)
    return c


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(folder, exist_ok=True)
    insert_picture().gif(os.path.join(folder, "Trapetool.gif"))
    thread_picture().gif(os.path.join(folder, "Trapezoid.gif"))


if __name__ == "__main__":
    main()

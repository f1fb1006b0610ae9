#!/usr/bin/env python3
"""Draws the two pictures of the milling workpiece dialog as 24-bit BMP files: mill_cube.bmp (a box
with its length L, width W and height H and the origin mark) and mill_cylinder.bmp (a cylinder
with its diameter D and height H). The dialog lays its edit boxes on the pictures beside the
letters, so the positions here follow the dialog's layout: two pixels per dialog unit of the
210 x 150 picture control. Usage: make_mill_pictures.py <output folder>"""
import math
import os
import struct
import sys

W, H = 420, 300
BACK = (236, 236, 236)
EDGE = (40, 40, 40)
FRONT = (150, 175, 205)
TOP = (190, 210, 235)
SIDE = (115, 140, 175)
DIM = (0, 0, 160)
AXIS = (200, 0, 0)

GLYPHS = {
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'W': ["10001", "10001", "10001", "10101", "10101", "11011", "10001"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'D': ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    'X': ["10001", "10001", "01010", "00100", "01010", "10001", "10001"],
    'Y': ["10001", "10001", "01010", "00100", "00100", "00100", "00100"],
    'Z': ["11111", "00001", "00010", "00100", "01000", "10000", "11111"],
    '0': ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
}


class Canvas:
    def __init__(self):
        self.px = [[BACK] * W for _ in range(H)]

    def dot(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for d in range(width):
                self.dot(x + d - width // 2, y, c)
                self.dot(x, y + d - width // 2, c)

    def polygon(self, pts, fill):
        ys = [p[1] for p in pts]
        for y in range(max(0, min(ys)), min(H, max(ys) + 1)):
            xs = []
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[(i + 1) % len(pts)]
                if ya != yb and min(ya, yb) <= y < max(ya, yb):
                    xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(round(xs[i]), round(xs[i + 1]) + 1):
                    self.dot(x, y, fill)
        for i in range(len(pts)):
            self.line(*pts[i], *pts[(i + 1) % len(pts)], EDGE, 2)

    def text(self, x, y, s, c, scale=2):
        for ch in s:
            for row, bits in enumerate(GLYPHS[ch]):
                for col, b in enumerate(bits):
                    if b == '1':
                        for dx in range(scale):
                            for dy in range(scale):
                                self.dot(x + col * scale + dx, y + row * scale + dy, c)
            x += 6 * scale

    def arrow_dim(self, x0, y0, x1, y1):
        """A dimension line with ticks at both ends."""
        self.line(x0, y0, x1, y1, DIM)
        dx, dy = x1 - x0, y1 - y0
        n = math.hypot(dx, dy) or 1
        tx, ty = -dy / n * 6, dx / n * 6
        for (x, y) in ((x0, y0), (x1, y1)):
            self.line(round(x - tx), round(y - ty), round(x + tx), round(y + ty), DIM)

    def save(self, path):
        row = W * 3
        pad = (4 - row % 4) % 4
        data = bytearray()
        for y in range(H - 1, -1, -1):
            for (r, g, b) in self.px[y]:
                data += bytes((b, g, r))
            data += b'\0' * pad
        header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
        info = struct.pack('<IiiHHIIiiII', 40, W, H, 1, 24, 0, len(data), 2835, 2835, 0, 0)
        with open(path, 'wb') as f:
            f.write(header + info + data)


def u(v):
    """Dialog units of the picture control to pixels."""
    return round(v * 2)


def origin_labels(c, with_xy):
    # The origin edits sit at x 14..50, rows 3, 17 and 31 of the picture.
    if with_xy:
        c.text(u(1), u(5), 'X0', AXIS)
        c.text(u(1), u(19), 'Y0', AXIS)
    c.text(u(1), u(33), 'Z0', AXIS)


def axes(c, x, y):
    c.line(x, y, x + 50, y, AXIS, 2)
    c.text(x + 54, y - 6, 'X', AXIS)
    c.line(x, y, x + 34, y - 26, AXIS, 2)
    c.text(x + 36, y - 40, 'Y', AXIS)
    c.line(x, y, x, y - 30, AXIS, 2)
    c.text(x + 5, y - 44, 'Z', AXIS)


def cube(folder):
    c = Canvas()
    fx0, fx1, fy0, fy1 = u(40), u(125), u(65), u(120)
    ddx, ddy = u(40), -u(30)
    c.polygon([(fx0, fy0), (fx1, fy0), (fx1 + ddx, fy0 + ddy), (fx0 + ddx, fy0 + ddy)], TOP)
    c.polygon([(fx1, fy0), (fx1 + ddx, fy0 + ddy), (fx1 + ddx, fy1 + ddy), (fx1, fy1)], SIDE)
    c.polygon([(fx0, fy0), (fx1, fy0), (fx1, fy1), (fx0, fy1)], FRONT)
    axes(c, fx0, fy0)
    # L under the front face, W along the lower depth edge, H at the right.
    c.arrow_dim(fx0, u(127), fx1, u(127))
    c.text(u(55), u(133), 'L', DIM)
    c.arrow_dim(fx1 + u(4), fy1 + u(3), fx1 + ddx + u(4), fy1 + ddy + u(3))
    c.text(u(141), u(115), 'W', DIM)
    c.arrow_dim(u(168), fy0 + ddy, u(168), fy1 + ddy)
    c.text(u(176), u(47), 'H', DIM)
    origin_labels(c, True)
    c.save(os.path.join(folder, 'mill_cube.bmp'))


def cylinder(folder):
    c = Canvas()
    cx, top, bottom, rx, ry = u(95), u(45), u(110), u(45), u(14)
    ellipse = lambda yc, a0, a1: [(round(cx + rx * math.cos(t)), round(yc + ry * math.sin(t)))
                                  for t in [a0 + (a1 - a0) * i / 60 for i in range(61)]]
    body = ellipse(bottom, 0, math.pi) + [(cx - rx, top), (cx + rx, top)]
    c.polygon(body, SIDE)
    c.polygon(ellipse(top, 0, 2 * math.pi), TOP)
    axes(c, cx, top)
    c.arrow_dim(cx - rx, u(24), cx + rx, u(24))
    c.text(u(68), u(17), 'D', DIM)
    c.arrow_dim(u(150), top, u(150), bottom)
    c.text(u(160), u(60), 'H', DIM)
    origin_labels(c, False)
    c.save(os.path.join(folder, 'mill_cylinder.bmp'))


if __name__ == '__main__':
    out = sys.argv[1] if len(sys.argv) > 1 else '.'
    os.makedirs(out, exist_ok=True)
    cube(out)
    cylinder(out)

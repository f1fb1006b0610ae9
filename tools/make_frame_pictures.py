#!/usr/bin/env python3
"""Draws the pictures of the main frame into the program folder of the installation (data/bin):
the tool-bar strips named by image/toolbar/toolbar.ini (one 32 x 32 picture per button, a
"_d" twin for disabled buttons), the machining frame's 21 x 21 strips and its view pictures
(res/bitmap_<id>.png), the logo (pic/logo_*.bmp) and the side pane's pin icons (image/*.ico).
Magenta is the transparent colour of the strips. Usage: make_frame_pictures.py <data/bin folder>"""
import os
import struct
import sys
import zlib

KEY = (255, 0, 255)

# 5x7 glyphs of the labels.
FONT = {
    'A': "01110 10001 10001 11111 10001 10001 10001", 'B': "11110 10001 10001 11110 10001 10001 11110",
    'C': "01111 10000 10000 10000 10000 10000 01111", 'D': "11110 10001 10001 10001 10001 10001 11110",
    'E': "11111 10000 10000 11110 10000 10000 11111", 'F': "11111 10000 10000 11110 10000 10000 10000",
    'G': "01111 10000 10000 10011 10001 10001 01111", 'H': "10001 10001 10001 11111 10001 10001 10001",
    'I': "01110 00100 00100 00100 00100 00100 01110", 'K': "10001 10010 10100 11000 10100 10010 10001",
    'L': "10000 10000 10000 10000 10000 10000 11111", 'M': "10001 11011 10101 10101 10001 10001 10001",
    'N': "10001 11001 10101 10011 10001 10001 10001", 'O': "01110 10001 10001 10001 10001 10001 01110",
    'P': "11110 10001 10001 11110 10000 10000 10000", 'Q': "01110 10001 10001 10001 10101 10010 01101",
    'R': "11110 10001 10001 11110 10100 10010 10001", 'S': "01111 10000 10000 01110 00001 00001 11110",
    'T': "11111 00100 00100 00100 00100 00100 00100", 'U': "10001 10001 10001 10001 10001 10001 01110",
    'V': "10001 10001 10001 10001 10001 01010 00100", 'W': "10001 10001 10001 10101 10101 11011 10001",
    'X': "10001 01010 00100 00100 00100 01010 10001", 'Y': "10001 01010 00100 00100 00100 00100 00100",
    'Z': "11111 00001 00010 00100 01000 10000 11111", '/': "00001 00010 00010 00100 01000 01000 10000",
    '?': "01110 10001 00001 00110 00100 00000 00100", '+': "00000 00100 00100 11111 00100 00100 00000",
    '-': "00000 00000 00000 11111 00000 00000 00000", '3': "11110 00001 00001 01110 00001 00001 11110",
    '2': "01110 10001 00001 00010 00100 01000 11111", '0': "01110 10011 10101 10101 11001 10001 01110",
    '1': "00100 01100 00100 00100 00100 00100 01110", ' ': "00000 00000 00000 00000 00000 00000 00000",
}


class Canvas:
    def __init__(self, w, h, fill=KEY):
        self.w, self.h = w, h
        self.px = [[fill] * w for _ in range(h)]

    def dot(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill is not None:
                    self.dot(x, y, fill)

    def line(self, x0, y0, x1, y1, c, width=1):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            x = round(x0 + (x1 - x0) * i / n)
            y = round(y0 + (y1 - y0) * i / n)
            for d in range(width):
                self.dot(x + d, y, c)
                self.dot(x, y + d, c)

    def circle(self, cx, cy, r, c, fill=None, width=1):
        for y in range(cy - r - 1, cy + r + 2):
            for x in range(cx - r - 1, cx + r + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if fill is not None and d <= r - width + 0.5:
                    self.dot(x, y, fill)
                elif r - width + 0.5 < d <= r + 0.5:
                    self.dot(x, y, c)

    def text(self, x, y, s, c, scale=1):
        for ch in s:
            rows = FONT.get(ch.upper(), FONT['?']).split()
            for j, row in enumerate(rows):
                for i, bit in enumerate(row):
                    if bit == '1':
                        for a in range(scale):
                            for b in range(scale):
                                self.dot(x + i * scale + a, y + j * scale + b, c)
            x += 6 * scale

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                self.dot(ox + x, oy + y, other.px[y][x])


BLUE, DARK, RED, GREEN, YELLOW, GREY, WHITE, ORANGE = (30, 80, 170), (40, 40, 40), (200, 30, 30), (20, 140, 60), \
    (240, 200, 40), (128, 128, 128), (255, 255, 255), (230, 130, 30)


# ---- pictograms, drawn on an s x s cell (s = 32 or 21) ----

def page(c, s):
    m = s // 8
    c.rect(m + 2, m, s - m - 3, s - m - 1, DARK, WHITE)
    c.line(s - m - 8, m, s - m - 3, m + 5, DARK)


def folder(c, s):
    m = s // 8
    c.rect(m, m + 4, s - m - 1, s - m - 2, DARK, YELLOW)
    c.rect(m, m + 2, m + s // 3, m + 4, DARK, YELLOW)


def floppy(c, s):
    m = s // 8
    c.rect(m, m, s - m - 1, s - m - 1, DARK, BLUE)
    c.rect(m + 3, m, s - m - 4, m + s // 3, DARK, WHITE)
    c.rect(m + 4, s - m - s // 4, s - m - 5, s - m - 1, DARK, GREY)


def upload(c, s):
    m = s // 2
    c.line(m, 3, m, s - 7, GREEN, 3)
    for i in range(s // 4):
        c.line(m - i, 3 + i, m + i + 2, 3 + i, GREEN)
    c.rect(4, s - 5, s - 5, s - 3, DARK, GREY)


def magnifier(c, s, sign=None):
    r = s // 4
    cx = cy = s // 2 - 3
    c.circle(cx, cy, r, DARK, (200, 230, 255), 2)
    c.line(cx + r - 1, cy + r - 1, s - 4, s - 4, DARK, 3)
    if sign:
        c.line(cx - r // 2, cy, cx + r // 2, cy, DARK)
        if sign == '+':
            c.line(cx, cy - r // 2, cx, cy + r // 2, DARK)


def zoomwin(c, s):
    c.rect(2, 2, s - 10, s - 10, RED)
    magnifier(c, s)


def pan(c, s):
    m = s // 2
    c.line(4, m, s - 5, m, DARK, 2)
    c.line(m, 4, m, s - 5, DARK, 2)
    for (dx, dy) in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        tx, ty = m + dx * (m - 4), m + dy * (m - 4)
        for i in range(4):
            c.line(tx - dy * i - dx * i, ty - dx * i - dy * i, tx + dy * i - dx * i, ty + dx * i - dy * i, DARK)


def rotate(c, s):
    import math
    m = s // 2
    r = s // 3
    for a in range(40, 330, 4):
        x = m + round(r * math.cos(math.radians(a)))
        y = m - round(r * math.sin(math.radians(a)))
        c.dot(x, y, BLUE)
        c.dot(x + 1, y, BLUE)
    tx, ty = m + round(r * math.cos(math.radians(40))), m - round(r * math.sin(math.radians(40)))
    c.line(tx - 5, ty, tx, ty, BLUE, 2)
    c.line(tx, ty, tx, ty + 5, BLUE, 2)


def fit(c, s):
    c.rect(s // 4, s // 4, s - s // 4 - 1, s - s // 4 - 1, BLUE, (200, 230, 255))
    for (x, y, dx, dy) in ((2, 2, 1, 1), (s - 3, 2, -1, 1), (2, s - 3, 1, -1), (s - 3, s - 3, -1, -1)):
        c.line(x, y, x + dx * 5, y, DARK)
        c.line(x, y, x, y + dy * 5, DARK)


def record(c, s):
    c.circle(s // 2, s // 2, s // 3, DARK, RED)


def stop(c, s):
    c.rect(s // 4, s // 4, s - s // 4 - 1, s - s // 4 - 1, DARK, DARK)


def play(c, s):
    for i in range(s // 2):
        c.line(s // 4 + i // 1, s // 4 + i // 2, s // 4 + i // 1, s - s // 4 - i // 2, GREEN)


def pause(c, s):
    c.rect(s // 4, s // 4, s // 4 + 4, s - s // 4, DARK, DARK)
    c.rect(s - s // 4 - 5, s // 4, s - s // 4 - 1, s - s // 4, DARK, DARK)


def gear(c, s):
    import math
    m = s // 2
    for a in range(0, 360, 45):
        x = m + round((s // 3) * math.cos(math.radians(a)))
        y = m + round((s // 3) * math.sin(math.radians(a)))
        c.rect(x - 2, y - 2, x + 2, y + 2, GREY, GREY)
    c.circle(m, m, s // 3 - 1, DARK, GREY)
    c.circle(m, m, s // 8, DARK, WHITE)


def wire(c, s):
    c.line(4, s - 6, s - 6, 4, RED, 2)
    c.circle(5, s - 6, 2, DARK, DARK)
    c.circle(s - 6, 5, 2, DARK, DARK)


def pick(c, s):
    for i in range(s // 2):
        c.line(s // 4, s // 6 + i, s // 4 + i // 2, s // 6 + i, DARK)
    c.line(s // 4 + 4, s // 2, s // 2 + 4, s - 5, DARK, 2)


def meter(c, s):
    c.rect(s // 5, 3, s - s // 5 - 1, s - 3, DARK, YELLOW)
    c.rect(s // 5 + 3, 6, s - s // 5 - 4, s // 2 - 1, DARK, (200, 230, 200))
    c.circle(s // 2, s - s // 4, s // 8, DARK, GREY)


def labelled(text, colour):
    def draw(c, s):
        c.rect(1, 1, s - 2, s - 2, colour, (235, 240, 250))
        scale = 1
        width = len(text) * 6 * scale - scale
        c.text((s - width) // 2, (s - 7 * scale) // 2, text, colour, scale)
    return draw


def blank(c, s):
    pass


PICTO = {
    'new': page, 'open': folder, 'save': floppy, 'upload': upload, 'zoom': lambda c, s: magnifier(c, s),
    'zoomin': lambda c, s: magnifier(c, s, '+'), 'zoomout': lambda c, s: magnifier(c, s, '-'),
    'zoomwin': zoomwin, 'pan': pan, 'rotate': rotate, 'fit': fit, 'record': record, 'stop': stop,
    'play': play, 'pause': pause, 'gear': gear, 'wire': wire, 'pick': pick, 'meter': meter, 'blank': blank,
}


# ---- device and machine pictograms, drawn on a 32-unit grid scaled to the cell ----

STEEL, LIGHT, CYAN, NAVY, BROWN = (150, 160, 175), (220, 225, 232), (60, 170, 210), (20, 40, 110), (150, 90, 40)


class Grid:
    """Draws in 32 units whatever the cell size, so one pictogram serves 32 and 21 pixels."""

    def __init__(self, c, s):
        self.c, self.k = c, s / 32.0

    def p(self, v):
        return int(round(v * self.k))

    def rect(self, x0, y0, x1, y1, col, fill=None):
        self.c.rect(self.p(x0), self.p(y0), max(self.p(x1), self.p(x0) + 1), max(self.p(y1), self.p(y0) + 1), col, fill)

    def line(self, x0, y0, x1, y1, col, width=1):
        self.c.line(self.p(x0), self.p(y0), self.p(x1), self.p(y1), col, max(1, self.p(width)))

    def circle(self, cx, cy, r, col, fill=None, width=1):
        self.c.circle(self.p(cx), self.p(cy), max(1, self.p(r)), col, fill, max(1, self.p(width)))

    def poly(self, points, col, fill=None):
        pts = [(self.p(x), self.p(y)) for (x, y) in points]
        if fill is not None:
            ys = [y for _, y in pts]
            for y in range(min(ys), max(ys) + 1):
                xs = []
                for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
                    if ya != yb and min(ya, yb) <= y < max(ya, yb):
                        xs.append(xa + (y - ya) * (xb - xa) / (yb - ya))
                xs.sort()
                for a, b in zip(xs[::2], xs[1::2]):
                    for x in range(int(round(a)), int(round(b)) + 1):
                        self.c.dot(x, y, fill)
        for (xa, ya), (xb, yb) in zip(pts, pts[1:] + pts[:1]):
            self.c.line(xa, ya, xb, yb, col)


def g_draw(fn):
    return lambda c, s: fn(Grid(c, s))


def p_machine(g):  # the whole machining centre: column, head, table, base
    g.rect(3, 26, 29, 29, DARK, STEEL)
    g.rect(19, 3, 26, 26, DARK, LIGHT)
    g.rect(9, 6, 21, 12, DARK, BLUE)
    g.rect(13, 12, 16, 18, DARK, GREY)
    g.rect(5, 20, 22, 23, DARK, STEEL)


def p_bed(g):  # bed and column
    g.rect(3, 24, 29, 29, DARK, STEEL)
    g.rect(17, 3, 26, 24, DARK, LIGHT)
    g.line(19, 6, 19, 22, GREY)
    g.line(24, 6, 24, 22, GREY)


def p_table(g):  # the worktable with its T-slots
    g.poly([(3, 16), (23, 16), (29, 11), (9, 11)], DARK, LIGHT)
    g.rect(3, 16, 23, 21, DARK, STEEL)
    for x in (9, 14, 19):
        g.line(x, 16, x + 4, 12, GREY)
    g.rect(6, 21, 20, 26, DARK, GREY)


def p_spindle(g):  # the spindle head with its nose and a tool
    g.rect(8, 3, 24, 14, DARK, BLUE)
    g.rect(12, 14, 20, 19, DARK, STEEL)
    g.rect(14, 19, 18, 23, DARK, LIGHT)
    g.rect(15, 23, 17, 29, DARK, YELLOW)


def p_magazine(g):  # the disc magazine with its pockets
    import math
    g.circle(16, 16, 12, DARK, LIGHT)
    for a in range(0, 360, 45):
        x, y = 16 + 8 * math.cos(math.radians(a)), 16 + 8 * math.sin(math.radians(a))
        g.circle(x, y, 2, DARK, YELLOW)
    g.circle(16, 16, 3, DARK, STEEL)


def p_cabinet(g):  # the electrical cabinet
    g.rect(7, 3, 25, 29, DARK, (210, 200, 170))
    g.line(16, 3, 16, 29, DARK)
    g.rect(13, 14, 14, 18, DARK, DARK)
    g.rect(18, 14, 19, 18, DARK, DARK)
    g.poly([(20, 6), (23, 6), (21, 10), (23, 10), (19, 15), (20, 11), (18, 11)], RED, YELLOW)


def p_guard(g):  # the sheet-metal guard with its window
    g.rect(3, 5, 29, 28, DARK, LIGHT)
    g.rect(7, 9, 18, 22, DARK, (180, 215, 235))
    g.line(20, 9, 20, 24, GREY)
    g.rect(23, 14, 25, 18, DARK, GREY)


def p_reset_view(g):  # a view brought back: a house-shaped home on a circular arrow
    import math
    for a in range(30, 330, 6):
        g.circle(16 + 12 * math.cos(math.radians(a)), 16 - 12 * math.sin(math.radians(a)), 0.6, BLUE, BLUE)
    g.poly([(25, 4), (29, 10), (22, 10)], BLUE, BLUE)
    g.poly([(10, 17), (16, 11), (22, 17)], DARK, RED)
    g.rect(12, 17, 20, 23, DARK, WHITE)


def p_cnc(g):  # a control unit: screen and keys
    g.rect(3, 4, 29, 28, DARK, (70, 75, 85))
    g.rect(6, 7, 20, 18, DARK, (60, 140, 220))
    for y in (21, 25):
        for x in range(6, 21, 4):
            g.rect(x, y, x + 2, y + 2, DARK, LIGHT)
    for y in range(7, 27, 4):
        g.rect(23, y, 26, y + 2, DARK, LIGHT)


def p_drive(g):  # a servo drive or amplifier: housing with cooling fins and a display
    g.rect(8, 3, 24, 29, DARK, (60, 60, 65))
    g.rect(11, 6, 21, 10, DARK, (120, 220, 120))
    for y in range(13, 27, 3):
        g.line(10, y, 22, y, GREY)
    g.circle(12, 27, 1, YELLOW, YELLOW)


def p_motor(g, big=False):  # a servo or spindle motor: body, flange and shaft
    top, bottom = (7, 25) if big else (9, 23)
    g.rect(8, top, 22, bottom, DARK, STEEL)
    for y in range(top + 3, bottom - 1, 3):
        g.line(9, y, 21, y, GREY)
    g.rect(22, top - 2, 25, bottom + 2, DARK, LIGHT)
    g.rect(25, 15, 30, 17, DARK, LIGHT)
    g.rect(4, 12, 8, 20, DARK, (60, 60, 65))


def p_spindle_motor(g):
    p_motor(g, True)


def p_inverter(g):  # a spindle inverter: housing, display, dial
    g.rect(7, 3, 25, 29, DARK, (200, 205, 215))
    g.rect(10, 6, 22, 11, DARK, (40, 60, 40))
    g.line(12, 8, 20, 8, (120, 255, 120))
    g.circle(16, 19, 4, DARK, GREY)
    g.line(16, 19, 18, 16, WHITE)
    g.rect(10, 25, 13, 27, DARK, GREEN)
    g.rect(19, 25, 22, 27, DARK, RED)


def p_panel(g):  # a machine control or operator panel: rows of keys and a red stop
    g.rect(2, 6, 30, 26, DARK, (215, 215, 205))
    for y in (9, 14):
        for x in range(5, 21, 4):
            g.rect(x, y, x + 3, y + 3, DARK, (80, 120, 200))
    g.circle(25, 12, 3, DARK, RED)
    g.circle(10, 21, 3, DARK, GREY)
    g.rect(17, 19, 27, 23, DARK, GREEN)


def p_io(g):  # an I/O module: a terminal strip with screws and LEDs
    g.rect(3, 8, 29, 24, DARK, (90, 130, 90))
    for x in range(5, 28, 4):
        g.circle(x + 1, 12, 1, DARK, LIGHT)
        g.rect(x, 17, x + 2, 19, DARK, YELLOW if x % 8 == 5 else (60, 60, 60))


def p_power(g):  # a power supply: housing with a lightning bolt
    g.rect(5, 5, 27, 27, DARK, (200, 200, 205))
    g.poly([(18, 7), (10, 17), (15, 17), (12, 25), (22, 14), (17, 14)], DARK, YELLOW)


def p_handwheel(g):  # the manual pulse generator: a graduated wheel with its knob
    import math
    g.circle(16, 16, 13, DARK, (60, 60, 65))
    g.circle(16, 16, 9, DARK, LIGHT)
    for a in range(0, 360, 30):
        g.line(16 + 10 * math.cos(math.radians(a)), 16 + 10 * math.sin(math.radians(a)),
               16 + 12 * math.cos(math.radians(a)), 16 + 12 * math.sin(math.radians(a)), WHITE)
    g.circle(21, 12, 2, DARK, RED)


def p_turret(g):  # a tool turret: an octagon with tools at its faces
    import math
    pts = [(16 + 10 * math.cos(math.radians(a + 22.5)), 16 + 10 * math.sin(math.radians(a + 22.5))) for a in range(0, 360, 45)]
    g.poly(pts, DARK, STEEL)
    for a in range(0, 360, 90):
        x, y = 16 + 13 * math.cos(math.radians(a)), 16 + 13 * math.sin(math.radians(a))
        g.circle(x, y, 2, DARK, YELLOW)
    g.circle(16, 16, 3, DARK, LIGHT)


def p_breaker(g):  # a circuit breaker: module with its toggle up
    g.rect(9, 3, 23, 29, DARK, WHITE)
    g.rect(13, 10, 19, 20, DARK, (60, 60, 60))
    g.rect(14, 11, 18, 14, DARK, (30, 160, 60))
    g.line(11, 6, 21, 6, GREY)
    g.line(11, 26, 21, 26, GREY)


def p_contactor(g):  # a contactor: housing with the coil's symbol and its terminals
    g.rect(6, 5, 26, 27, DARK, (225, 225, 230))
    g.rect(11, 11, 21, 19, DARK, (255, 255, 255))
    g.line(11, 11, 21, 19, DARK)
    for x in (9, 14, 19, 24):
        g.circle(x, 8, 1, DARK, STEEL)
        g.circle(x, 24, 1, DARK, STEEL)


def p_thermal(g):  # a thermal overload relay: housing, dial and a heating zigzag
    g.rect(6, 6, 26, 26, DARK, (225, 225, 230))
    pts = [(9, 20), (12, 14), (15, 20), (18, 14), (21, 20), (24, 14)]
    for a, b in zip(pts, pts[1:]):
        g.line(a[0], a[1], b[0], b[1], RED, 2)
    g.circle(16, 10, 2, DARK, BLUE)


def p_button(g):  # a push button: green cap on its collar
    g.circle(16, 16, 12, DARK, STEEL)
    g.circle(16, 16, 8, DARK, GREEN)
    g.circle(14, 14, 2, (130, 220, 150), (130, 220, 150))


def p_lamp(g):  # an indicator lamp: lit dome with rays
    import math
    g.circle(16, 17, 7, DARK, YELLOW)
    g.rect(12, 24, 20, 28, DARK, STEEL)
    for a in range(200, 341, 35):
        g.line(16 + 9 * math.cos(math.radians(a)), 17 + 9 * math.sin(math.radians(a)),
               16 + 13 * math.cos(math.radians(a)), 17 + 13 * math.sin(math.radians(a)), ORANGE)


def p_set_fault(g):  # setting a fault: a wire broken by a lightning
    g.line(3, 22, 12, 22, RED, 2)
    g.line(20, 22, 29, 22, RED, 2)
    g.poly([(17, 3), (10, 15), (15, 15), (12, 27), (22, 11), (17, 11)], DARK, YELLOW)


def p_find_fault(g):  # finding a fault: a magnifier over a broken wire
    g.line(2, 26, 10, 26, RED, 2)
    g.line(16, 26, 29, 26, RED, 2)
    g.circle(13, 12, 8, DARK, (200, 230, 255), 2)
    g.line(19, 18, 27, 24, DARK, 3)


def p_check(g):  # checking a fault: a green tick in a box
    g.rect(4, 4, 27, 27, DARK, WHITE)
    g.line(8, 16, 14, 23, GREEN, 3)
    g.line(14, 23, 25, 8, GREEN, 3)


def p_tip(g):  # a hint: a light bulb
    g.circle(16, 12, 8, DARK, YELLOW)
    g.rect(12, 20, 20, 24, DARK, STEEL)
    g.rect(13, 24, 19, 27, DARK, GREY)
    g.line(16, 8, 16, 15, ORANGE)


def p_submit(g):  # handing in the result: a sheet with an arrow up
    g.rect(5, 5, 20, 27, DARK, WHITE)
    for y in (10, 14, 18):
        g.line(8, y, 17, y, GREY)
    g.poly([(24, 6), (30, 14), (26, 14), (26, 24), (22, 24), (22, 14), (18, 14)], DARK, GREEN)


def p_restore(g):  # restoring the wiring: a wire with a circular arrow
    import math
    g.line(3, 26, 29, 26, RED, 2)
    for a in range(20, 300, 6):
        g.circle(16 + 9 * math.cos(math.radians(a)), 13 - 9 * math.sin(math.radians(a)), 0.7, BLUE, BLUE)
    g.poly([(24, 4), (28, 11), (20, 10)], BLUE, BLUE)


def p_place(g):  # placing a device: a device box with a plus
    g.rect(4, 8, 22, 26, DARK, (225, 225, 230))
    g.rect(8, 12, 18, 18, DARK, BLUE)
    g.circle(24, 9, 6, DARK, GREEN)
    g.line(21, 9, 27, 9, WHITE, 1.5)
    g.line(24, 6, 24, 12, WHITE, 1.5)


def p_help(g):  # help: a question mark on a blue disc
    g.circle(16, 16, 12, DARK, BLUE)
    g.c.text(g.p(16) - 2, g.p(16) - 3, '?', WHITE)


def cube(g, face):
    """A cube with one face marked: 'front', 'side', 'top' or None (all three shaded)."""
    front = [(5, 12), (21, 12), (21, 28), (5, 28)]
    top = [(5, 12), (12, 5), (28, 5), (21, 12)]
    side = [(21, 12), (28, 5), (28, 21), (21, 28)]
    for name, pts in (('front', front), ('top', top), ('side', side)):
        fill = (80, 150, 230) if face in (name, None) else LIGHT
        g.poly(pts, DARK, fill)


def p_front(g):
    cube(g, 'front')


def p_side(g):
    cube(g, 'side')


def p_top(g):
    cube(g, 'top')


def p_iso(g):
    cube(g, None)


def p_explode(g):  # exploded view: parts moved apart along arrows
    g.rect(4, 4, 12, 12, DARK, (80, 150, 230))
    g.rect(20, 20, 28, 28, DARK, (80, 150, 230))
    g.line(13, 13, 19, 19, DARK, 2)
    g.poly([(19, 14), (20, 20), (14, 19)], DARK, DARK)


def p_assemble(g):  # assembly: two parts joined
    g.rect(4, 12, 16, 24, DARK, (80, 150, 230))
    g.rect(16, 8, 28, 20, DARK, (230, 150, 60))
    g.line(10, 4, 10, 10, DARK, 2)
    g.poly([(7, 8), (13, 8), (10, 12)], DARK, DARK)


def p_step_back(g):
    g.rect(6, 8, 9, 24, DARK, DARK)
    g.poly([(26, 8), (26, 24), (11, 16)], DARK, GREEN)


def p_step_on(g):
    g.rect(23, 8, 26, 24, DARK, DARK)
    g.poly([(6, 8), (6, 24), (21, 16)], DARK, GREEN)


def p_save_as(g):  # a disk with a pen
    g.rect(3, 3, 22, 22, DARK, BLUE)
    g.rect(7, 3, 18, 10, DARK, WHITE)
    g.poly([(27, 12), (30, 15), (18, 28), (14, 29), (15, 25)], DARK, YELLOW)


def p_workpiece(g):  # the raw workpiece block
    g.poly([(4, 14), (20, 14), (20, 28), (4, 28)], DARK, (200, 170, 120))
    g.poly([(4, 14), (12, 7), (28, 7), (20, 14)], DARK, (230, 205, 160))
    g.poly([(20, 14), (28, 7), (28, 21), (20, 28)], DARK, (170, 140, 95))


def p_rapid(g):  # a rapid run: fast forward
    g.poly([(4, 8), (16, 16), (4, 24)], DARK, GREEN)
    g.poly([(16, 8), (28, 16), (16, 24)], DARK, GREEN)


def p_door(g):  # the machine's door: a sliding door with its window and handle
    g.rect(3, 4, 29, 28, DARK, STEEL)
    g.rect(6, 7, 16, 25, DARK, LIGHT)
    g.rect(8, 9, 14, 17, DARK, (180, 215, 235))
    g.rect(14, 19, 15, 22, DARK, DARK)
    g.line(18, 16, 27, 16, DARK)
    g.poly([(27, 13), (30, 16), (27, 19)], DARK, DARK)


def p_caliper(g):  # measuring: a caliper
    g.rect(3, 6, 29, 10, DARK, LIGHT)
    for x in range(6, 28, 3):
        g.line(x, 6, x, 8, DARK)
    g.rect(3, 10, 7, 24, DARK, STEEL)
    g.rect(17, 10, 21, 22, DARK, STEEL)


def p_sound(g):  # a loudspeaker with its waves
    import math
    g.poly([(4, 12), (10, 12), (17, 5), (17, 27), (10, 20), (4, 20)], DARK, GREY)
    for r in (5, 9):
        for a in range(-50, 51, 10):
            g.circle(18 + r * math.cos(math.radians(a)), 16 + r * math.sin(math.radians(a)), 0.6, DARK, DARK)


def p_axes(g):  # the coordinate system: X red, Y green, Z blue
    g.line(8, 24, 28, 24, RED, 2)
    g.line(8, 24, 8, 4, BLUE, 2)
    g.line(8, 24, 20, 14, GREEN, 2)
    g.poly([(28, 21), (31, 24), (28, 27)], RED, RED)
    g.poly([(5, 5), (8, 1), (11, 5)], BLUE, BLUE)


def p_chips(g):  # chips: curls of metal under a block
    import math
    g.rect(4, 4, 28, 12, DARK, (200, 170, 120))
    for cx, cy in ((9, 21), (17, 24), (24, 19)):
        for a in range(0, 300, 12):
            r = 2 + a / 120
            g.circle(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)), 0.5, BROWN, BROWN)


def p_coolant(g):  # coolant: a nozzle and drops
    g.rect(4, 4, 14, 9, DARK, STEEL)
    g.line(14, 7, 20, 12, DARK, 2)
    for cx, cy in ((20, 18), (25, 23), (15, 25)):
        g.poly([(cx, cy - 4), (cx + 3, cy + 1), (cx, cy + 3), (cx - 3, cy + 1)], DARK, CYAN)


def p_stock(g):  # the stock: a block shown as its outline
    g.poly([(4, 14), (20, 14), (20, 28), (4, 28)], DARK)
    g.poly([(4, 14), (12, 7), (28, 7), (20, 14)], DARK)
    g.poly([(20, 14), (28, 7), (28, 21), (20, 28)], DARK)
    g.line(12, 7, 12, 21, GREY)
    g.line(12, 21, 4, 28, GREY)
    g.line(12, 21, 28, 21, GREY)


def endmill(g, fill):
    g.rect(12, 3, 20, 14, DARK, fill)
    g.rect(13, 14, 19, 28, DARK, fill)
    for y in range(16, 27, 4):
        g.line(13, y, 19, y + 3, DARK)


def p_tool(g):  # the cutter
    endmill(g, STEEL)


def p_transparent_tool(g):  # the cutter drawn see-through
    endmill(g, None)
    g.line(6, 28, 26, 28, GREY)


def p_motion(g):  # the motion: a cutter with arrows
    endmill(g, STEEL)
    g.line(2, 24, 10, 24, RED, 2)
    g.poly([(8, 21), (11, 24), (8, 27)], RED, RED)
    g.line(22, 8, 30, 8, RED, 2)
    g.poly([(28, 5), (31, 8), (28, 11)], RED, RED)


def p_tool_number(g):  # the tool's number: a tag on a cutter
    endmill(g, STEEL)
    g.rect(2, 4, 11, 12, DARK, YELLOW)
    g.c.text(g.p(3.5), g.p(5), '1' if g.k > 0.8 else '', DARK)


def p_path(g):  # the tool path: a dashed curve with its points
    import math
    for a in range(0, 181, 12):
        x = 4 + a * 24 / 180
        y = 20 - 10 * math.sin(math.radians(a))
        g.circle(x, y, 0.8, RED, RED)
    g.circle(4, 20, 2, DARK, WHITE)
    g.circle(28, 20, 2, DARK, WHITE)


def p_lathe(g):  # the machine shown: a lathe's bed, chuck and tailstock
    g.rect(3, 22, 29, 27, DARK, STEEL)
    g.rect(4, 8, 10, 22, DARK, BLUE)
    g.circle(13, 15, 4, DARK, LIGHT)
    g.rect(15, 14, 23, 16, DARK, (200, 170, 120))
    g.rect(23, 11, 28, 22, DARK, LIGHT)


def p_back(g):  # leaving a view: a bent arrow pointing back
    g.line(26, 8, 26, 18, GREEN, 3)
    g.line(26, 18, 10, 18, GREEN, 3)
    g.poly([(4, 18), (11, 12), (11, 24)], GREEN, GREEN)


PICTO.update({name[2:]: g_draw(fn) for name, fn in list(globals().items()) if name.startswith('p_') and callable(fn)})


def picture(spec, s):
    c = Canvas(s, s)
    if isinstance(spec, tuple):
        labelled(spec[0], spec[1])(c, s)
    else:
        PICTO[spec](c, s)
    return c


def strip(specs, s):
    out = Canvas(s * len(specs), s)
    for i, spec in enumerate(specs):
        out.blit(picture(spec, s), i * s, 0)
    return out


def disabled(c):
    out = Canvas(c.w, c.h)
    for y in range(c.h):
        for x in range(c.w):
            p = c.px[y][x]
            if p != KEY:
                g = (p[0] * 30 + p[1] * 59 + p[2] * 11) // 100
                g = 128 + g // 2
                out.px[y][x] = (g, g, g)
    return out


def write_bmp(path, c):
    row = (c.w * 3 + 3) & ~3
    data = bytearray()
    for y in range(c.h - 1, -1, -1):
        line = bytearray()
        for (r, g, b) in c.px[y]:
            line += bytes((b, g, r))
        line += b'\0' * (row - len(line))
        data += line
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, c.w, c.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + data)


def write_png(path, c, transparent=True):
    raw = bytearray()
    for y in range(c.h):
        raw.append(0)
        for p in c.px[y]:
            a = 0 if transparent and p == KEY else 255
            raw += bytes((p[0], p[1], p[2], a))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', c.w, c.h, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as f:
        f.write(png)


def write_ico(path, c):
    xor = bytearray()
    for y in range(c.h - 1, -1, -1):
        for p in c.px[y]:
            a = 0 if p == KEY else 255
            xor += bytes((p[2], p[1], p[0], a))
    mask_row = ((c.w + 31) // 32) * 4
    mask = bytearray()
    for y in range(c.h - 1, -1, -1):
        bits = bytearray(mask_row)
        for x, p in enumerate(c.px[y]):
            if p == KEY:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    info = struct.pack('<IiiHHIIiiII', 40, c.w, c.h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = info + xor + mask
    header = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', c.w, c.h, 0, 0, 1, 32, len(image), 22)
    with open(path, 'wb') as f:
        f.write(header + image)


# ---- what the frame shows ----

DEV = (0, 90, 160)
MODEL = (120, 60, 0)
FAULT = (170, 20, 20)
TRACTION = (0, 110, 60)

# toolbar.ini key -> (file, pictures in the order of the bar's buttons)
BARS = {
    'IMG1': ('model.bmp', ['machine', 'bed', 'table', 'spindle', 'magazine', 'cabinet', 'guard', 'reset_view']),
    'IMG2': ('siemens.bmp', ['cnc', 'drive', 'motor', 'inverter', 'panel', 'io']),
    'IMG3': ('record.bmp', ['gear', 'record', 'stop']),
    'IMG4': ('macro.bmp', ['blank', 'play', 'stop']),
    'IMG5': ('labtools.bmp', ['place', 'wire', 'pick', 'meter', 'help']),
    'IMG6': ('viewops.bmp', ['zoomwin', 'zoom', 'pan', 'rotate', 'fit']),
    'IMG7': ('labfile.bmp', ['new', 'open', 'save', 'upload']),
    'IMG8': ('fanucm.bmp', ['cnc', 'drive', 'motor', 'inverter', 'spindle_motor', 'panel', 'io', 'power', 'handwheel']),
    'IMG9': ('traction.bmp', ['breaker', 'contactor', 'thermal', 'button', 'lamp', 'motor']),
    'IMG10': ('fanuct.bmp', ['cnc', 'drive', 'motor', 'inverter', 'spindle_motor', 'panel', 'io', 'power', 'turret']),
    'IMG11': ('labview.bmp', ['zoomwin', 'zoom', 'pan', 'fit']),
    'IMG12': ('fault.bmp', ['set_fault', 'find_fault', 'check', 'tip', 'meter', 'submit', 'restore']),
    'IMG13': ('assemview.bmp', ['front', 'side', 'top', 'iso', 'explode', 'assemble']),
    'IMG14': ('animate.bmp', ['play', 'pause', 'stop', 'step_back', 'step_on']),
    'IMG15': ('hnc.bmp', ['cnc', 'drive', 'motor', 'inverter', 'turret', 'io', 'power']),
}

# The machining frame's bars (21 x 21): tools and standard, in button order.
CHILD_TOOLS = ['new', 'open', 'save', 'save_as', 'gear', 'zoomwin', 'workpiece', 'rapid', 'door']
CHILD_STANDARD = ['zoomout', 'zoomin', 'zoom', 'pan', 'rotate', 'fit', 'blank', 'lathe', 'caliper',
                  'sound', 'axes', 'chips', 'coolant', 'stock', 'workpiece',
                  'transparent_tool', 'motion', 'tool_number', 'tool', 'path', 'help']
VIEWS = ['front', 'side', 'top', 'iso']
# The tool-path view's bar: zoom, pan, rotate, window zoom, fit, return.
CHILD_MEASURE = ['zoom', 'pan', 'rotate', 'zoomwin', 'fit', 'back']


def logo(text, pressed):
    c = Canvas(100, 22, (250, 250, 250))
    c.rect(0, 0, 99, 21, (0, 60, 140) if not pressed else (0, 30, 90), (0, 90, 170) if not pressed else (0, 60, 130))
    width = len(text) * 6 - 1
    c.text((100 - width) // 2 + (1 if pressed else 0), 7 + (1 if pressed else 0), text, WHITE)
    return c


def pin(pinned):
    c = Canvas(16, 16)
    if pinned:
        c.rect(6, 1, 10, 8, DARK, GREY)
        c.line(4, 9, 12, 9, DARK)
        c.line(8, 10, 8, 15, DARK)
    else:
        c.rect(7, 6, 14, 10, DARK, GREY)
        c.line(6, 4, 6, 12, DARK)
        c.line(1, 8, 5, 8, DARK)
    return c


def main(out):
    toolbar = os.path.join(out, 'image', 'toolbar')
    os.makedirs(toolbar, exist_ok=True)
    lines = ['; Pictures of the main frame\'s tool bars: one 32 x 32 picture per button, magenta is transparent;',
             '; the disabled pictures are the same names with "_d" before the extension.', '[NAME]']
    for key in sorted(BARS, key=lambda k: int(k[3:])):
        name, specs = BARS[key]
        c = strip(specs, 32)
        write_bmp(os.path.join(toolbar, name), c)
        write_bmp(os.path.join(toolbar, name[:-4] + '_d' + name[-4:]), disabled(c))
        lines.append('%s=%s' % (key, name))
    with open(os.path.join(toolbar, 'toolbar.ini'), 'w', newline='\r\n') as f:
        f.write('\n'.join(lines) + '\n')

    res = os.path.join(out, 'res')
    os.makedirs(res, exist_ok=True)
    tools, standard = strip(CHILD_TOOLS, 21), strip(CHILD_STANDARD, 21)
    write_png(os.path.join(res, 'bitmap_30003.png'), tools, transparent=False)
    write_png(os.path.join(res, 'bitmap_30005.png'), disabled(tools), transparent=False)
    write_png(os.path.join(res, 'bitmap_30001.png'), standard, transparent=False)
    write_png(os.path.join(res, 'bitmap_30002.png'), disabled(standard), transparent=False)
    write_png(os.path.join(res, 'bitmap_266.png'), strip(VIEWS, 21), transparent=False)
    measure = strip(CHILD_MEASURE, 21)
    write_png(os.path.join(res, 'bitmap_30006.png'), measure, transparent=False)
    write_png(os.path.join(res, 'bitmap_30007.png'), disabled(measure), transparent=False)

    pic = os.path.join(out, 'pic')
    os.makedirs(pic, exist_ok=True)
    write_bmp(os.path.join(pic, 'logo_u.bmp'), logo('KTCNC', False))
    write_bmp(os.path.join(pic, 'logo_d.bmp'), logo('KTCNC', True))
    write_bmp(os.path.join(pic, 'logo_e_u.bmp'), logo('KTCNC LAB', False))
    write_bmp(os.path.join(pic, 'logo_e_d.bmp'), logo('KTCNC LAB', True))

    image = os.path.join(out, 'image')
    write_ico(os.path.join(image, 'Pined.ico'), pin(True))
    write_ico(os.path.join(image, 'unpined.ico'), pin(False))


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])

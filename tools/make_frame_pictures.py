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
    'IMG1': ('model.bmp', [(t, MODEL) for t in ('ALL', 'BED', 'TBL', 'SPN', 'MAG', 'CAB', 'GRD', 'RST')]),
    'IMG2': ('siemens.bmp', [(t, DEV) for t in ('CNC', 'DRV', 'MOT', 'INV', 'MCP', 'I/O')]),
    'IMG3': ('record.bmp', ['gear', 'record', 'stop']),
    'IMG4': ('macro.bmp', ['blank', 'play', 'stop']),
    'IMG5': ('labtools.bmp', [('DEV', DEV), 'wire', 'pick', 'meter', ('?', DARK)]),
    'IMG6': ('viewops.bmp', ['zoomwin', 'zoom', 'pan', 'rotate', 'fit']),
    'IMG7': ('labfile.bmp', ['new', 'open', 'save', 'upload']),
    'IMG8': ('fanucm.bmp', [(t, DEV) for t in ('CNC', 'AMP', 'MOT', 'INV', 'SPM', 'OPP', 'I/O', 'PWR', 'HW')]),
    'IMG9': ('traction.bmp', [(t, TRACTION) for t in ('QF', 'KM', 'FR', 'SB', 'HL', 'M')]),
    'IMG10': ('fanuct.bmp', [(t, DEV) for t in ('CNC', 'AMP', 'MOT', 'INV', 'SPM', 'OPP', 'I/O', 'PWR', 'TUR')]),
    'IMG11': ('labview.bmp', ['zoomwin', 'zoom', 'pan', 'fit']),
    'IMG12': ('fault.bmp', [(t, FAULT) for t in ('SET', 'FND', 'CHK', 'TIP', 'MTR', 'SUB', 'RST')]),
    'IMG13': ('assemview.bmp', [(t, MODEL) for t in ('FRT', 'SID', 'TOP', 'ISO', 'EXP', 'ASM')]),
    'IMG14': ('animate.bmp', ['play', 'pause', 'stop', ('-1', DARK), ('+1', DARK)]),
    'IMG15': ('hnc.bmp', [(t, DEV) for t in ('CNC', 'DRV', 'MOT', 'INV', 'TUR', 'I/O', 'PWR')]),
}

# The machining frame's bars (21 x 21): tools and standard, in button order.
CHILD_TOOLS = ['new', 'open', 'save', ('AS', DARK), 'gear', 'zoomwin', ('WP', MODEL), ('RUN', GREEN), ('DR', DARK)]
CHILD_STANDARD = ['zoomout', 'zoomin', 'zoom', 'pan', 'rotate', 'fit', 'blank', ('LT', MODEL), ('MS', DARK),
                  ('SN', DARK), ('CS', BLUE), ('CH', MODEL), ('CL', BLUE), ('ST', MODEL), ('WP', MODEL),
                  ('TT', DARK), ('AC', GREEN), ('TN', DARK), ('TL', DARK), ('TR', RED), ('?', DARK)]
VIEWS = [('FR', BLUE), ('SD', BLUE), ('TP', BLUE), ('3D', BLUE)]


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

#!/usr/bin/env python3
"""Draws the banner of the sign-in dialog, image/welcome/signin.bmp (480 x 120, 8-bit BMP): a blue
gradient with a stylised milling machine (column, spindle, tool, table and workpiece) and a lathe
chuck. Usage: make_signin_picture.py <output file>"""
import struct
import sys

W, H = 480, 120


def palette():
    pal = []
    # 0..127: the background gradient from dark to light blue.
    for i in range(128):
        t = i / 127
        pal.append((int(40 + t * 113), int(62 + t * 121), int(140 + t * 107)))
    pal += [(235, 240, 250), (190, 200, 220), (120, 130, 150), (70, 80, 100), (250, 200, 80), (255, 255, 255)]
    while len(pal) < 256:
        pal.append((0, 0, 0))
    return pal


LIGHT, SILVER, STEEL, DARK, GOLD, WHITE = range(128, 134)


def main():
    px = [[0] * W for _ in range(H)]
    for y in range(H):
        for x in range(W):
            px[y][x] = min(127, int(127 * (x / W * 0.7 + (1 - y / H) * 0.3)))

    def rect(x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(H, y1)):
            for x in range(max(0, x0), min(W, x1)):
                px[y][x] = c

    def disc(cx, cy, r, c):
        for y in range(cy - r, cy + r + 1):
            for x in range(cx - r, cx + r + 1):
                if 0 <= x < W and 0 <= y < H and (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    px[y][x] = c

    # Milling machine: base, column, head, spindle, tool, table, workpiece.
    rect(300, 100, 460, 112, DARK)
    rect(420, 20, 446, 100, STEEL)
    rect(340, 18, 446, 40, SILVER)
    rect(372, 40, 388, 62, STEEL)
    rect(377, 62, 383, 76, GOLD)
    rect(320, 86, 430, 94, SILVER)
    rect(350, 76, 410, 86, LIGHT)
    # Lathe chuck with three jaws and a bar.
    disc(80, 62, 34, SILVER)
    disc(80, 62, 26, STEEL)
    disc(80, 62, 8, LIGHT)
    for (x0, y0, x1, y1) in ((76, 30, 84, 48), (50, 66, 66, 74), (94, 66, 110, 74)):
        rect(x0, y0, x1, y1, DARK)
    rect(114, 57, 220, 67, LIGHT)
    # A thin white rule under the pictures.
    rect(0, 118, W, 120, WHITE)

    pal = palette()
    row = (W + 3) & ~3
    data = bytearray()
    for y in range(H - 1, -1, -1):
        data += bytes(px[y]) + bytes(row - W)
    header_size = 14 + 40 + 256 * 4
    out = bytearray(b"BM")
    out += struct.pack("<IHHI", header_size + len(data), 0, 0, header_size)
    out += struct.pack("<IiiHHIIiiII", 40, W, H, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    for (r, g, b) in pal:
        out += bytes((b, g, r, 0))
    out += data
    with open(sys.argv[1], "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main()

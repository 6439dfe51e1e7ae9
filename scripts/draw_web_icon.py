#!/usr/bin/env python3
"""Draws the web game's home-screen icon (the picture of web/icon.svg) as a PNG of a given size."""
import struct
import sys
import zlib

BACKGROUND = (0x2E, 0x6B, 0x3A)
DISC = (0x4F, 0x9D, 0x4A)
BOLT = (0xFF, 0xD2, 0x3F)
# The bolt of icon.svg, on its 64 x 64 grid.
BOLT_POINTS = [(36, 8), (18, 36), (30, 36), (26, 56), (46, 26), (34, 26)]


def inside(points, x, y):
    hit = False
    j = len(points) - 1
    for i, (xi, yi) in enumerate(points):
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            hit = not hit
        j = i
    return hit


def colour_at(u, v):
    if inside(BOLT_POINTS, u, v):
        return BOLT
    if (u - 32) ** 2 + (v - 32) ** 2 <= 24 ** 2:
        return DISC
    return BACKGROUND


def draw(size):
    rows = []
    samples = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for py in range(size):
        row = bytearray(b"\0")
        for px in range(size):
            acc = [0, 0, 0]
            for sx, sy in samples:
                c = colour_at((px + sx) * 64 / size, (py + sy) * 64 / size)
                for k in range(3):
                    acc[k] += c[k]
            row += bytes(a // len(samples) for a in acc)
        rows.append(bytes(row))
    return b"".join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) +
            chunk(b"IEND", b""))


if __name__ == "__main__":
    size, out = int(sys.argv[1]), sys.argv[2]
    with open(out, "wb") as f:
        f.write(png(size, draw(size)))

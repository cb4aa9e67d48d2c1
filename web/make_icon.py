#!/usr/bin/env python3
"""Draws the game's home-screen icon, a white-rimmed blue parking sign with a bold P, as PNG files of
the given sizes (standard library only): make_icon.py OUT_FOLDER 192 512"""
import struct
import sys
import zlib

BLUE = (38, 115, 217)
NIGHT = (18, 26, 41)
WHITE = (255, 255, 255)


def inside_rounded(x, y, left, top, right, bottom, radius):
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def in_letter(u, v):
    """The P on a unit square: a stem and a bowl with its hole."""
    stem = 0.30 <= u <= 0.44 and 0.18 <= v <= 0.82
    bowl_outer = (0.30 <= u <= 0.52 and 0.18 <= v <= 0.58) or ((u - 0.52) ** 2 / 0.19 ** 2 + (v - 0.38) ** 2 / 0.20 ** 2 <= 1 and u >= 0.52)
    bowl_hole = (0.44 <= u <= 0.52 and 0.31 <= v <= 0.45) or ((u - 0.52) ** 2 / 0.07 ** 2 + (v - 0.38) ** 2 / 0.07 ** 2 <= 1 and u >= 0.52)
    return stem or (bowl_outer and not bowl_hole)


def pixel(u, v):
    # the whole square is the night background (a maskable icon fills its square); the sign sits in the safe zone
    if not inside_rounded(u, v, 0.14, 0.14, 0.86, 0.86, 0.12):
        return NIGHT
    if not inside_rounded(u, v, 0.18, 0.18, 0.82, 0.82, 0.09):
        return WHITE
    return WHITE if in_letter((u - 0.18) / 0.64 * 0.84 + 0.08, (v - 0.18) / 0.64 * 0.84 + 0.08) else BLUE


def png(size):
    rows = []
    samples = ((0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75))
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            acc = [0, 0, 0]
            for sx, sy in samples:  # four samples a pixel smooth the edges
                c = pixel((x + sx) / size, (y + sy) / size)
                acc = [a + b for a, b in zip(acc, c)]
            row += bytes(a // len(samples) for a in acc)
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    folder = sys.argv[1]
    for s in sys.argv[2:]:
        with open(f"{folder}/icon-{s}.png", "wb") as f:
            f.write(png(int(s)))

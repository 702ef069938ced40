#!/usr/bin/env python3
"""Checks that a PNG is drawn: its size, and enough ink and colour that it is not blank.

usage: png_drawn.py FILE WIDTH HEIGHT [COLOUR...]
Each COLOUR (#rrggbb) must cover some pixels: a curve of that colour was drawn.
"""
import struct
import sys
import zlib


def pixels(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        sys.exit(f"{path}: unexpected PNG form {header}")
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def main():
    path, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    width, height, channels, rows = pixels(path)
    if (width, height) != (want_w, want_h):
        sys.exit(f"{path}: {width}x{height}, expected {want_w}x{want_h}")
    counts = {}
    ink = 0
    for row in rows:
        for x in range(0, len(row), channels):
            rgb = row[x:x + 3]
            if channels == 4 and row[x + 3] < 128:
                continue
            if rgb != b"\xff\xff\xff":
                ink += 1
            counts[rgb] = counts.get(rgb, 0) + 1
    share = ink / (width * height)
    # Axes, grid, labels and curves: a chart of ours inks a few percent of its area, and
    # never the whole of it.
    if not 0.01 < share < 0.6:
        sys.exit(f"{path}: {share:.1%} of the pixels drawn")
    for colour in sys.argv[4:]:
        rgb = bytes.fromhex(colour.lstrip("#"))
        if counts.get(rgb, 0) < 50:
            sys.exit(f"{path}: colour {colour} covers {counts.get(rgb, 0)} pixels")
    print(f"{path}: {width}x{height}, {share:.1%} drawn, {len(counts)} colours")


main()

"""Just enough PNG reading to measure whether a screenshot shows anything, and
to keep a part of one (a panel) as a picture of its own."""

import struct
import zlib


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_rgb_rows(data):
    """Rows of (r, g, b) tuples from an 8-bit RGB or RGBA PNG."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    at, chunks, header = 8, [], None
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        at += 12 + length
    width, height, depth, color = header[:4]
    if depth != 8 or color not in (2, 6):
        raise ValueError("unsupported PNG form")
    step = 3 if color == 2 else 4
    raw = zlib.decompress(b"".join(chunks))
    stride = width * step
    previous = bytearray(stride)
    rows = []
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, current = line[0], bytearray(line[1:])
        for i in range(stride):
            left = current[i - step] if i >= step else 0
            up = previous[i]
            corner = previous[i - step] if i >= step else 0
            predictor = (0, left, up, (left + up) // 2, _paeth(left, up, corner))[kind]
            current[i] = (current[i] + predictor) & 0xFF
        rows.append([tuple(current[x:x + 3]) for x in range(0, stride, step)])
        previous = current
    return rows


def luminance_variance(data):
    values = [0.299 * r + 0.587 * g + 0.114 * b for row in read_rgb_rows(data) for (r, g, b) in row[::4]]
    mean = sum(values) / len(values)
    return sum((v - mean) ** 2 for v in values) / len(values)


def write_rgb_rows(rows):
    """An 8-bit RGB PNG of rows of (r, g, b) tuples."""
    height, width = len(rows), len(rows[0]) if rows else 0
    raw = b"".join(b"\0" + bytes(value for pixel in row for value in pixel) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")


def crop(data, left, top, width, height):
    """The part of a PNG inside the rectangle (pixels), as a PNG."""
    rows = read_rgb_rows(data)[max(0, top):max(0, top) + height]
    return write_rgb_rows([row[max(0, left):max(0, left) + width] for row in rows])

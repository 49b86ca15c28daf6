"""Screenshots of an X display without outside packages: `xwd` dumps the screen, this reads
the dump into rows of (r, g, b) and can write it out as a PNG."""

import struct
import subprocess
import zlib

_HEADER_FIELDS = 25


class Image:
    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows  # rows[y][x] == (r, g, b), 0..255

    def pixel(self, x, y):
        return self.rows[y][x]

    def crop(self, x, y, width, height):
        return Image(width, height, [row[x:x + width] for row in self.rows[y:y + height]])

    def write_png(self, path):
        raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in self.rows)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
            out.write(chunk(b"IEND", b""))


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


def parse_xwd(data):
    fields = struct.unpack(">%dI" % _HEADER_FIELDS, data[:4 * _HEADER_FIELDS])
    header_size = fields[0]
    width, height = fields[4], fields[5]
    byte_order = fields[7]
    bits_per_pixel, bytes_per_line = fields[11], fields[12]
    red_mask, green_mask, blue_mask = fields[14], fields[15], fields[16]
    ncolors = fields[19]
    if bits_per_pixel not in (24, 32):
        raise ValueError("only 24- and 32-bit TrueColor dumps are read, got %d bits" % bits_per_pixel)
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"
    start = header_size + 12 * ncolors
    shifts = (_shift(red_mask), _shift(green_mask), _shift(blue_mask))
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line:start + y * bytes_per_line + step * width]
        words = [int.from_bytes(line[i:i + step], order) for i in range(0, step * width, step)]
        rows.append([((w & red_mask) >> shifts[0], (w & green_mask) >> shifts[1],
                      (w & blue_mask) >> shifts[2]) for w in words])
    return Image(width, height, rows)


def grab(display, window="root"):
    """The whole screen (window="root") or one window by id, as an Image."""
    target = ["-root"] if window == "root" else ["-id", str(window)]
    data = subprocess.run(["xwd", "-silent"] + target, env={"DISPLAY": display},
                          check=True, capture_output=True, timeout=20).stdout
    return parse_xwd(data)

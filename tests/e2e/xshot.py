"""Screenshots of an X display with nothing but Debian's xwd: it dumps a window or the whole
screen, and this module reads the dump's pixels and can write them out as a PNG."""

import struct
import subprocess
import time
import zlib

_HEADER_FIELDS = 25


def _shift(mask):
    shift = 0
    while mask and not mask & 1:
        mask >>= 1
        shift += 1
    return shift


class Image:
    """A TrueColor XWD dump, read pixel by pixel on demand (polling reads only a few)."""

    def __init__(self, data):
        fields = struct.unpack(">%dI" % _HEADER_FIELDS, data[:4 * _HEADER_FIELDS])
        header_size = fields[0]
        self.width, self.height = fields[4], fields[5]
        self._order = "little" if fields[7] == 0 else "big"
        bits_per_pixel, self._stride = fields[11], fields[12]
        if bits_per_pixel not in (24, 32):
            raise ValueError("only 24- and 32-bit TrueColor dumps are read, got %d" % bits_per_pixel)
        self._step = bits_per_pixel // 8
        self._masks = fields[14:17]
        self._shifts = tuple(_shift(m) for m in self._masks)
        self._start = header_size + 12 * fields[19]
        self._data = data

    def pixel(self, x, y):
        """(r, g, b) in 0..255 at (x, y), origin top-left."""
        at = self._start + y * self._stride + x * self._step
        word = int.from_bytes(self._data[at:at + self._step], self._order)
        return tuple((word & m) >> s for m, s in zip(self._masks, self._shifts))

    def region(self, x, y, width, height):
        """The raw bytes of a rectangle, row by row: equal bytes are an equal picture."""
        rows = []
        for row in range(y, y + height):
            at = self._start + row * self._stride + x * self._step
            rows.append(self._data[at:at + width * self._step])
        return b"".join(rows)

    def write_png(self, path, x=0, y=0, width=None, height=None):
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        raw = bytearray()
        for row in range(y, y + height):
            raw.append(0)
            for col in range(x, x + width):
                raw.extend(self.pixel(col, row))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body)))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
            out.write(chunk(b"IEND", b""))


class GrabFailed(RuntimeError):
    pass


def grab(display, window="root", timeout=20.0):
    """The whole screen (window="root") or one window by id.

    A grab can race with the server: while a window (the pop-up menu, say) is being mapped or
    unmapped, GetImage may answer BadMatch, and on a loaded machine xwd may be slow. Both are
    passing states, so a failed or short dump is tried again until `timeout` seconds have
    gone; only then does the grab fail, with what xwd said each time."""
    target = ["-root"] if window == "root" else ["-id", str(window)]
    deadline = time.monotonic() + timeout
    delay = 0.02
    seen = []
    while True:
        left = max(deadline - time.monotonic(), 1.0)
        try:
            done = subprocess.run(["xwd", "-silent"] + target, env={"DISPLAY": display},
                                  capture_output=True, timeout=left)
            if done.returncode == 0 and len(done.stdout) >= 4 * _HEADER_FIELDS:
                return Image(done.stdout)
            said = done.stderr.decode(errors="replace").strip().splitlines()
            seen.append("status %d: %s" % (done.returncode, said[0] if said else "no message"))
        except subprocess.TimeoutExpired:
            seen.append("no answer within %.0f s" % left)
        if time.monotonic() >= deadline:
            raise GrabFailed("xwd could not grab %s of display %s in %.0f s; %d tries, the last: %s"
                             % (" ".join(target), display, timeout, len(seen), "; ".join(seen[-3:])))
        time.sleep(delay)
        delay = min(delay * 2, 0.2)

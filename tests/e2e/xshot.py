"""Screenshots of an X display through Pillow (Debian's python3-pil): the whole screen as an
image whose pixels, regions and PNG the tests read."""

import time

from PIL import ImageGrab


class Image:
    """One grab of the screen, origin top-left."""

    def __init__(self, image):
        self.image = image.convert("RGB")
        self.width, self.height = self.image.size
        self._pixels = self.image.load()

    def pixel(self, x, y):
        """(r, g, b) in 0..255 at (x, y)."""
        return self._pixels[x, y]

    def region(self, x, y, width, height):
        """The raw bytes of a rectangle, row by row: equal bytes are an equal picture."""
        return self.image.crop((x, y, x + width, y + height)).tobytes()

    def write_png(self, path, x=0, y=0, width=None, height=None):
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        self.image.crop((x, y, x + width, y + height)).save(path, "PNG")


class GrabFailed(RuntimeError):
    pass


def grab(display, timeout=20.0):
    """The whole screen of `display`.

    A grab can race with the server: while a window (the pop-up menu, say) is being mapped or
    unmapped, GetImage may answer BadMatch. That is a passing state, so a failed grab is tried
    again until `timeout` seconds have gone; only then does it fail, with what was said."""
    deadline = time.monotonic() + timeout
    delay = 0.02
    seen = []
    while True:
        try:
            return Image(ImageGrab.grab(xdisplay=display))
        except OSError as error:
            seen.append(str(error) or type(error).__name__)
        if time.monotonic() >= deadline:
            raise GrabFailed("could not grab the screen of display %s in %.0f s; %d tries, the last: %s"
                             % (display, timeout, len(seen), "; ".join(seen[-3:])))
        time.sleep(delay)
        delay = min(delay * 2, 0.2)

"""Drives the real spline program in a private Xvfb with real pointer events (xdotool), and
reads back what a person would see (pixels) and read (standard output).

Nothing here sleeps for a fixed time to let the program catch up: every check polls for its
outcome with a deadline. Events reach the program in the order they are sent, so once the
outcome of a later event is on screen, every earlier event has been handled too; checks that
something did NOT happen are made after such a later, visible outcome.

Every step that can race with the X server is retried or polled until a deadline, and fails
only with a message saying what it saw: starting the server, screen grabs (xshot.grab),
finding the window, the first frame, the menu opening and closing, printed lines (only
whole lines count), and a stopped program's window going away before the next one starts.
Pointer events themselves are never resent, since a repeated event is a different input.
"""

import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

import xshot

SCREEN = (1024, 768)
WINDOW_ORIGIN = (100, 100)      # where the program opens its window; no window manager runs
WINDOW_SIZE = (700, 500)
TIMEOUT = 20.0                  # seconds any single outcome may take on a loaded machine
XDOTOOL_SECONDS_PER_EVENT = 0.05  # allowance per event in one xdotool call, beyond TIMEOUT

# The frame renderer's colours as 8-bit channels.
GREY = (217, 217, 217)
HIGHLIGHT = (64, 89, 224)
POINT = (222, 51, 128)
POLYGON = (26, 128, 77)
TRIANGLE_VERTEX = (77, 128, 26)
TRIANGLE_FILL = (153, 51, 128)
CURVE = (224, 33, 97)
COLOUR_NAMES = {GREY: "grey background", HIGHLIGHT: "blue highlight square", POINT: "pink point",
                POLYGON: "green control polygon", TRIANGLE_VERTEX: "green triangle vertex",
                TRIANGLE_FILL: "purple triangle", CURVE: "red curve"}
# The overlays of the exploring keys (never on screen unless a key switched them on).
TANGENT = (242, 140, 0)
SAMPLE = (0, 0, 0)
HELP_PANEL = (255, 250, 217)
OVERLAY_TEXT = (13, 13, 77)
EDGE_LINE = (115, 77, 26)
COLOUR_NAMES.update({TANGENT: "orange tangent handle", SAMPLE: "black sample dot",
                     HELP_PANEL: "cream help panel", OVERLAY_TEXT: "navy overlay text",
                     EDGE_LINE: "brown edge line"})
# What the window itself may show where the menu opens: every colour but the sample dots'
# black, which the menu's own text shares.
CANVAS_COLOURS = [c for c in COLOUR_NAMES if c != SAMPLE]
TOLERANCE = 3
DOT_SHOWN = 60      # of a dot's 100 pixels; lines drawn over it cover at most a few dozen

# Menu entries, by their offset below the pointer where the menu was opened.
MENU_ENTRY_OFFSET = {"hermite": 13, "barycentric": 38, "clear": 63}
MENU_ENTRY_X_OFFSET = 40

LINE_FORMAT = re.compile(r"^\( -?\d+\.\d\d , -?\d+\.\d\d , -?\d+\.\d\d \)$")


class E2EFailure(AssertionError):
    pass


def tools_missing():
    return [tool for tool in ("Xvfb", "xdotool", "xwd", "xwininfo") if shutil.which(tool) is None]


def close(actual, expected, tolerance=TOLERANCE):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


def describe(colour):
    for known, name in COLOUR_NAMES.items():
        if close(colour, known):
            return name
    return "colour %s" % (colour,)


def wait_until(predicate, what, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    delay = 0.01
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise E2EFailure("timed out after %.0f s waiting until %s" % (timeout, what))
        time.sleep(delay)
        delay = min(delay * 2, 0.1)


class XServer:
    """A private Xvfb on a free display, stopped by process id."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SCREEN,
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = self._read_display_number(read_end)
        if not number:
            status = self.process.poll()
            self.stop()
            raise E2EFailure("Xvfb did not report a display within %.0f s (%s)" % (
                TIMEOUT, "still running" if status is None else "exited with status %s" % status))
        self.display = ":" + number

    @staticmethod
    def _read_display_number(read_end):
        """Xvfb writes its display number once it accepts clients; waits for it to a deadline."""
        deadline = time.monotonic() + TIMEOUT
        text = b""
        try:
            while not text.endswith(b"\n"):
                left = deadline - time.monotonic()
                if left <= 0 or not select.select([read_end], [], [], left)[0]:
                    break
                chunk = os.read(read_end, 64)
                if not chunk:
                    break
                text += chunk
        finally:
            os.close(read_end)
        return text.decode(errors="replace").strip()

    def stop(self):
        terminate(self.process)


def helper(variable, name):
    """A helper program or library the build made; the test command names it in `variable`."""
    path = os.environ.get(variable)
    if not path or not os.path.exists(path):
        raise E2EFailure("%s does not name the built %s (set it to its path in the build directory)"
                         % (variable, name))
    return path


def frame_counter():
    return helper("SPLINE_SWAP_COUNTER", "frame counter library")


def terminate(process):
    """Stops a process by its id: politely, then for good."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


STREAM_NUMBERS = {"stdin": 0, "stdout": 1, "stderr": 2}


class Spline:
    """One run of the program: start it, send it pointer events, read its screen and output.

    `closed` names standard streams ("stdin", "stdout", "stderr") the program starts with
    closed, as a shell's `>&-` leaves them; `stdout_pipe` gives it a pipe for standard output
    instead of a file (read it from `self.process.stdout`); `count_frames` preloads the frame
    counter (SPLINE_SWAP_COUNTER names it) so `frames()` tells how many frames it presented.
    """

    def __init__(self, program, server, closed=(), stdout_pipe=False, count_frames=False):
        self.server = server
        self.env = dict(os.environ, DISPLAY=server.display)
        self.outdir = tempfile.mkdtemp(prefix="spline-e2e-")
        self.stdout_path = os.path.join(self.outdir, "stdout")
        self.stderr_path = os.path.join(self.outdir, "stderr")
        self.frames_path = os.path.join(self.outdir, "frames")
        program_env = dict(self.env)
        # Libraries to preload into the program alone (the sanitizer build keeps the OpenGL
        # driver mapped this way, so LeakSanitizer can name its frames at exit).
        preload = [path for path in os.environ.get("SPLINE_PROGRAM_PRELOAD", "").split(":") if path]
        if count_frames:
            preload.append(frame_counter())
            program_env["SPLINE_SWAP_COUNT_FILE"] = self.frames_path
        if preload:
            program_env["LD_PRELOAD"] = ":".join(preload)
        command = [program]
        if closed:
            # The shell closes the streams and then becomes the program.
            command = ["/bin/sh", "-c", 'exec "$0" ' + " ".join(
                "%d<&-" % STREAM_NUMBERS[name] for name in closed), program]
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(command, env=program_env, stdin=subprocess.DEVNULL,
                                            stdout=subprocess.PIPE if stdout_pipe else out, stderr=err)
        self.xdo("mousemove", "1000", "760")  # park the pointer off the window
        self.window = wait_until(self._find_window, 'a window titled "Spline" appears')
        if not self.running():
            raise E2EFailure("the program exited at start-up: " + self.errors())
        wait_until(lambda: self.looks(10, 10, GREY), "the first frame is drawn")

    # ---- process
    def stop(self):
        terminate(self.process)
        shutil.rmtree(self.outdir, ignore_errors=True)
        # The server drops a dead client's window only once it notices the closed connection;
        # the next program must not find this one's window under the same title.
        if self.server.process.poll() is None:
            wait_until(lambda: not self._windows(), 'the stopped program\'s "Spline" window is gone')

    def running(self):
        return self.process.poll() is None

    def close_window(self):
        """Closes the window as a window manager's close button does, and returns the
        program's exit status once it has ended."""
        subprocess.run([helper("SPLINE_CLOSE_WINDOW", "close_window"), self.window], env=self.env,
                       check=True, timeout=TIMEOUT)
        try:
            return self.process.wait(timeout=TIMEOUT * 3)
        except subprocess.TimeoutExpired:
            raise E2EFailure("the program did not end within %.0f s of its window being closed"
                             % (TIMEOUT * 3)) from None

    def frames(self):
        """How many frames the program has presented (needs count_frames)."""
        try:
            with open(self.frames_path) as counted:
                text = counted.read().strip()
        except FileNotFoundError:
            return 0
        return int(text) if text else 0

    def errors(self):
        with open(self.stderr_path, "r", errors="replace") as err:
            return err.read()[-2000:]

    def _windows(self):
        """Ids of the windows titled "Spline"; none while the search itself cannot answer."""
        try:
            found = subprocess.run(["xdotool", "search", "--name", "^Spline$"], env=self.env,
                                   capture_output=True, text=True, timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return []
        return found.stdout.split()

    def _find_window(self):
        if not self.running():
            raise E2EFailure("the program exited with status %s: %s" % (self.process.returncode, self.errors()))
        ids = self._windows()
        return ids[0] if len(ids) == 1 else None

    def xdo(self, *args):
        """One xdotool call. Not retried: a pointer event sent twice is a different input."""
        allowance = TIMEOUT + XDOTOOL_SECONDS_PER_EVENT * len(args)
        try:
            done = subprocess.run(["xdotool"] + list(args), env=self.env, capture_output=True,
                                  text=True, timeout=allowance)
        except subprocess.TimeoutExpired:
            raise E2EFailure("xdotool %s did not finish within %.0f s" % (" ".join(args[:6]), allowance)) from None
        if done.returncode != 0:
            raise E2EFailure("xdotool %s failed with status %d: %s" % (
                " ".join(args[:6]), done.returncode, done.stderr.strip()[-500:]))

    # ---- pointer, in window coordinates
    def move(self, x, y):
        self.xdo("mousemove", str(WINDOW_ORIGIN[0] + x), str(WINDOW_ORIGIN[1] + y))

    def press(self, button=1):
        self.xdo("mousedown", str(button))

    def release(self, button=1):
        self.xdo("mouseup", str(button))

    def click(self, x, y, button=1):
        self.move(x, y)
        self.xdo("mousedown", str(button), "mouseup", str(button))

    def drag(self, start, path, button=1):
        self.move(*start)
        self.press(button)
        for x, y in path:
            self.move(x, y)
        self.release(button)

    def choose(self, entry, at=(380, 20)):
        """Opens the menu at `at` with the right button and clicks an entry, as a person does.
        The menu is a window of the toolkit's over the canvas; its own colours are none of
        the canvas's."""
        self.move(*at)
        self.xdo("mousedown", "3", "mouseup", "3")
        entry_x = at[0] + MENU_ENTRY_X_OFFSET
        entry_y = at[1] + MENU_ENTRY_OFFSET[entry]
        self._wait_menu(entry_x, entry_y, True, "the menu opens for %r" % entry)
        self.move(entry_x, entry_y)
        self.xdo("mousedown", "1", "mouseup", "1")
        self._wait_menu(entry_x, entry_y, False, "the menu closes after choosing %r" % entry)

    def open_menu(self):
        """Opens the menu with the right button where the pointer is; returns a point on its
        first entry."""
        self.xdo("mousedown", "3", "mouseup", "3")
        x, y = self.pointer()
        entry = (x + MENU_ENTRY_X_OFFSET, y + MENU_ENTRY_OFFSET["hermite"])
        self._wait_menu(*entry, True, "the menu opens")
        return entry

    def pointer(self):
        """The pointer's position in window coordinates."""
        said = subprocess.run(["xdotool", "getmouselocation", "--shell"], env=self.env,
                              capture_output=True, text=True, check=True, timeout=TIMEOUT).stdout
        fields = dict(line.split("=", 1) for line in said.split())
        return int(fields["X"]) - WINDOW_ORIGIN[0], int(fields["Y"]) - WINDOW_ORIGIN[1]

    def _wait_menu(self, x, y, shown, what):
        try:
            wait_until(lambda: self._menu_covers(x, y) == shown, what)
        except E2EFailure:
            raise E2EFailure("%s: at (%d, %d) the screen shows %s" % (
                what, x, y, describe(self.colour(x, y)))) from None

    def _menu_covers(self, x, y):
        return not any(close(self.colour(x, y), c) for c in CANVAS_COLOURS)

    # ---- screen, in window coordinates
    def screen(self):
        return xshot.grab(self.server.display)

    @staticmethod
    def _pixel(screen, x, y):
        return screen.pixel(WINDOW_ORIGIN[0] + x, WINDOW_ORIGIN[1] + y)

    def colour(self, x, y, screen=None):
        return self._pixel(screen or self.screen(), x, y)

    def looks(self, x, y, colour):
        return close(self.colour(x, y), colour)

    def any_of(self, x, y, radius, colours, screen=None):
        """True when some pixel within `radius` of (x, y) has one of `colours`."""
        screen = screen or self.screen()
        xi, yi = int(round(x)), int(round(y))
        for dy in range(-radius, radius + 1):
            for dx in range(-radius, radius + 1):
                px, py = xi + dx, yi + dy
                if 0 <= px < WINDOW_SIZE[0] and 0 <= py < WINDOW_SIZE[1]:
                    if any(close(self._pixel(screen, px, py), c) for c in colours):
                        return True
        return False

    def wait_colour(self, x, y, colour, what):
        def matches():
            return self.looks(x, y, colour)
        try:
            wait_until(matches, what)
        except E2EFailure:
            raise E2EFailure("%s: at (%d, %d) the window shows %s, not %s" % (
                what, x, y, describe(self.colour(x, y)), describe(colour))) from None

    def dot_pixels(self, x, y, colour=POINT, screen=None):
        """How many of the 100 pixels a 10-pixel dot at (x, y) covers have its colour. The
        polygon and the curve are drawn over the dots, so their centres are no proof."""
        screen = screen or self.screen()
        return sum(close(self._pixel(screen, x + dx, y + dy), colour)
                   for dy in range(-5, 5) for dx in range(-5, 5))

    def has_dot(self, x, y, colour=POINT, screen=None):
        return self.dot_pixels(x, y, colour, screen) >= DOT_SHOWN

    def wait_dot(self, x, y, what, colour=POINT, timeout=TIMEOUT):
        try:
            wait_until(lambda: self.has_dot(x, y, colour), what, timeout)
        except E2EFailure:
            raise E2EFailure("%s: at (%d, %d) %d of the dot's 100 pixels are %s" % (
                what, x, y, self.dot_pixels(x, y, colour), describe(colour))) from None

    def picture(self, screen=None):
        """The whole window's pixels, as bytes to compare."""
        return (screen or self.screen()).region(WINDOW_ORIGIN[0], WINDOW_ORIGIN[1], *WINDOW_SIZE)

    def wait_picture(self, predicate, what):
        """Polls the window's picture until `predicate(picture)` holds."""
        wait_until(lambda: predicate(self.picture()), what)

    def key(self, *names):
        """Presses and releases keys as xdotool names them ("t", "Delete", "ctrl+z"). Keys go
        to the window under the pointer (no window manager gives focus), so the pointer must
        be over the window. The program takes a release and a press of one key stamped with
        the same millisecond for the server's key repeat and ignores the press, so the same
        key twice must go through `key_changing`, one press at a time."""
        self.xdo("key", *names)

    def key_changing(self, name, what):
        """Presses one key and waits until the picture has changed."""
        before = self.picture()
        self.key(name)
        self.wait_picture(lambda picture: picture != before, what)

    def save_png(self, path):
        self.screen().write_png(path, WINDOW_ORIGIN[0], WINDOW_ORIGIN[1], *WINDOW_SIZE)

    # ---- standard output
    def output(self):
        with open(self.stdout_path, "r", errors="replace") as out:
            return out.read()

    def lines(self):
        """The complete lines printed so far; a line still being written does not count yet."""
        return self.output().split("\n")[:-1]

    def wait_lines(self, count, what):
        try:
            wait_until(lambda: len(self.lines()) >= count, what)
        except E2EFailure:
            raise E2EFailure("%s: expected %d printed lines, got %d: %r" % (
                what, count, len(self.lines()), self.lines()[-5:])) from None
        return self.lines()

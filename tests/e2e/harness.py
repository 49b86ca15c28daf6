"""Drives the real spline program in a private Xvfb with real input events, and reads back
what a person would see (pixels) and read (standard output).

Events go through the X server's XTEST extension from this process (python3-xlib), as a
person's mouse and keyboard would send them: a burst of events is one call, and every call
waits until the server has taken its events. Screens are grabbed with Pillow. The program's
own facts (colours, window, menu labels, keys, the printed line) come from the build's
facts file (facts.py); the toolkit's menu layout is the only thing measured here.

Nothing here sleeps for a fixed time to let the program catch up: every check polls for its
outcome with a deadline. Events reach the program in the order they are sent, so once the
outcome of a later event is on screen, every earlier event has been handled too; checks that
something did NOT happen are made after such a later, visible outcome.

Every step that can race with the X server is retried or polled until a deadline, and fails
only with a message saying what it saw: starting the server, screen grabs (xshot.grab),
finding the window, the first frame, the menu opening and closing, printed lines (only
whole lines count), and a stopped program's window going away before the next one starts.
Input events themselves are never resent, since a repeated event is a different input.
"""

import os
import shutil
import subprocess
import tempfile
import time

from Xlib import X, XK, display as xdisplay, error as xerror
from Xlib.ext import xtest
from Xlib.protocol import event as xevent

import facts
import xshot
from xserver import XServer, exit_on_signals, terminate  # noqa: F401 (for the tests and tools)

WINDOW_ORIGIN = facts.WINDOW_ORIGIN  # where the program opens its window; no window manager runs
WINDOW_SIZE = facts.WINDOW_SIZE
TIMEOUT = 20.0                  # seconds any single outcome may take on a loaded machine

# The frame renderer's colours as the screen shows them.
GREY = facts.COLOURS["background"]
HIGHLIGHT = facts.COLOURS["highlight"]
POINT = facts.COLOURS["point"]
POLYGON = facts.COLOURS["polygon"]
TRIANGLE_VERTEX = facts.COLOURS["triangle_vertex"]
TRIANGLE_FILL = facts.COLOURS["triangle_fill"]
CURVE = facts.COLOURS["curve"]
COLOUR_NAMES = {GREY: "grey background", HIGHLIGHT: "blue highlight square", POINT: "pink point",
                POLYGON: "green control polygon", TRIANGLE_VERTEX: "green triangle vertex",
                TRIANGLE_FILL: "purple triangle", CURVE: "red curve"}
# The overlays of the exploring keys (never on screen unless a key switched them on).
TANGENT = facts.COLOURS["tangent"]
SAMPLE = facts.COLOURS["sample"]
HELP_PANEL = facts.COLOURS["help_panel"]
OVERLAY_TEXT = facts.COLOURS["overlay_text"]
EDGE_LINE = facts.COLOURS["edge_line"]
COLOUR_NAMES.update({TANGENT: "orange tangent handle", SAMPLE: "black sample dot",
                     HELP_PANEL: "cream help panel", OVERLAY_TEXT: "navy overlay text",
                     EDGE_LINE: "brown edge line"})
# What the window itself may show where the menu opens: every colour but the sample dots'
# black, which the menu's own text shares.
CANVAS_COLOURS = [c for c in COLOUR_NAMES if c != SAMPLE]
TOLERANCE = 3
DOT_SHOWN = 60      # of a dot's 100 pixels; lines drawn over it cover at most a few dozen
# A dot covers DOT_SIZE pixels square from (x - DOT_SIZE / 2, y - DOT_SIZE / 2).
DOT_OFFSETS = range(-(facts.DOT_SIZE // 2), facts.DOT_SIZE - facts.DOT_SIZE // 2)
# How far left of and below a point the square under it shows: two pixels inside the square's
# edge, outside the dot drawn on top of it.
HIGHLIGHT_PROBE = facts.HIGHLIGHT_HALF_SIZE - 2
assert HIGHLIGHT_PROBE > facts.DOT_SIZE // 2, "the probe must lie outside the dot"


def highlight_pixel(p):
    """A pixel the square under a selected point at p shows and its dot does not cover."""
    return (p[0] - HIGHLIGHT_PROBE, p[1] + HIGHLIGHT_PROBE)

# The toolkit's menu layout: entry i's middle lies this far below the pointer where the menu
# was opened, and this far right of it.
MENU_FIRST_ENTRY_OFFSET = 13
MENU_ENTRY_HEIGHT = 25
MENU_ENTRY_X_OFFSET = 40
# The grey the toolkit paints its menu with (its text is black).
MENU_GREY = (178, 178, 178)

LINE_FORMAT = facts.LINE_PATTERN


def menu_entry_offset(name):
    """The offset below the pointer of the menu entry whose label holds `name` ("clear")."""
    for index, label in enumerate(facts.MENU_LABELS):
        if name.lower() in label.lower():
            return MENU_FIRST_ENTRY_OFFSET + MENU_ENTRY_HEIGHT * index
    raise ValueError("no menu entry is labelled with %r: %r" % (name, facts.MENU_LABELS))


MENU_ENTRY_OFFSET = {name: menu_entry_offset(name) for name in ("hermite", "barycentric", "clear")}
BOUND_KEYS = {name for names in facts.KEYS.values() for name in names}


def is_program_title(name):
    return isinstance(name, str) and (name == facts.WINDOW_TITLE or name.endswith(" - " + facts.WINDOW_TITLE))


class E2EFailure(AssertionError):
    pass


def tools_missing():
    missing = [tool for tool in ("Xvfb",) if shutil.which(tool) is None]
    try:
        import Xlib  # noqa: F401
        import PIL  # noqa: F401
    except ImportError as error:
        missing.append("%s (python3-xlib, python3-pil)" % error.name)
    return missing


SKIPPED = 77  # the exit status CTest counts as a skip


def skip_when_tools_missing():
    """SKIPPED, after saying why, when what the tests of the real window need is missing;
    otherwise None."""
    missing = tools_missing()
    if missing:
        print("SKIP: %s not installed; scripts/install-deps.sh test installs them" % ", ".join(missing))
        return SKIPPED
    return None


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


# The X server of the tests has only its built-in fonts, "fixed" among them; twm, in the C
# locale, needs no other.
WINDOW_MANAGER_SETTINGS = ('RandomPlacement\nUsePPosition "on"\nNoTitle\n'
                           'TitleFont "fixed"\nResizeFont "fixed"\nMenuFont "fixed"\n'
                           'IconFont "fixed"\nIconManagerFont "fixed"\n')


def window_manager_available():
    return shutil.which("twm") is not None


def start_window_manager(server):
    """Starts twm on `server`, placing windows where they ask to be, without title bars, and
    waits until it manages the screen (it then holds the root's redirect selection)."""
    settings = tempfile.NamedTemporaryFile("w", prefix="spline-twmrc-", delete=False)
    with settings:
        settings.write(WINDOW_MANAGER_SETTINGS)
    errors = tempfile.TemporaryFile()
    manager = subprocess.Popen(["twm", "-f", settings.name],
                               env=dict(os.environ, DISPLAY=server.display, LC_ALL="C"),
                               stdout=subprocess.DEVNULL, stderr=errors)
    x = xdisplay.Display(server.display)

    def managing():
        if manager.poll() is not None:
            errors.seek(0)
            raise E2EFailure("twm exited with status %s: %s" % (
                manager.returncode, errors.read().decode(errors="replace")[-500:]))
        return x.screen().root.get_attributes().all_event_masks & X.SubstructureRedirectMask

    try:
        # twm reads its fonts and settings before it takes the screen: slow on a loaded machine.
        wait_until(managing, "the window manager runs", timeout=TIMEOUT * 3)
    except E2EFailure:
        terminate(manager)
        raise
    finally:
        x.close()
        errors.close()
        os.unlink(settings.name)
    return manager


def helper(variable, name):
    """A helper program or library the build made; the test command names it in `variable`."""
    path = os.environ.get(variable)
    if not path or not os.path.exists(path):
        raise E2EFailure("%s does not name the built %s (set it to its path in the build directory)"
                         % (variable, name))
    return path


def frame_counter():
    return helper("SPLINE_SWAP_COUNTER", "frame counter library")


STREAM_NUMBERS = {"stdin": 0, "stdout": 1, "stderr": 2}


class Spline:
    """One run of the program: start it, send it pointer events, read its screen and output.

    `closed` names standard streams ("stdin", "stdout", "stderr") the program starts with
    closed, as a shell's `>&-` leaves them; `stdout_pipe` gives it a pipe for standard output
    instead of a file (read it from `self.process.stdout`); `count_frames` preloads the frame
    counter (SPLINE_SWAP_COUNTER names it) so `frames()` tells how many frames it presented;
    `window_manager` says one runs on the server, which places and frames the window; `args`
    are the program's arguments and `cwd` the directory it runs in.
    """

    def __init__(self, program, server, closed=(), stdout_pipe=False, count_frames=False,
                 window_manager=False, args=(), cwd=None):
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
        command = [program, *args]
        if closed:
            # The shell closes the streams and then becomes the program.
            command = ["/bin/sh", "-c", 'exec "$0" ' + " ".join(
                "%d<&-" % STREAM_NUMBERS[name] for name in closed), program, *args]
        with open(self.stdout_path, "wb") as out, open(self.stderr_path, "wb") as err:
            self.process = subprocess.Popen(command, env=program_env, stdin=subprocess.DEVNULL, cwd=cwd,
                                            stdout=subprocess.PIPE if stdout_pipe else out, stderr=err)
        self.x = xdisplay.Display(server.display)
        self.root = self.x.screen().root
        self.origin = WINDOW_ORIGIN  # the window's place on the screen; window coordinates count from it
        # Park the pointer off the window, in the screen's lower right corner.
        self.send(("move_screen", facts.TEST_SCREEN[0] - 24, facts.TEST_SCREEN[1] - 8))
        self.window = wait_until(self._find_window, 'a window titled "%s" appears' % facts.WINDOW_TITLE)
        if not self.running():
            raise E2EFailure("the program exited at start-up: " + self.errors())
        if window_manager:
            # The manager places and frames the window; count from where it put it.
            wait_until(lambda: self.window.get_attributes().map_state == X.IsViewable, "the window is shown")
            self.origin = self.geometry()[:2]
        wait_until(lambda: self.looks(10, 10, GREY), "the first frame is drawn")

    # ---- process
    def stop(self):
        terminate(self.process)
        shutil.rmtree(self.outdir, ignore_errors=True)
        # The server drops a dead client's window only once it notices the closed connection;
        # the next program must not find this one's window under the same title.
        if self.server.process.poll() is None:
            wait_until(lambda: not self._windows(), 'the stopped program\'s "%s" window is gone'
                       % facts.WINDOW_TITLE)
        self.x.close()

    def running(self):
        return self.process.poll() is None

    def close_window(self):
        """Closes the window as a window manager's close button does (a WM_DELETE_WINDOW
        message), and returns the program's exit status once it has ended."""
        protocols = self.x.intern_atom("WM_PROTOCOLS")
        delete = self.x.intern_atom("WM_DELETE_WINDOW")
        message = xevent.ClientMessage(window=self.window, client_type=protocols,
                                       data=(32, [delete, X.CurrentTime, 0, 0, 0]))
        self.window.send_event(message, event_mask=X.NoEventMask)
        self.x.sync()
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
        """The top-level windows titled as the program's ("Spline", or "FILE - Spline" with a
        drawing's file); a window that goes away while it is asked about is not counted."""
        found = []
        # A window manager puts each top-level window inside a frame of its own.
        for top in self.root.query_tree().children:
            try:
                for window in [top] + list(top.query_tree().children):
                    if is_program_title(window.get_wm_name()):
                        found.append(window)
            except xerror.XError:
                continue
        return found

    def _find_window(self):
        if not self.running():
            raise E2EFailure("the program exited with status %s: %s" % (self.process.returncode, self.errors()))
        windows = self._windows()
        return windows[0] if len(windows) == 1 else None

    def title(self):
        """The window's title as the window system has it."""
        return self.window.get_wm_name()

    def geometry(self):
        """The window's (x, y, width, height) on the screen."""
        size = self.window.get_geometry()
        place = self.window.translate_coords(self.root, 0, 0)
        return -place.x, -place.y, size.width, size.height

    def resize(self, width, height):
        """Resizes the window as another client (or a window manager) may."""
        self.window.configure(width=width, height=height)
        self.x.sync()

    def move_window(self, x, y):
        """Moves the window on the screen as another client may, under a pointer that stays
        where it is; window coordinates count from the new place once the server has it."""
        self.window.configure(x=x, y=y)
        self.x.sync()
        wait_until(lambda: self.geometry()[:2] == (x, y), "the window is at (%d, %d)" % (x, y))
        self.origin = (x, y)

    def destroy_window(self):
        """Destroys the program's window as another client may (xdotool windowclose)."""
        self.window.destroy()
        self.x.sync()

    def wait_exit(self, what):
        """Waits until the program has ended and returns its exit status."""
        try:
            return self.process.wait(timeout=TIMEOUT * 3)
        except subprocess.TimeoutExpired:
            raise E2EFailure("%s: the program still runs %.0f s later" % (what, TIMEOUT * 3)) from None

    # ---- input
    def send(self, *steps):
        """Sends a burst of input events through XTEST, in order, and waits until the server
        has taken them all. Not retried: an event sent twice is a different input. Steps:
        ("move", x, y) in window coordinates, ("move_screen", x, y) on the screen,
        ("press", button), ("release", button), ("click", button), and ("key_down", name) and
        ("key_up", name) for a modifier held across other steps ("Shift_L")."""
        for step in steps:
            kind = step[0]
            if kind in ("move", "move_screen"):
                x, y = step[1], step[2]
                if kind == "move":
                    x, y = self.origin[0] + x, self.origin[1] + y
                xtest.fake_input(self.x, X.MotionNotify, x=int(x), y=int(y))
            elif kind == "press":
                xtest.fake_input(self.x, X.ButtonPress, step[1])
            elif kind == "release":
                xtest.fake_input(self.x, X.ButtonRelease, step[1])
            elif kind == "click":
                xtest.fake_input(self.x, X.ButtonPress, step[1])
                xtest.fake_input(self.x, X.ButtonRelease, step[1])
            elif kind in ("key_down", "key_up"):
                xtest.fake_input(self.x, X.KeyPress if kind == "key_down" else X.KeyRelease, self._keycode(step[1]))
            else:
                raise ValueError("no such input step: %r" % (step,))
        self.x.sync()

    # ---- pointer, in window coordinates
    def move(self, x, y):
        self.send(("move", x, y))

    def press(self, button=1):
        self.send(("press", button))

    def release(self, button=1):
        self.send(("release", button))

    def click(self, x, y, button=1):
        self.send(("move", x, y), ("click", button))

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
        self.send(("move", *at), ("click", 3))
        entry_x = at[0] + MENU_ENTRY_X_OFFSET
        entry_y = at[1] + MENU_ENTRY_OFFSET[entry]
        self._wait_menu(entry_x, entry_y, True, "the menu opens for %r" % entry)
        self.send(("move", entry_x, entry_y), ("click", 1))
        self._wait_menu(entry_x, entry_y, False, "the menu closes after choosing %r" % entry)

    def choose_in_one_press(self, entry, at=(380, 20)):
        """Chooses an entry as context menus are used in one gesture: the right button pressed
        at `at` (the menu opens), held while the pointer moves onto the entry in steps, and
        released there."""
        self.send(("move", *at), ("press", 3))
        entry_x = at[0] + MENU_ENTRY_X_OFFSET
        entry_y = at[1] + MENU_ENTRY_OFFSET[entry]
        self._wait_menu(entry_x, entry_y, True, "the menu opens while the right button is held")
        steps = 8
        self.send(*[("move", at[0] + (entry_x - at[0]) * k // steps, at[1] + (entry_y - at[1]) * k // steps)
                    for k in range(1, steps + 1)])
        self.send(("release", 3))
        self._wait_menu(entry_x, entry_y, False, "the menu closes as the button is released on %r" % entry)

    def open_menu(self):
        """Opens the menu with the right button where the pointer is; returns a point on its
        first entry."""
        self.send(("click", 3))
        x, y = self.pointer()
        entry = (x + MENU_ENTRY_X_OFFSET, y + MENU_ENTRY_OFFSET["hermite"])
        self._wait_menu(*entry, True, "the menu opens")
        return entry

    def pointer(self):
        """The pointer's position in window coordinates."""
        where = self.root.query_pointer()
        return where.root_x - self.origin[0], where.root_y - self.origin[1]

    def _wait_menu(self, x, y, shown, what):
        try:
            wait_until(lambda: self._menu_covers(x, y) == shown, what)
        except E2EFailure:
            raise E2EFailure("%s: at (%d, %d) the screen shows %s" % (
                what, x, y, describe(self.colour(x, y)))) from None

    def pointer_held(self):
        """Whether a client holds the pointer (the program's open menu does, a moment after it
        opens): a grab of our own is refused as already taken."""
        status = self.root.grab_pointer(False, X.ButtonPressMask, X.GrabModeAsync, X.GrabModeAsync, X.NONE, X.NONE,
                                        X.CurrentTime)
        if status == X.GrabSuccess:
            self.x.ungrab_pointer(X.CurrentTime)
            self.x.sync()
        return status == X.AlreadyGrabbed

    def menu_window_shown(self):
        """Whether the toolkit's menu window is mapped, whatever it shows (an unpainted one
        shows the canvas under it)."""
        for child in self.root.query_tree().children:
            try:
                if (child.get_wm_name() == facts.TOOLKIT_MENU_WINDOW and
                        child.get_attributes().map_state == X.IsViewable):
                    return True
            except xerror.XError:
                continue  # another client's window that went away meanwhile
        return False

    def _menu_covers(self, x, y):
        return not any(close(self.colour(x, y), c) for c in CANVAS_COLOURS)

    # ---- screen, in window coordinates
    def screen(self):
        return xshot.grab(self.server.display)

    def _pixel(self, screen, x, y):
        return screen.pixel(self.origin[0] + x, self.origin[1] + y)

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
        """How many of the pixels a dot at (x, y) covers have its colour. The polygon and
        the curve are drawn over the dots, so their centres are no proof."""
        screen = screen or self.screen()
        return sum(close(self._pixel(screen, x + dx, y + dy), colour)
                   for dy in DOT_OFFSETS for dx in DOT_OFFSETS)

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
        return (screen or self.screen()).region(self.origin[0], self.origin[1], *WINDOW_SIZE)

    def wait_picture(self, predicate, what):
        """Polls the window's picture until `predicate(picture)` holds."""
        wait_until(lambda: predicate(self.picture()), what)

    def key(self, *names):
        """Presses and releases keys as X names them, with modifiers ("t", "Delete",
        "ctrl+z"); each must be a key the program binds (facts.KEYS), unless `unbound` is
        set. Keys go to the window under the pointer (no window manager gives focus), so the
        pointer must be over the window. The program takes a release and a press of one key
        stamped with the same millisecond for the server's key repeat and ignores the press,
        so the same key twice must go through `key_changing`, one press at a time."""
        self.keys(names)

    def keys(self, names, unbound=False):
        for name in names:
            if not unbound and name not in BOUND_KEYS:
                raise E2EFailure("the program binds no key %r (its keys: %s)" % (name, sorted(BOUND_KEYS)))
            *modifiers, key = name.split("+")
            codes = [self._keycode({"ctrl": "Control_L", "shift": "Shift_L"}[m]) for m in modifiers]
            codes.append(self._keycode(key))
            for code in codes:
                xtest.fake_input(self.x, X.KeyPress, code)
            for code in reversed(codes):
                xtest.fake_input(self.x, X.KeyRelease, code)
        self.x.sync()

    def _keycode(self, name):
        keysym = XK.string_to_keysym(name)
        code = self.x.keysym_to_keycode(keysym) if keysym else 0
        if not code:
            raise E2EFailure("the X server has no key for %r" % name)
        return code

    def key_changing(self, name, what):
        """Presses one key and waits until the picture has changed."""
        before = self.picture()
        self.key(name)
        self.wait_picture(lambda picture: picture != before, what)

    def save_png(self, path):
        self.screen().write_png(path, self.origin[0], self.origin[1], *WINDOW_SIZE)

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

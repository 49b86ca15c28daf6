"""The one launcher of a private X server (Xvfb) for the tests, the tools and the benches.

As a module: XServer() starts one on a free display and stop() ends it. As a command it runs
another command with DISPLAY set to a fresh server and returns that command's status:

    python3 tests/e2e/xserver.py -- COMMAND [ARGS...]

Waits on the server poll to a deadline and fail saying what they saw.
"""

import os
import select
import signal
import subprocess
import sys
import time

import facts

TIMEOUT = 20.0  # seconds the server may take to start on a loaded machine


class StartFailed(RuntimeError):
    pass


def terminate(process):
    """Stops a process by its id: politely, then for good."""
    if process.poll() is None:
        process.send_signal(signal.SIGTERM)
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class XServer:
    """A private Xvfb on a free display, stopped by process id. -noreset keeps it from
    resetting when its last client goes, so one server serves a run of programs."""

    def __init__(self, screen=None):
        """`screen` is the screen's (width, height): the tests' own size unless given."""
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % (screen or facts.TEST_SCREEN),
             "-nolisten", "tcp", "-noreset"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = self._read_display_number(read_end)
        if not number:
            status = self.process.poll()
            self.stop()
            raise StartFailed("Xvfb did not report a display within %.0f s (%s)" % (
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


def exit_on_signals():
    """Turns SIGTERM and SIGHUP into an interrupt, which unittest passes on like Ctrl+C, so
    that `finally` blocks stop the servers a killed test or tool started, rather than leaving
    them running (a program loses its window with its server, and ends)."""
    def leave(number, frame):
        raise KeyboardInterrupt("signal %d" % number)
    for number in (signal.SIGTERM, signal.SIGHUP):
        signal.signal(number, leave)


def main(argv):
    if len(argv) < 3 or argv[1] != "--":
        print("usage: xserver.py -- COMMAND [ARGS...]", file=sys.stderr)
        return 2
    exit_on_signals()
    server = XServer()
    try:
        return subprocess.call(argv[2:], env=dict(os.environ, DISPLAY=server.display))
    finally:
        server.stop()


if __name__ == "__main__":
    sys.exit(main(sys.argv))

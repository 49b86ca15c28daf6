"""Serves the browser build's folder on 127.0.0.1, port 8080 or the next free one, and prints
the address to open. Ctrl+C stops it.

    python3 scripts/web-serve.py build-web
"""

import functools
import http.server
import os
import sys

FIRST_PORT = 8080
PORTS_TRIED = 100


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript"}

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass


def main():
    if len(sys.argv) != 2 or not os.path.isfile(os.path.join(sys.argv[1], "index.html")):
        print(__doc__)
        return 2
    handler = functools.partial(Handler, directory=os.path.abspath(sys.argv[1]))
    for port in range(FIRST_PORT, FIRST_PORT + PORTS_TRIED):
        try:
            server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        except OSError:
            continue
        print("Spline is served at http://127.0.0.1:%d/ (Ctrl+C stops it)" % port, flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
        return 0
    print("no free port from %d to %d" % (FIRST_PORT, FIRST_PORT + PORTS_TRIED - 1), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())

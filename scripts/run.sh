#!/usr/bin/env bash
# Starts the program in the current X display, or says plainly that there is none.
set -eu
program=$1

if [ -z "${DISPLAY:-}" ]; then
    echo "spline: no display found (DISPLAY is not set); run it in a desktop session, or start a virtual one: Xvfb :99 & DISPLAY=:99 make run" >&2
    exit 1
fi
if command -v xdpyinfo >/dev/null 2>&1 && ! xdpyinfo >/dev/null 2>&1; then
    echo "spline: no display found at DISPLAY=$DISPLAY; check that the X server is running and that you may use it (xhost, XAUTHORITY)" >&2
    exit 1
fi
exec "$program"

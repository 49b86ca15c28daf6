#!/usr/bin/env bash
# Starts the real program in a private Xvfb and checks that a window titled "Spline", 700 by
# 500 at (100, 100), appears, that the process keeps running, and that it prints nothing.
# Exits 77 (skipped) only when Xvfb or xwininfo is not installed.
set -u
program=$1

for tool in Xvfb xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed; scripts/install-deps.sh installs it"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
app_pid=""
cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    for log in xvfb.log spline.err; do
        [ -s "$work/$log" ] && { echo "--- $log"; cat "$work/$log"; }
    done
    exit 1
}

# Waits up to $1 seconds for the command after it to succeed.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -ge "$deadline" ] && return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
wait_for 20 test -s "$work/display" || fail "Xvfb did not start"
export DISPLAY=":$(head -n 1 "$work/display")"

"$program" >"$work/spline.out" 2>"$work/spline.err" &
app_pid=$!

window_info() {
    xwininfo -name Spline >"$work/window" 2>/dev/null
}
wait_for 20 window_info || fail "no window titled \"Spline\" appeared"

field() {
    sed -n "s/^ *$1: *\(-\{0,1\}[0-9]*\).*/\1/p" "$work/window"
}
[ "$(field Width)" = 700 ] || fail "window width is $(field Width), not 700"
[ "$(field Height)" = 500 ] || fail "window height is $(field Height), not 500"
[ "$(field 'Absolute upper-left X')" = 100 ] || fail "window x is $(field 'Absolute upper-left X'), not 100"
[ "$(field 'Absolute upper-left Y')" = 100 ] || fail "window y is $(field 'Absolute upper-left Y'), not 100"

sleep 1
kill -0 "$app_pid" 2>/dev/null || fail "the program exited on its own"
[ -s "$work/spline.out" ] && fail "the program printed to standard output: $(head -c 200 "$work/spline.out")"
echo "PASS: \"Spline\" window 700x500 at (100, 100), still running, nothing printed"

#!/usr/bin/env bash
# Runs every benchmark ROUNDS times (default 5) and writes JSON files, the real program's
# figures and a summary table to RESULTS_DIR: each row's median over the rounds and the
# spread (lowest and highest) of its ratio. Starts a private X server when no display is
# set (the frame needs a real window).
#     bench/run.sh BUILD_DIR RESULTS_DIR [DEFAULT_ALLOCATOR_BUILD_DIR]
# The third directory holds the program built with SPLINE_KEEP_FREED_MEMORY=OFF; when given,
# the real program is measured both ways. With WEB_BUILD_DIR set to a browser build, its
# heaviest frame is measured in headless Chromium too.
set -euo pipefail
build=$1
results=$2
default_allocator_build=${3:-}
rounds=${ROUNDS:-5}
here=$(cd "$(dirname "$0")" && pwd)

# The frame needs a real window: without a display, run again under a private X server.
python=${PYTHON:-/usr/bin/python3}
[ -x "$python" ] || python=python3
if [ -z "${DISPLAY:-}" ]; then
    exec "$python" "$here/../tests/e2e/xserver.py" -- "$0" "$@"
fi
export SPLINE_FACTS="$build/facts.json"

# Within a round each path and its floor are repeated and interleaved, reporting medians:
# these machines are noisy, so ratios within one run are what count.
common=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_min_time=0.5)
rm -rf "$results"
mkdir -p "$results"
export SPLINE_SWAP_COUNTER="$build/tests/libswap_counter.so"
for round in $(seq 1 "$rounds"); do
    out=$results/round-$round
    mkdir -p "$out"
    echo "== round $round of $rounds"
    "$build/bench/paths_bench" "${common[@]}" --benchmark_out="$out/paths.json" --benchmark_out_format=json >/dev/null
    "$build/bench/frame_bench" "${common[@]}" --benchmark_out="$out/frame.json" --benchmark_out_format=json >/dev/null
    "$build/bench/frame_bench" --allocator=default "${common[@]}" \
        --benchmark_out="$out/frame_default_allocator.json" --benchmark_out_format=json >/dev/null
    "$python" "$here/real_program.py" "$build/spline" | tee "$out/real_program.txt"
    if [ -n "$default_allocator_build" ]; then
        "$python" "$here/real_program.py" "$default_allocator_build/spline" | tee "$out/real_program_default_allocator.txt"
    fi
    "$python" "$here/fast_mouse.py" "$build/spline" | tee "$out/fast_mouse.txt"
    "$python" "$here/fast_grid.py" "$build/spline" | tee "$out/fast_grid.txt"
    "$python" "$here/probe_frames.py" "$build/spline" | tee "$out/probe_frames.txt"
    if [ -n "${WEB_BUILD_DIR:-}" ] && [ -f "$WEB_BUILD_DIR/spline.wasm" ]; then
        node "$here/web_frame.mjs" "$WEB_BUILD_DIR" | tee "$out/web_frame.txt"
    fi
done
echo
"$python" "$here/summarize.py" "$results"

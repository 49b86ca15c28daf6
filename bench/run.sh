#!/usr/bin/env bash
# Runs every benchmark ROUNDS times (default 5) and writes JSON files, the real program's
# figures and a summary table to RESULTS_DIR: each row's median over the rounds and the
# spread (lowest and highest) of its ratio. Starts a private Xvfb when no display is set
# (the frame needs a real window).
#     bench/run.sh BUILD_DIR RESULTS_DIR [DEFAULT_ALLOCATOR_BUILD_DIR]
# The third directory holds the program built with SPLINE_KEEP_FREED_MEMORY=OFF; when given,
# the real program is measured both ways.
set -eu
build=$1
results=$2
default_allocator_build=${3:-}
rounds=${ROUNDS:-5}
rm -rf "$results"
mkdir -p "$results"
here=$(cd "$(dirname "$0")" && pwd)

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; wait 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$display_file" 2>/dev/null &
    xvfb_pid=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
fi

# Within a round each path and its floor are repeated and interleaved, reporting medians:
# these machines are noisy, so ratios within one run are what count.
common=(--benchmark_repetitions=5 --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_min_time=0.5)
export SPLINE_SWAP_COUNTER="$build/tests/libswap_counter.so"
for round in $(seq 1 "$rounds"); do
    out=$results/round-$round
    mkdir -p "$out"
    echo "== round $round of $rounds"
    "$build/bench/paths_bench" "${common[@]}" --benchmark_out="$out/paths.json" --benchmark_out_format=json >/dev/null
    "$build/bench/frame_bench" "${common[@]}" --benchmark_out="$out/frame.json" --benchmark_out_format=json >/dev/null
    "$build/bench/frame_bench" --allocator=default "${common[@]}" \
        --benchmark_out="$out/frame_default_allocator.json" --benchmark_out_format=json >/dev/null
    python3 "$here/real_program.py" "$build/spline" | tee "$out/real_program.txt"
    if [ -n "$default_allocator_build" ]; then
        python3 "$here/real_program.py" "$default_allocator_build/spline" | tee "$out/real_program_default_allocator.txt"
    fi
    python3 "$here/fast_mouse.py" "$build/spline" | tee "$out/fast_mouse.txt"
done
echo
python3 "$here/summarize.py" "$results"

#!/usr/bin/env bash
# Runs every benchmark and writes JSON files and a summary table to RESULTS_DIR.
# Starts a private Xvfb when no display is set (the frame needs a real window).
#     bench/run.sh BUILD_DIR RESULTS_DIR
set -eu
build=$1
results=$2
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
    export DISPLAY=":$(head -n 1 "$display_file")"
    rm -f "$display_file"
fi

# Repeated and interleaved, reporting medians: these machines are noisy.
common=(--benchmark_repetitions=7 --benchmark_enable_random_interleaving=true
        --benchmark_report_aggregates_only=true --benchmark_min_time=0.5)
"$build/bench/paths_bench" "${common[@]}" --benchmark_out="$results/paths.json" --benchmark_out_format=json
"$build/bench/frame_bench" "${common[@]}" --benchmark_out="$results/frame.json" --benchmark_out_format=json
"$build/bench/frame_bench" --allocator=default "${common[@]}" \
    --benchmark_out="$results/frame_default_allocator.json" --benchmark_out_format=json
python3 "$here/real_program.py" "$build/spline" | tee "$results/real_program.txt"
SPLINE_SWAP_COUNTER="$build/tests/libswap_counter.so" python3 "$here/fast_mouse.py" "$build/spline" | tee -a "$results/real_program.txt"
echo
python3 "$here/summarize.py" "$results"

#!/usr/bin/env bash
# Runs the tests of the real window and the browser (e2e, long_run, web) RUNS times in a row
# while two busy loops keep both cores loaded, and reports how many runs failed and the wall
# time. A test that fails by chance shows up here long before it shows up in CI.
#     scripts/test-stress.sh BUILD_DIR [RUNS]
# The log of every failed run is kept in BUILD_DIR/stress-logs/.
set -u
build=$(cd "$1" && pwd)
runs=${2:-30}
logs=$build/stress-logs
mkdir -p "$logs"

busy_pids=()
stop_busy() {
    for pid in "${busy_pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
}
trap stop_busy EXIT
for _ in 1 2; do
    ( while :; do :; done ) &
    busy_pids+=($!)
done

failed=0
started=$SECONDS
for run in $(seq 1 "$runs"); do
    log=$logs/run-$run.log
    run_start=$SECONDS
    if (cd "$build" && ctest --output-on-failure -R '^(e2e|long_run|web)$') >"$log" 2>&1; then
        echo "run $run of $runs: passed ($((SECONDS - run_start)) s)"
        rm -f "$log"
    else
        failed=$((failed + 1))
        echo "run $run of $runs: FAILED ($((SECONDS - run_start)) s), log in $log"
        grep -E "FAIL|Error|timed out|failed" "$log" | head -n 5
    fi
done

echo "stress: $runs runs of e2e, long_run and web with both cores busy, $failed failed," \
     "$((SECONDS - started)) s wall time"
[ "$failed" -eq 0 ]

#!/usr/bin/env bash
# Builds every documented build option alone and in the combinations the README names, with
# g++ and with clang, warnings as errors, each in a build directory of its own under
# build-matrix/. Prints one line a build and the total time; exits non-zero when any failed.
# Takes about 18 minutes on 2 cores, so CI does not run it; CI builds two of these (the
# default with g++ and the sanitizer and fuzzer build with clang) on every run.
#     scripts/build-matrix.sh [NAME_FILTER]
set -u
cd "$(dirname "$0")/.."
filter=${1:-}
root=build-matrix
jobs=$(nproc 2>/dev/null || echo 2)

# name | compiler | options (beyond -DSPLINE_WERROR=ON)
builds=(
    "gcc-default|g++|"
    "gcc-program-only|g++|-DSPLINE_BUILD_TESTS=OFF"
    "gcc-no-benchmarks|g++|-DSPLINE_BUILD_BENCHMARKS=OFF"
    "gcc-sanitize|g++|-DSPLINE_SANITIZE=ON"
    "gcc-allocator-defaults|g++|-DSPLINE_KEEP_FREED_MEMORY=OFF"
    "gcc-no-explore|g++|-DSPLINE_EXPLORE=OFF"
    "clang-default|clang++|"
    "clang-program-only|clang++|-DSPLINE_BUILD_TESTS=OFF"
    "clang-no-benchmarks|clang++|-DSPLINE_BUILD_BENCHMARKS=OFF"
    "clang-sanitize|clang++|-DSPLINE_SANITIZE=ON"
    "clang-fuzz|clang++|-DSPLINE_FUZZ=ON"
    "clang-sanitize-fuzz|clang++|-DSPLINE_SANITIZE=ON -DSPLINE_FUZZ=ON"
    "clang-allocator-defaults|clang++|-DSPLINE_KEEP_FREED_MEMORY=OFF"
    "clang-no-explore|clang++|-DSPLINE_EXPLORE=OFF"
)

failed=0
started=$SECONDS
mkdir -p "$root"
for entry in "${builds[@]}"; do
    IFS='|' read -r name compiler options <<<"$entry"
    case "$name" in *"$filter"*) ;; *) continue ;; esac
    dir=$root/$name
    log=$root/$name.log
    build_start=$SECONDS
    # shellcheck disable=SC2086  # the options are words on purpose
    if cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER="$compiler" \
            -DSPLINE_WERROR=ON $options >"$log" 2>&1 &&
        cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
        echo "ok      $name ($compiler $options) $((SECONDS - build_start)) s"
    else
        failed=$((failed + 1))
        echo "FAILED  $name ($compiler $options) $((SECONDS - build_start)) s, log: $log"
        grep -E "error|warning" "$log" | head -n 5
    fi
done
echo "build matrix: $failed failed, $((SECONDS - started)) s"
[ "$failed" -eq 0 ]

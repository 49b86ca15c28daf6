#!/usr/bin/env bash
# The instructions one frame's scene takes (build_scene, every overlay on: paths_bench's
# BM_SceneEveryOverlay) at 25, 50 and 100 points in each family, counted by callgrind, which
# counts the same on a busy machine as on an idle one. The count is of a frame after the first,
# with the points standing (what a frame works out again every time). Prints one row a family.
#     bench/scene_instructions.sh BUILD_DIR
set -euo pipefail
bench=$(cd "$1" && pwd)/bench/paths_bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
FAMILIES=("Hermite" "centripetal Catmull-Rom" "chordal Catmull-Rom" "uniform B-spline" "natural spline"
          "Bezier curve" "B-spline on knots")
count() {  # points family: the instructions of the last whole build_scene
    local dir="$work/$1-$2"
    mkdir -p "$dir"
    (cd "$dir" && valgrind --tool=callgrind --dump-after='build_scene*' --callgrind-out-file=cg.out \
        "$bench" --benchmark_filter="BM_SceneEveryOverlay/$1/$2\$" --benchmark_min_time=0.3 >/dev/null 2>&1)
    local last
    last=$(ls -v "$dir"/cg.out.* | tail -2 | head -1)  # the final dump is the program's end
    callgrind_annotate --threshold=100 --inclusive=yes "$last" |
        awk '/:build_scene\(/ && !found {gsub(",", "", $1); print $1; found = 1}'
}
echo "| Family | 25 points | 50 points | 100 points | 50 to 100 |"
echo "|---|---|---|---|---|"
for f in "${!FAMILIES[@]}"; do
    a=$(count 25 "$f")
    b=$(count 50 "$f")
    c=$(count 100 "$f")
    awk -v n="${FAMILIES[$f]}" -v a="$a" -v b="$b" -v c="$c" \
        'BEGIN { printf "| %s | %.2f M | %.2f M | %.2f M | %.2fx |\n", n, a / 1e6, b / 1e6, c / 1e6, c / b }'
done

"""Reads the benchmark JSON files of one `make bench` run and prints each path beside its
floor with the ratio, as a Markdown table.

    python3 bench/summarize.py RESULTS_DIR
"""

import json
import os
import sys

# (what, benchmark, floor, goal) ; the frame runs once as the program starts and once with
# the C library's allocator defaults.
PAIRS = [
    ("Frame, %s points (%s)", "BM_Frame/%s/process_time/real_time",
     "BM_FrameVertexArrayFloor/%s/process_time/real_time", 1.2),
    ("Curve, 100 points", "BM_Curve", "BM_CurveCopyFloor", 2.0),
    ("Query", "BM_Query", "BM_QueryClosedFormFloor", 10.0),
]
FRAME_FILES = [("frame.json", "as the program starts"), ("frame_default_allocator.json", "C library defaults")]


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        name = b.get("run_name", b["name"])
        out[name] = b
    return out


def time_us(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    return b["real_time"] * scale, b["cpu_time"] * scale


def main():
    results = sys.argv[1]
    rows = ["| Path | Time (µs) | Floor (µs) | Ratio | CPU ratio | Goal | Faults per frame |",
            "|---|---|---|---|---|---|---|"]
    for filename, label in FRAME_FILES:
        path = os.path.join(results, filename)
        if not os.path.exists(path):
            continue
        runs = medians(path)
        for points in (2, 10, 50, 100):
            what, bench, floor, goal = PAIRS[0]
            b, f = runs.get(bench % points), runs.get(floor % points)
            if b and f:
                (bt, bc), (ft, fc) = time_us(b), time_us(f)
                rows.append("| %s | %.0f | %.0f | %.2f | %.2f | %s | %.1f / %.1f |" % (
                    what % (points, label), bt, ft, bt / ft, bc / fc,
                    "%.1f" % goal if points == 100 and label.startswith("as") else "",
                    b.get("faults_per_frame", 0), f.get("faults_per_frame", 0)))
    paths = os.path.join(results, "paths.json")
    if os.path.exists(paths):
        runs = medians(paths)
        for what, bench, floor, goal in PAIRS[1:]:
            b, f = runs.get(bench), runs.get(floor)
            if b and f:
                (bt, bc), (ft, fc) = time_us(b), time_us(f)
                extra = ""
                if "ns_per_vertex" in b:
                    extra = " (%.2f vs %.2f ns/vertex)" % (b["ns_per_vertex"], f["ns_per_vertex"])
                rows.append("| %s%s | %.2f | %.2f | %.2f | %.2f | %.1f | |" % (what, extra, bt, ft, bt / ft, bc / fc, goal))
    real = os.path.join(results, "real_program.txt")
    if os.path.exists(real):
        rows += ["", open(real).read().strip()]
    table = "\n".join(rows)
    print(table)
    with open(os.path.join(results, "summary.md"), "w") as out:
        out.write(table + "\n")


if __name__ == "__main__":
    sys.exit(main())

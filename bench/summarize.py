"""Reads the rounds of one `make bench` run and prints each path beside its floor as a Markdown
table: the median over the rounds of each round's median time, and the ratio's median and
spread (lowest and highest round). Then the real program's figures, the same way.

    python3 bench/summarize.py RESULTS_DIR
"""

import glob
import json
import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import facts  # noqa: E402

# (what, benchmark, floor, goal); the frame runs once as the program starts and once with the
# C library's allocator defaults.
FRAME = ("Frame, %s points (%s)", "BM_Frame/%s/process_time/real_time",
         "BM_FrameVertexArrayFloor/%s/process_time/real_time", 1.2)
OVERLAYS = ("Frame, 100 points, every overlay on (floor: the same frame with them off)",
            "BM_FrameWithOverlays/100/process_time/real_time", "BM_Frame/100/process_time/real_time", 1.3)
PROBE = ("Frame, 100 points, natural spline, probe and weights' plot (floor: the same frame without the probe)",
         "BM_FrameProbe/process_time/real_time", "BM_FrameFamily/4/process_time/real_time", 1.3)
PROBE_ALL = ("Frame, 100 points, natural spline, every family, probe with every family's place (floor: the same frame without the probe)",
             "BM_FrameProbeAllFamilies/process_time/real_time", "BM_FrameAllFamiliesNatural/process_time/real_time", 1.1)
NURBS = ("Frame, 100 points, B-spline on knots of degree 7, weights, knots of multiplicity 1 to 3, p and k (floor: the same at degree 3)",
         "BM_FrameNurbs/7/process_time/real_time", "BM_FrameNurbs/3/process_time/real_time", 1.2)
HEAVIEST = ("Frame, 100 points, natural spline, a k s t p (floor: the same frame's drawing calls replayed)",
            "BM_FrameHeaviest/process_time/real_time", "BM_FrameHeaviestReplayed/process_time/real_time", 1.1)
# Each curve family's frame against the program's own (family 0); and every family at once,
# the curve alone and the whole frame, against the sum of the five curves drawn one by one.
FAMILY = ("Frame, 100 points, %s (floor: the program's own curve)", "BM_FrameFamily/%d/process_time/real_time",
          "BM_Frame/100/process_time/real_time", 1.1)
FAMILY_CURVE = "BM_CurveFamily/%d/process_time/real_time"
ALL_FAMILIES = [("All seven curves at once (floor: the seven curves one by one)",
                 "BM_CurveAllFamilies/process_time/real_time", 1.1),
                ("Frame, 100 points, all seven families (floor: the seven curves one by one)",
                 "BM_FrameAllFamilies/process_time/real_time", 1.1)]
FAMILIES = facts.CURVE_FAMILIES
PATHS = [("Curve, 100 points", "BM_Curve", "BM_CurveCopyFloor", 2.0),
         ("Query", "BM_Query", "BM_QueryClosedFormFloor", 10.0)]
FRAME_FILES = [("frame.json", "as the program starts"), ("frame_default_allocator.json", "C library defaults")]
FRAME_POINTS = re.compile(r"^BM_Frame/(\d+)/")

REAL_PROGRAM = re.compile(r"([\d.]+) ms CPU and ([\d.]+) minor faults per frame")
WEB_FRAME = re.compile(r"browser, heaviest frame: ([\d.]+) ms per frame; floor .*?: ([\d.]+) ms")
WEB_FRAME_GOAL = 1.1
FAST_MOUSE = re.compile(r"(\d+) hover events in one pick box drew (\d+) frames; the next click showed ([\d.]+) s")
FAST_GRID = re.compile(r"(\d+) movements over (\d+) points with every overlay on; the next key showed ([\d.]+) s")
FAST_GRID_GOAL = 0.2  # seconds behind after the last movement
PROBE_FRAMES = re.compile(r"probe: (\d+) moves along the curve drew (\d+) frames; (\d+) moves beyond its start drew (\d+) frames")


def medians(path):
    with open(path) as f:
        data = json.load(f)
    out = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median":
            continue
        out[b.get("run_name", b["name"])] = b
    return out


def time_us(b):
    scale = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}[b.get("time_unit", "ns")]
    return b["real_time"] * scale, b["cpu_time"] * scale


def spread(values, fmt="%.2f"):
    return (fmt + " to " + fmt) % (min(values), max(values))


def pair_row(what, rounds, goal, with_faults):
    """rounds: a list of (benchmark, floor) medians, one pair a round."""
    times = [time_us(b)[0] for b, _ in rounds]
    floors = [time_us(f)[0] for _, f in rounds]
    ratios = [time_us(b)[0] / time_us(f)[0] for b, f in rounds]
    cpu_ratios = [time_us(b)[1] / time_us(f)[1] for b, f in rounds]
    row = "| %s | %s | %s | %.2f | %s | %.2f | %s |" % (
        what, fmt_time(statistics.median(times)), fmt_time(statistics.median(floors)),
        statistics.median(ratios), spread(ratios), statistics.median(cpu_ratios),
        "%.1f" % goal if goal else "")
    if with_faults:
        row += " %.1f / %.1f |" % (statistics.median(b.get("faults_per_frame", 0) for b, _ in rounds),
                                   statistics.median(f.get("faults_per_frame", 0) for _, f in rounds))
    else:
        row += " |"
    return row


def fmt_time(us):
    return "%.0f" % us if us >= 100 else "%.2f" % us


def round_pairs(round_dirs, filename, bench, floor):
    """A (benchmark, floor) pair of medians from each round that has both."""
    return summed_pairs(round_dirs, filename, bench, [floor])


def summed_pairs(round_dirs, filename, bench, floors):
    """Like round_pairs, with the floor the sum of several benchmarks' times."""
    pairs = []
    for directory in round_dirs:
        path = os.path.join(directory, filename)
        if not os.path.exists(path):
            continue
        runs = medians(path)
        if bench not in runs or not all(f in runs for f in floors):
            continue
        if len(floors) == 1:
            pairs.append((runs[bench], runs[floors[0]]))
        else:
            times = [time_us(runs[f]) for f in floors]
            total = {"real_time": sum(t[0] for t in times), "cpu_time": sum(t[1] for t in times), "time_unit": "us"}
            pairs.append((runs[bench], total))
    return pairs


def point_counts(round_dirs, filename):
    """The point counts the frame benchmark ran at, as its results name them."""
    counts = set()
    for directory in round_dirs:
        path = os.path.join(directory, filename)
        if os.path.exists(path):
            counts.update(int(m.group(1)) for m in map(FRAME_POINTS.match, medians(path)) if m)
    return sorted(counts)


def matches(round_dirs, filename, pattern):
    found = []
    for directory in round_dirs:
        path = os.path.join(directory, filename)
        if os.path.exists(path):
            m = pattern.search(open(path).read())
            if m:
                found.append(tuple(float(g) for g in m.groups()))
    return found


def main():
    results = sys.argv[1]
    round_dirs = sorted(glob.glob(os.path.join(results, "round-*")))
    rows = ["%d rounds; times are the median over the rounds, the spread is the lowest and highest "
            "round's ratio." % len(round_dirs), "",
            "| Path | Time (µs) | Floor (µs) | Ratio | Ratio spread | CPU ratio | Goal | Faults per frame (path / floor) |",
            "|---|---|---|---|---|---|---|---|"]
    for filename, label in FRAME_FILES:
        for points in point_counts(round_dirs, filename):
            pairs = round_pairs(round_dirs, filename, FRAME[1] % points, FRAME[2] % points)
            if pairs:
                goal = FRAME[3] if points == 100 and filename == "frame.json" else None
                rows.append(pair_row(FRAME[0] % (points, label), pairs, goal, True))
    pairs = round_pairs(round_dirs, "frame.json", OVERLAYS[1], OVERLAYS[2])
    if pairs:
        rows.append(pair_row(OVERLAYS[0], pairs, OVERLAYS[3], True))
    for family in range(1, FAMILIES):
        pairs = round_pairs(round_dirs, "frame.json", FAMILY[1] % family, FAMILY[2])
        if pairs:
            rows.append(pair_row(FAMILY[0] % pairs[0][0].get("label", family), pairs, FAMILY[3], True))
    for what, bench, floor, goal in (PROBE, PROBE_ALL, NURBS, HEAVIEST):
        pairs = round_pairs(round_dirs, "frame.json", bench, floor)
        if pairs:
            rows.append(pair_row(what, pairs, goal, True))
    for what, bench, goal in ALL_FAMILIES:
        pairs = summed_pairs(round_dirs, "frame.json", bench, [FAMILY_CURVE % f for f in range(FAMILIES)])
        if pairs:
            rows.append(pair_row(what, pairs, goal, False))
    # The browser's heaviest frame against its floor in the same browser (every block of
    # every round), and against the desktop's, round by round.
    web = []
    for directory in round_dirs:
        path = os.path.join(directory, "web_frame.txt")
        if os.path.exists(path):
            web += [tuple(map(float, m.groups())) for m in WEB_FRAME.finditer(open(path).read())]
    as_us = lambda ms: {"real_time": ms * 1000.0, "cpu_time": ms * 1000.0, "time_unit": "us"}
    if web:
        rows.append(pair_row("Frame, 100 points, in the browser (floor: the same picture from vertex buffers "
                             "filled once, in the same browser; wall time only)",
                             [(as_us(mine), as_us(floor)) for mine, floor in web], WEB_FRAME_GOAL, False))
    pairs = []
    for directory in round_dirs:
        found = matches([directory], "web_frame.txt", WEB_FRAME)
        runs = medians(os.path.join(directory, "frame.json")) if os.path.exists(os.path.join(directory, "frame.json")) else {}
        desktop = runs.get(FRAME[1] % 100)
        if found and desktop:
            pairs.append((as_us(found[0][0]), {**desktop, "cpu_time": desktop["real_time"]}))
    if pairs:
        rows.append(pair_row("Frame, 100 points, in the browser (floor: the desktop's frame; wall time only)",
                             pairs, None, False))
    for what, bench, floor, goal in PATHS:
        pairs = round_pairs(round_dirs, "paths.json", bench, floor)
        if pairs:
            if "ns_per_vertex" in pairs[0][0]:
                what += " (%.2f vs %.2f ns per vertex)" % (
                    statistics.median(b["ns_per_vertex"] for b, _ in pairs),
                    statistics.median(f["ns_per_vertex"] for _, f in pairs))
            rows.append(pair_row(what, pairs, goal, False))

    rows += ["", "| Real program, heaviest frame | CPU per frame (ms) | Minor page faults per frame |", "|---|---|---|"]
    for filename, label in [("real_program.txt", "as shipped (keeps freed memory)"),
                            ("real_program_default_allocator.txt", "built with SPLINE_KEEP_FREED_MEMORY=OFF")]:
        found = matches(round_dirs, filename, REAL_PROGRAM)
        if found:
            rows.append("| %s | %s | %s |" % (label, spread([f[0] for f in found]), spread([f[1] for f in found], "%.1f")))

    found = matches(round_dirs, "fast_mouse.txt", FAST_MOUSE)
    if found:
        rows += ["", "| Fast mouse | Hover events | Frames drawn | Lag after the last event (s) |", "|---|---|---|---|",
                 "| as shipped | %d | %s | %s |" % (found[0][0], spread([f[1] for f in found], "%.0f"),
                                                   spread([f[2] for f in found]))]
    found = matches(round_dirs, "fast_grid.txt", FAST_GRID)
    if found:
        rows += ["", "| Fast mouse across a grid, every overlay on | Movements | Points | Lag after the last movement (s) | Goal (s) |",
                 "|---|---|---|---|---|",
                 "| as shipped | %d | %d | %s | %.1f |" % (found[0][0], found[0][1], spread([f[2] for f in found]),
                                                          FAST_GRID_GOAL)]
    found = matches(round_dirs, "probe_frames.txt", PROBE_FRAMES)
    if found:
        rows += ["", "| The probe following the pointer | Moves | Frames drawn | Goal |", "|---|---|---|---|",
                 "| along the curve, each to a new parameter | %d | %s | one per move |"
                 % (found[0][0], spread([f[1] for f in found], "%.0f")),
                 "| beyond its start, the parameter staying 0 | %d | %s | none |"
                 % (found[0][2], spread([f[3] for f in found], "%.0f"))]
    table = "\n".join(rows)
    print(table)
    with open(os.path.join(results, "summary.md"), "w") as out:
        out.write(table + "\n")


if __name__ == "__main__":
    sys.exit(main())

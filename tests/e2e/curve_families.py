"""The curves' samples worked out here, independently of the program: the Hermite curve by its
basis (the tangents from the neighbours, or given by hand), Catmull-Rom
by Barry and Goldman's pyramid, the B-spline by its basis on the control points with the ends
counted three times, the natural spline by a tridiagonal solve. Each gives the samples of the
drawn strip, SAMPLES_PER_SEGMENT to a segment, parameter 1 of a segment never sampled."""

import math

import facts

S = facts.SAMPLES_PER_SEGMENT


def _lerp(a, ta, b, tb, t):
    if tb == ta:
        return a
    wa, wb = (tb - t) / (tb - ta), (t - ta) / (tb - ta)
    return (wa * a[0] + wb * b[0], wa * a[1] + wb * b[1])


def hermite(points, hand_tangents=None):
    """The curve's vertices: per segment t = j / n for j < n samples, tangents from neighbours
    (or, for the points in `hand_tangents`, the tangent given there)."""
    n = len(points)

    def tangent(k):
        if hand_tangents and k in hand_tangents:
            return hand_tangents[k]
        before, after = max(k - 1, 0), min(k + 1, n - 1)
        return (points[after][0] - points[before][0], points[after][1] - points[before][1])

    out = []
    for i in range(n - 1):
        (x0, y0), (x1, y1) = points[i], points[i + 1]
        (tx0, ty0), (tx1, ty1) = tangent(i), tangent(i + 1)
        for j in range(S):
            t = j / S
            h00, h10 = 2 * t**3 - 3 * t**2 + 1, t**3 - 2 * t**2 + t
            h01, h11 = -2 * t**3 + 3 * t**2, t**3 - t**2
            out.append((h00 * x0 + h10 * tx0 + h01 * x1 + h11 * tx1,
                        h00 * y0 + h10 * ty0 + h01 * y1 + h11 * ty1))
    return out


def catmull_rom(points, alpha):
    n = len(points)

    def point(i):
        if i < 0:
            return (2 * points[0][0] - points[1][0], 2 * points[0][1] - points[1][1])
        if i >= n:
            return (2 * points[-1][0] - points[-2][0], 2 * points[-1][1] - points[-2][1])
        return points[i]

    out = []
    for i in range(n - 1):
        p = [point(i - 1), points[i], points[i + 1], point(i + 2)]
        t = [0.0]
        for k in range(3):
            t.append(t[-1] + math.dist(p[k], p[k + 1]) ** alpha)
        for j in range(S):
            at = t[1] + (t[2] - t[1]) * j / S
            a1, a2, a3 = (_lerp(p[k], t[k], p[k + 1], t[k + 1], at) for k in range(3))
            b1, b2 = _lerp(a1, t[0], a2, t[2], at), _lerp(a2, t[1], a3, t[3], at)
            out.append(_lerp(b1, t[1], b2, t[2], at))
    return out


def b_spline(points):
    controls = [points[0]] * 2 + list(points) + [points[-1]] * 2
    out = []
    for k in range(len(controls) - 3):
        q = controls[k:k + 4]
        for j in range(S):
            t = j / S
            w = [(1 - t) ** 3 / 6, (3 * t**3 - 6 * t**2 + 4) / 6, (-3 * t**3 + 3 * t**2 + 3 * t + 1) / 6, t**3 / 6]
            out.append((sum(w[c] * q[c][0] for c in range(4)), sum(w[c] * q[c][1] for c in range(4))))
    return out


def natural_spline(points):
    n = len(points)
    # Second derivatives: m[i-1] + 4 m[i] + m[i+1] = 6 (P[i+1] - 2 P[i] + P[i-1]), zero at the ends.
    m = [[0.0, 0.0] for _ in range(n)]
    for axis in range(2):
        inner = n - 2
        if inner <= 0:
            continue
        diag, rhs = [4.0] * inner, [6 * (points[i + 2][axis] - 2 * points[i + 1][axis] + points[i][axis])
                                     for i in range(inner)]
        for i in range(1, inner):
            f = 1 / diag[i - 1]
            diag[i] -= f
            rhs[i] -= f * rhs[i - 1]
        values = [0.0] * inner
        for i in reversed(range(inner)):
            values[i] = (rhs[i] - (values[i + 1] if i + 1 < inner else 0.0)) / diag[i]
        for i in range(inner):
            m[i + 1][axis] = values[i]
    out = []
    for i in range(n - 1):
        for j in range(S):
            t = j / S
            u = 1 - t
            cu, ct = (u**3 - u) / 6, (t**3 - t) / 6
            out.append(tuple(u * points[i][a] + t * points[i + 1][a] + cu * m[i][a] + ct * m[i + 1][a]
                             for a in range(2)))
    return out


# The keys that choose each family, and its samples.
FAMILIES = {
    "centripetal": lambda points: catmull_rom(points, 0.5),
    "chordal": lambda points: catmull_rom(points, 1.0),
    "b-spline": b_spline,
    "natural": natural_spline,
}


# ---- Loops (c): the same families round the polygon, one piece a side, the last from the last
# point back to the first; neighbours taken round the loop.

def _round(points, i):
    return points[i % len(points)]


def closed_hermite(points):
    n = len(points)
    out = []
    for i in range(n):
        p0, p1 = _round(points, i), _round(points, i + 1)
        t0 = tuple(_round(points, i + 1)[a] - _round(points, i - 1)[a] for a in range(2))
        t1 = tuple(_round(points, i + 2)[a] - _round(points, i)[a] for a in range(2))
        for j in range(S):
            t = j / S
            h00, h10 = 2 * t**3 - 3 * t**2 + 1, t**3 - 2 * t**2 + t
            h01, h11 = -2 * t**3 + 3 * t**2, t**3 - t**2
            out.append(tuple(h00 * p0[a] + h10 * t0[a] + h01 * p1[a] + h11 * t1[a] for a in range(2)))
    return out


def periodic_spline(points):
    """The periodic cubic spline: the cyclic system of the second derivatives solved by
    Gaussian elimination on the whole matrix."""
    n = len(points)
    m = [[0.0, 0.0] for _ in range(n)]
    for axis in range(2):
        a = [[0.0] * n + [6 * (_round(points, i + 1)[axis] - 2 * points[i][axis] + _round(points, i - 1)[axis])]
             for i in range(n)]
        for i in range(n):
            a[i][i] += 4.0
            a[i][(i + 1) % n] += 1.0
            a[i][(i - 1) % n] += 1.0
        for c in range(n):
            pivot = max(range(c, n), key=lambda r: abs(a[r][c]))
            a[c], a[pivot] = a[pivot], a[c]
            for r in range(n):
                if r != c:
                    f = a[r][c] / a[c][c]
                    a[r] = [x - f * y for x, y in zip(a[r], a[c])]
        for i in range(n):
            m[i][axis] = a[i][n] / a[i][i]
    out = []
    for i in range(n):
        p0, p1, m0, m1 = points[i], _round(points, i + 1), m[i], m[(i + 1) % n]
        for j in range(S):
            t = j / S
            u = 1 - t
            cu, ct = (u**3 - u) / 6, (t**3 - t) / 6
            out.append(tuple(u * p0[a] + t * p1[a] + cu * m0[a] + ct * m1[a] for a in range(2)))
    return out


def closed_b_spline(points):
    n = len(points)
    out = []
    for i in range(n):
        q = [_round(points, i + k - 1) for k in range(4)]
        for j in range(S):
            t = j / S
            w = [(1 - t) ** 3 / 6, (3 * t**3 - 6 * t**2 + 4) / 6, (-3 * t**3 + 3 * t**2 + 3 * t + 1) / 6, t**3 / 6]
            out.append((sum(w[c] * q[c][0] for c in range(4)), sum(w[c] * q[c][1] for c in range(4))))
    return out


CLOSED_FAMILIES = {
    "hermite": closed_hermite,
    "b-spline": closed_b_spline,
    "natural": periodic_spline,
}

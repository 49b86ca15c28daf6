// What is read off a chain of rational Bezier pieces, whatever the family: the parameter nearest
// a place, the curvature comb, and how smooth each join is.
#include "rational.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two numbers count as equal within this fraction of the size of what they are made of: far
// above rounding noise, far below what a pixel shows.
constexpr double SAME = 1e-9;
// A squared distance more than this many times another's is further, whatever the rounding of
// either (a few units in the last place).
constexpr double PLAINLY_FURTHER = 1.0 + 1e-9;

double size_of(const CurvePiece& piece)
{
    double size = 0.0;
    for (int k = 0; k <= piece.degree; ++k) {
        size += std::hypot(piece.points[k].x, piece.points[k].y) + std::fabs(piece.weights[k]);
    }
    return size;
}

// The nearest place is looked for a piece at a time and, within a piece, a part of this many of
// its chords at a time.
constexpr int CHORDS_PER_PART = 15;
static_assert(SAMPLES_PER_SEGMENT % CHORDS_PER_PART == 0, "the parts end on samples");

// How far p lies from the box round `count` points (and `end`, where a last chord ends), the box
// widened far beyond rounding by `margin`.
double box_distance(const Point2* points, int count, const Point2* end, Point2 p, double margin)
{
    Point2 low = points[0];
    Point2 high = points[0];
    auto take = [&](Point2 h) {
        low = Point2{std::min(low.x, h.x), std::min(low.y, h.y)};
        high = Point2{std::max(high.x, h.x), std::max(high.y, h.y)};
    };
    for (int k = 0; k < count; ++k) {
        take(points[k]);
    }
    if (end != nullptr) {
        take(*end);
    }
    const double dx = std::max({low.x - margin - p.x, 0.0, p.x - high.x - margin});
    const double dy = std::max({low.y - margin - p.y, 0.0, p.y - high.y - margin});
    return std::hypot(dx, dy);
}

// Far beyond the rounding of a piece's points and of what is worked out from them.
double margin_of(const CurvePiece& piece, Point2 p)
{
    double size = 1.0 + std::fabs(p.x) + std::fabs(p.y);  // at least the points' own size
    for (int k = 0; k <= piece.degree; ++k) {
        size += std::fabs(piece.points[k].x) + std::fabs(piece.points[k].y) + std::fabs(piece.weights[k]);
    }
    return SAME * size;
}

// The Bezier points of the part of a piece from t0 to t1 (0 <= t0 < t1 <= 1), by de Casteljau's
// splits in homogeneous form; false where a weight is not positive (no hull holds the part).
bool part_points(const CurvePiece& piece, double t0, double t1, Point2* out)
{
    const int n = piece.degree;
    double h[MAX_ORDER][3];
    for (int k = 0; k <= n; ++k) {
        if (!(piece.weights[k] > 0.0)) {
            return false;
        }
        h[k][0] = piece.points[k].x * piece.weights[k];
        h[k][1] = piece.points[k].y * piece.weights[k];
        h[k][2] = piece.weights[k];
    }
    // Split at t1 and keep the left: the first point of each level, in place.
    for (int r = 1; r <= n; ++r) {
        for (int k = n; k >= r; --k) {
            for (int c = 0; c < 3; ++c) {
                h[k][c] = h[k - 1][c] + t1 * (h[k][c] - h[k - 1][c]);
            }
        }
    }
    // Split that at t0 / t1 and keep the right: the last point of each level, in place.
    const double s = t0 / t1;
    for (int r = 1; r <= n; ++r) {
        for (int k = 0; k + r <= n; ++k) {
            for (int c = 0; c < 3; ++c) {
                h[k][c] = h[k][c] + s * (h[k + 1][c] - h[k][c]);
            }
        }
    }
    for (int k = 0; k <= n; ++k) {
        out[k] = Point2{h[k][0] / h[k][2], h[k][1] / h[k][2]};
    }
    return true;
}

// The homogeneous k-th derivative of a piece at its start (end = false) or its end, by t.
void end_derivative(const CurvePiece& piece, int k, bool end, double out[3])
{
    const int n = piece.degree;
    out[0] = out[1] = out[2] = 0.0;
    if (k > n) {
        return;
    }
    double falling = 1.0;  // n! / (n - k)!
    for (int i = 0; i < k; ++i) {
        falling *= n - i;
    }
    double choose = 1.0;  // C(k, i), built as i runs
    for (int i = 0; i <= k; ++i) {
        const int index = end ? n - k + i : i;
        const double sign = (k - i) % 2 == 0 ? 1.0 : -1.0;
        const double w = piece.weights[index];
        out[0] += sign * choose * piece.points[index].x * w;
        out[1] += sign * choose * piece.points[index].y * w;
        out[2] += sign * choose * w;
        choose = choose * (k - i) / (i + 1);
    }
    for (int c = 0; c < 3; ++c) {
        out[c] *= falling;
    }
}

}  // namespace

// The pieces are searched nearest box first, and the search ends at the first box further than
// the nearest place found; within a piece, a part of its chords whose box is further is passed
// over: only the chords near the place are measured. Of places equally near, the first along
// the curve is the answer, as a search in order would give.
double nearest_on_pieces(const CurvePiece* pieces, int count, Point2 p)
{
    int order[MAX_CURVE_SEGMENTS];
    double reach[MAX_CURVE_SEGMENTS];
    double margins[MAX_CURVE_SEGMENTS];
    count = std::min(count, MAX_CURVE_SEGMENTS);
    for (int i = 0; i < count; ++i) {
        order[i] = i;
        const CurvePiece& piece = pieces[i];
        margins[i] = margin_of(piece, p);
        reach[i] = box_distance(piece.points, piece.degree + 1, i + 1 < count ? &pieces[i + 1].points[0] : nullptr, p,
                                margins[i]);
    }
    std::sort(order, order + count,
              [&reach](int a, int b) { return reach[a] < reach[b] || (reach[a] == reach[b] && a < b); });
    double best_u = 0.0;
    double best = -1.0;
    int best_chord = 0;  // the nearest chord's place along the curve: piece * samples + sample
    for (int k = 0; k < count; ++k) {
        const int i = order[k];
        if (best >= 0.0 && reach[i] > best) {
            break;  // neither this piece nor any after it has a place as near
        }
        const CurvePiece& piece = pieces[i];
        const double margin = margins[i];
        for (int from = 0; from < SAMPLES_PER_SEGMENT; from += CHORDS_PER_PART) {
            const int to = from + CHORDS_PER_PART;
            const bool ends_piece = to == SAMPLES_PER_SEGMENT;
            Point2 part[MAX_ORDER];
            if (best >= 0.0 &&
                part_points(piece, static_cast<double>(from) / SAMPLES_PER_SEGMENT,
                            static_cast<double>(to) / SAMPLES_PER_SEGMENT, part) &&
                box_distance(part, piece.degree + 1, ends_piece && i + 1 < count ? &pieces[i + 1].points[0] : nullptr,
                             p, margin) > best) {
                continue;  // no chord of this part is as near
            }
            Point2 a = piece_sample(piece, from);
            for (int j = from; j < to; ++j) {
                const bool last = j + 1 == SAMPLES_PER_SEGMENT;
                const Point2 b = !last ? piece_sample(piece, j + 1)
                                       : i + 1 < count ? piece_sample(pieces[i + 1], 0) : piece_point(piece, 1.0);
                const double f = nearest_on_segment(p, a, b);
                const double dx = p.x - (a.x + f * (b.x - a.x));
                const double dy = p.y - (a.y + f * (b.y - a.y));
                a = b;
                // A chord plainly further than the nearest found needs no exact distance.
                if (best >= 0.0 && dx * dx + dy * dy > best * best * PLAINLY_FURTHER) {
                    continue;
                }
                const double distance = std::hypot(dx, dy);
                const int chord = i * SAMPLES_PER_SEGMENT + j;
                if (best < 0.0 || distance < best || (distance == best && chord < best_chord)) {
                    best = distance;
                    best_chord = chord;
                    const double ua = i + static_cast<double>(j) / SAMPLES_PER_SEGMENT;
                    const double ub = last ? i + 1.0 : i + (j + 1.0) / SAMPLES_PER_SEGMENT;
                    best_u = ua + f * (ub - ua);
                }
            }
        }
    }
    return best_u;
}

int comb_of_pieces(const CurvePiece* pieces, int count, int stride, double longest, Point2* feet, Point2* tips,
                   bool* cut)
{
    const int samples = count * SAMPLES_PER_SEGMENT;
    int teeth = 0;
    std::vector<double> bends;
    auto add_tooth = [&](int sample) {
        const CurvePiece& piece = pieces[sample / SAMPLES_PER_SEGMENT];
        const double t = static_cast<double>(sample % SAMPLES_PER_SEGMENT) / SAMPLES_PER_SEGMENT;
        const Bend bend = piece_bend(piece, t);
        feet[teeth] = piece_point(piece, t);
        tips[teeth] = times(bend.normal, -bend.curvature);
        if (bend.curvature != 0.0) {
            bends.push_back(std::fabs(bend.curvature));
        }
        ++teeth;
    };
    for (int i = 0; i < samples; i += stride) {
        add_tooth(i);
    }
    if (samples > 0 && (samples - 1) % stride != 0) {
        add_tooth(samples - 1);
    }
    scale_comb(&bends, longest, teeth, feet, tips, cut);
    return teeth;
}

int join_smoothness(const CurvePiece& before, const CurvePiece& after, double span_before, double span_after, int most,
                    bool* g1)
{
    if (!(span_before > 0.0) || !(span_after > 0.0)) {
        span_before = 1.0;  // a piece of no span has no parameter of its own to speak of
        span_after = 1.0;
    }
    const double size = size_of(before) + size_of(after);
    int smooth = -1;
    for (int k = 0; k <= most; ++k) {
        double a[3];
        double b[3];
        end_derivative(before, k, true, a);
        end_derivative(after, k, false, b);
        const double sa = std::pow(span_before, -k);
        const double sb = std::pow(span_after, -k);
        const double scale = std::max(sa, sb) * size * std::max(1.0, std::pow(MAX_DEGREE, k));
        bool same = true;
        for (int c = 0; c < 3; ++c) {
            same = same && std::fabs(a[c] * sa - b[c] * sb) <= SAME * scale;
        }
        if (!same) {
            break;
        }
        smooth = k;
    }
    const Point2 v0 = piece_velocity(before, 1.0);
    const Point2 v1 = piece_velocity(after, 0.0);
    const double l0 = std::hypot(v0.x, v0.y);
    const double l1 = std::hypot(v1.x, v1.y);
    *g1 = smooth >= 0 && l0 > SAME * size && l1 > SAME * size && std::fabs(cross(v0, v1)) <= SAME * l0 * l1 &&
          v0.x * v1.x + v0.y * v1.y > 0.0;
    return smooth;
}

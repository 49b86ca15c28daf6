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

// The box round a piece's Bezier points (and the next piece's start, where its last chord ends),
// widened far beyond rounding: a piece with positive weights lies within the hull of its points.
double box_distance(const CurvePiece& piece, const CurvePiece* next, Point2 p)
{
    Point2 low = piece.points[0];
    Point2 high = piece.points[0];
    auto take = [&](Point2 h) {
        low = Point2{std::min(low.x, h.x), std::min(low.y, h.y)};
        high = Point2{std::max(high.x, h.x), std::max(high.y, h.y)};
    };
    for (int k = 0; k <= piece.degree; ++k) {
        take(piece.points[k]);
    }
    if (next != nullptr) {
        take(next->points[0]);
    }
    double size = 1.0 + std::fabs(p.x) + std::fabs(p.y);  // at least the points' own size
    for (int k = 0; k <= piece.degree; ++k) {
        size += std::fabs(piece.points[k].x) + std::fabs(piece.points[k].y) + std::fabs(piece.weights[k]);
    }
    const double margin = SAME * size;
    const double dx = std::max({low.x - margin - p.x, 0.0, p.x - high.x - margin});
    const double dy = std::max({low.y - margin - p.y, 0.0, p.y - high.y - margin});
    return std::hypot(dx, dy);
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
// the nearest place found: only the pieces near the place are sampled. Of places equally near,
// the first along the curve is the answer, as a search in order would give.
double nearest_on_pieces(const CurvePiece* pieces, int count, Point2 p)
{
    int order[MAX_CURVE_SEGMENTS];
    double reach[MAX_CURVE_SEGMENTS];
    count = std::min(count, MAX_CURVE_SEGMENTS);
    for (int i = 0; i < count; ++i) {
        order[i] = i;
        reach[i] = box_distance(pieces[i], i + 1 < count ? &pieces[i + 1] : nullptr, p);
    }
    std::sort(order, order + count, [&reach](int a, int b) { return reach[a] < reach[b] || (reach[a] == reach[b] && a < b); });
    double best_u = 0.0;
    double best = -1.0;
    int best_chord = 0;  // the nearest chord's place along the curve: piece * samples + sample
    for (int k = 0; k < count; ++k) {
        const int i = order[k];
        if (best >= 0.0 && reach[i] > best) {
            break;  // neither this piece nor any after it has a place as near
        }
        Point2 a = piece_sample(pieces[i], 0);
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            const bool last = j + 1 == SAMPLES_PER_SEGMENT;
            const Point2 b = !last ? piece_sample(pieces[i], j + 1)
                                   : i + 1 < count ? piece_sample(pieces[i + 1], 0) : piece_point(pieces[i], 1.0);
            const double f = nearest_on_segment(p, a, b);
            const double dx = p.x - (a.x + f * (b.x - a.x));
            const double dy = p.y - (a.y + f * (b.y - a.y));
            // A chord plainly further than the nearest found needs no exact distance.
            if (best >= 0.0 && dx * dx + dy * dy > best * best * PLAINLY_FURTHER) {
                a = b;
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
            a = b;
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

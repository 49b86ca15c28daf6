// The B-spline of any degree on a knot vector, with a weight a point (a NURBS curve): its knots
// and their faults, its rational Bezier pieces (each span's Bezier points as blossoms, worked
// out with the span's basis in one pass), the Cox-de Boor basis, de Boor's construction, Boehm's
// knot insertion; and the Bezier curve's degree elevation.
#include "rational.h"

#include <algorithm>
#include <cmath>

namespace {

// What the pieces of a spline are made over: its points (a loop's first `degree` again at its
// end), their weights and its knots, laid out once.
struct Layout {
    int count;   // the points the spline's basis runs over
    int points;  // the drawing's own points (for a loop, fewer than count)
    int degree;
    int knot_count;
    // A loop repeats `degree` points, so it needs that many more knots than an open curve on the
    // same points; hence the extra MAX_DEGREE.
    double knots[MAX_KNOTS + MAX_DEGREE];
    bool closed;
};

// Every function here that walks spans starts from this layout, so they agree on degree, range and
// wrapping. For a loop of 5 points at degree 3, count is 8 and the knots are 0 to 11; the range
// knots[3] to knots[8] then has 5 spans, one for each point.
Layout layout_of(const BSpline& s)
{
    Layout l{};
    l.points = s.count;
    l.degree = bspline_degree(s.degree, s.count);
    // A loop needs at least three points; with fewer, a closed spline is laid out as an open one.
    // A loop also ignores s.knots.
    l.closed = s.closed && s.count > 2;
    l.count = l.closed ? s.count + l.degree : s.count;
    if (l.closed) {
        l.knot_count = l.count + l.degree + 1;  // uniform: 0, 1, ...
        for (int i = 0; i < l.knot_count; ++i) {
            l.knots[i] = i;
        }
    } else if (s.knots != nullptr) {
        // The count uses the clamped degree, and this many values are read from s.knots, so the
        // array must be made for that degree.
        l.knot_count = s.count + l.degree + 1;
        std::copy(s.knots, s.knots + l.knot_count, l.knots);
    } else {
        l.knot_count = clamped_uniform_knots(s.count, l.degree, l.knots);
    }
    return l;
}

double weight_at(const BSpline& s, int j)
{
    // The index wraps because a loop's layout runs past the drawing's last point.
    return s.weights != nullptr ? s.weights[j % s.count] : 1.0;
}

// The blossom of span i at the arguments, in homogeneous form, with the coefficient each of the
// span's degree + 1 control points carries in it (its own weight included).
struct Blossom {
    double coefficient[MAX_ORDER];
};

// De Boor's triangle with a different argument in each round, run on rows of coefficients instead
// of points, so one pass gives both the point and its basis. On uniform quadratic knots, span 2 to
// 3 with arguments 2 and 3 leaves the middle control point alone with coefficient 1 (times its
// weight).
Blossom blossom(const Layout& l, const BSpline& s, int span, const double* args)
{
    const int p = l.degree;
    double d[MAX_ORDER][MAX_ORDER] = {};
    for (int j = 0; j <= p; ++j) {
        d[j][j] = weight_at(s, span - p + j);
    }
    for (int r = 1; r <= p; ++r) {
        // Downwards, so that row j - 1 still holds the previous round's values when row j is
        // worked out.
        for (int j = p; j >= r; --j) {
            const int at = span - p + j;
            const double left = l.knots[at];
            const double right = l.knots[at + p + 1 - r];
            // Since j >= r, `left` is at or before the span's start and `right` at or after its
            // end, so a span that is not empty keeps this divisor above zero.
            const double alpha = (args[r - 1] - left) / (right - left);
            for (int c = 0; c <= p; ++c) {
                d[j][c] = (1.0 - alpha) * d[j - 1][c] + alpha * d[j][c];
            }
        }
    }
    Blossom b{};
    std::copy(d[p], d[p] + p + 1, b.coefficient);
    return b;
}

// The last knot span that is not empty and ends at or before the range's end.
bool span_of(const Layout& l, double x, int* span)
{
    const int p = l.degree;
    const int last = l.count;  // the range is knots[p] .. knots[count]
    // Written as negated comparisons so that a NaN is refused too.
    if (!(x >= l.knots[p]) || !(x <= l.knots[last])) {
        return false;
    }
    // Searching from the end puts x at the range's end into the last non-empty span. With knots 0
    // 0 0 1 2 2 2 at degree 2, both x = 1 and x = 2 give span 3.
    for (int i = last - 1; i >= p; --i) {
        if (l.knots[i] < l.knots[i + 1] && x >= l.knots[i]) {
            *span = i;
            return true;
        }
    }
    return false;
}

// The coefficients already include the point weights, so their sum is the homogeneous weight, and
// dividing by it brings the point back to the plane. The sum must not be zero.
Point2 combine(const Blossom& b, const BSpline& s, int first, int degree, double* weight)
{
    double x = 0.0;
    double y = 0.0;
    double w = 0.0;
    for (int j = 0; j <= degree; ++j) {
        const Point2 p = s.points[(first + j) % s.count];
        x += b.coefficient[j] * p.x;
        y += b.coefficient[j] * p.y;
        w += b.coefficient[j];
    }
    *weight = w;
    return Point2{x / w, y / w};
}

}  // namespace

// Degree 0 stands for no curve, and the callers test for it. Otherwise a degree needs one more
// point than itself: degree 3 on 3 points becomes 2.
int bspline_degree(int degree, int count)
{
    if (count < 2) {
        return 0;
    }
    return std::clamp(degree, 1, std::min(MAX_DEGREE, count - 1));
}

// For 5 points at degree 3 this gives 0 0 0 0 1 2 2 2 2. The degree must be below the count, or
// the clamp's bounds would cross.
int clamped_uniform_knots(int count, int degree, double* out)
{
    const int total = count + degree + 1;
    for (int i = 0; i < total; ++i) {
        out[i] = std::clamp(i - degree, 0, count - degree);
    }
    return total;
}

int floating_uniform_knots(int count, int degree, double* out)
{
    const int total = count + degree + 1;
    for (int i = 0; i < total; ++i) {
        out[i] = i;
    }
    return total;
}

// Works only when the points divide into whole pieces that share their end points: 7 points at
// degree 3 give 0 0 0 0 1 1 1 2 2 2 2, while 6 points are refused.
bool bezier_knots(int count, int degree, double* out)
{
    if (degree < 1 || (count - 1) % degree != 0) {
        return false;
    }
    // degree + 1 zeros, each interior value degree times, degree + 1 copies of the last.
    const int pieces = (count - 1) / degree;
    int at = 0;
    for (int k = 0; k <= degree; ++k) {
        out[at++] = 0.0;
    }
    for (int v = 1; v < pieces; ++v) {
        for (int k = 0; k < degree; ++k) {
            out[at++] = v;
        }
    }
    for (int k = 0; k <= degree; ++k) {
        out[at++] = pieces;
    }
    return true;
}

// Returns the first fault found, or null when there is none. The length is checked first because
// the later checks index by count and degree.
const char* knot_fault(const double* knots, int knot_count, int count, int degree)
{
    if (knot_count != count + degree + 1) {
        return "the wrong number of knots (the points, the degree and one more)";
    }
    for (int i = 0; i < knot_count; ++i) {
        if (!std::isfinite(knots[i])) {
            return "a knot that is not a finite number";
        }
        if (i > 0 && knots[i] < knots[i - 1]) {
            return "a knot smaller than the one before it";
        }
    }
    if (!(knots[degree] < knots[count])) {
        return "no range: the knots at the degree and at the number of points are equal";
    }
    // Inside the range a knot stands at most degree times; at the range's ends degree + 1.
    for (int i = 0; i < knot_count;) {
        int j = i;
        while (j < knot_count && knots[j] == knots[i]) {
            ++j;
        }
        // Knots outside the range get the same limit as its ends. At degree 3 an interior value
        // may stand three times and an end value four.
        const bool end = knots[i] <= knots[degree] || knots[i] >= knots[count];
        if (j - i > (end ? degree + 1 : degree)) {
            return end ? "a knot repeated more than the degree and one more times" : "a knot repeated more than the degree times";
        }
        i = j;
    }
    return nullptr;
}

// Writes one Bezier piece for each non-empty span and returns how many; `out` needs room for one
// piece per span of the range.
int bspline_pieces(const BSpline& s, CurvePiece* out)
{
    const Layout l = layout_of(s);
    const int p = l.degree;
    if (p == 0) {
        return 0;
    }
    int pieces = 0;
    for (int i = p; i < l.count; ++i) {
        const double a = l.knots[i];
        const double b = l.knots[i + 1];
        if (!(a < b)) {
            continue;
        }
        CurvePiece& piece = out[pieces++];
        piece = CurvePiece{};
        piece.degree = p;
        piece.span = b - a;
        piece.first = (i - p) % s.count;
        piece.count = p + 1;
        piece.wraps = l.closed;
        for (int k = 0; k <= p; ++k) {
            double args[MAX_DEGREE];
            for (int r = 0; r < p; ++r) {
                // Bezier point k is the blossom at p - k copies of the span's start and k of its
                // end: for a cubic, point 1 takes a, a, b.
                args[r] = r < p - k ? a : b;
            }
            const Blossom bl = blossom(l, s, i, args);
            piece.points[k] = combine(bl, s, i - p, p, &piece.weights[k]);
            std::copy(bl.coefficient, bl.coefficient + p + 1, piece.basis[k]);
            piece.rational = piece.rational || piece.weights[k] != 1.0;
        }
    }
    return pieces;
}

// Skips the same empty spans as bspline_pieces, so entry n is where piece n starts; the range's
// end follows, making one more value than there are pieces.
int bspline_piece_knots(const BSpline& s, double* out)
{
    const Layout l = layout_of(s);
    if (l.degree == 0) {
        return 0;
    }
    int n = 0;
    for (int i = l.degree; i < l.count; ++i) {
        if (l.knots[i] < l.knots[i + 1]) {
            out[n++] = l.knots[i];
        }
    }
    out[n++] = l.knots[l.count];
    return n;
}

// Turns a place counted in pieces into a knot value: with piece knots 0, 1, 3, u = 1.5 gives 2.
// Places beyond either end are held to that end.
double bspline_knot_at(const BSpline& s, double u)
{
    double knots[MAX_KNOTS + MAX_DEGREE + 1];
    const int pieces = bspline_piece_knots(s, knots) - 1;
    if (pieces <= 0) {
        return pieces == 0 ? knots[0] : 0.0;
    }
    // At u equal to the number of pieces, the last piece is used with t = 1, so the knot after it
    // is never read past.
    const int i = std::clamp(static_cast<int>(std::floor(u)), 0, pieces - 1);
    const double t = std::clamp(u - i, 0.0, 1.0);
    return knots[i] + t * (knots[i + 1] - knots[i]);
}

double cox_de_boor(const double* knots, int i, int degree, double x)
{
    if (degree == 0) {
        // The half-open test gives each x to a single span, so at the very last knot every basis
        // function is 0.
        return knots[i] <= x && x < knots[i + 1] ? 1.0 : 0.0;
    }
    double value = 0.0;
    const double left = knots[i + degree] - knots[i];
    const double right = knots[i + degree + 1] - knots[i + 1];
    // A term over an interval of no length counts as zero instead of dividing by zero.
    if (left > 0.0) {
        value += (x - knots[i]) / left * cox_de_boor(knots, i, degree - 1, x);
    }
    if (right > 0.0) {
        value += (knots[i + degree + 1] - x) / right * cox_de_boor(knots, i + 1, degree - 1, x);
    }
    return value;
}

// Takes a knot value, not a place counted in pieces. A degree of 0 in the result means there is no
// construction, because there is no curve or x is out of range.
DeBoorConstruction de_boor(const BSpline& s, double x)
{
    const Layout l = layout_of(s);
    DeBoorConstruction c{};
    c.degree = l.degree;
    int span = 0;
    if (l.degree == 0 || !span_of(l, x, &span)) {
        c.degree = 0;
        return c;
    }
    const int p = l.degree;
    c.first = (span - p) % s.count;
    double hx[MAX_ORDER];
    double hy[MAX_ORDER];
    double hw[MAX_ORDER];
    for (int j = 0; j <= p; ++j) {
        const double w = weight_at(s, span - p + j);
        const Point2 point = s.points[(span - p + j) % s.count];
        hx[j] = point.x * w;
        hy[j] = point.y * w;
        hw[j] = w;
        c.level[0][j] = point;
    }
    for (int r = 1; r <= p; ++r) {
        for (int j = p; j >= r; --j) {
            const int at = span - p + j;
            const double alpha = (x - l.knots[at]) / (l.knots[at + p + 1 - r] - l.knots[at]);
            // The averages are taken on coordinates multiplied by their weights; averaging the
            // projected points would lose the weights' pull.
            hx[j] = (1.0 - alpha) * hx[j - 1] + alpha * hx[j];
            hy[j] = (1.0 - alpha) * hy[j - 1] + alpha * hy[j];
            hw[j] = (1.0 - alpha) * hw[j - 1] + alpha * hw[j];
        }
        for (int j = r; j <= p; ++j) {
            // Round r leaves p + 1 - r points, stored from index 0; level[p][0] is the point on
            // the curve.
            c.level[r][j - r] = Point2{hx[j] / hw[j], hy[j] / hw[j]};
        }
    }
    return c;
}

// Adds a knot without changing the curve's shape. The outputs need room for one more point, weight
// and knot than the input, and must be separate arrays, since s.points[j] is read again after
// points[j] is written. Weights are written even when the spline has none.
bool insert_knot(const BSpline& s, double x, Point2* points, double* weights, double* knots)
{
    const int p = bspline_degree(s.degree, s.count);
    if (p == 0 || s.closed || s.count >= MAX_POINTS) {
        return false;
    }
    const Layout l = layout_of(s);
    if (!(x > l.knots[p]) || !(x < l.knots[s.count])) {
        return false;
    }
    const int multiplicity = static_cast<int>(std::count(l.knots, l.knots + l.knot_count, x));
    int span = 0;
    // A knot already standing `degree` times has no room for another inside the range, by the
    // limit knot_fault keeps.
    if (multiplicity >= p || !span_of(l, x, &span)) {
        return false;
    }
    for (int j = 0; j <= s.count; ++j) {
        const double w0 = j > 0 ? weight_at(s, j - 1) : 0.0;
        const double w1 = j < s.count ? weight_at(s, j) : 0.0;
        double alpha = 1.0;  // the point kept: j <= span - p
        if (j >= span + 1) {
            alpha = 0.0;     // the one before it, moved up
        } else if (j > span - p) {
            // For three points on knots 0 0 0 1 1 1 and x = 0.5, span is 2 and alpha is 0.5 at j =
            // 1 and 2: the middle point gives way to the midpoints of the two legs.
            alpha = (x - l.knots[j]) / (l.knots[j + p] - l.knots[j]);
        }
        const Point2 before = j > 0 ? s.points[j - 1] : Point2{0.0, 0.0};
        const Point2 here = j < s.count ? s.points[j] : Point2{0.0, 0.0};
        const double w = (1.0 - alpha) * w0 + alpha * w1;
        points[j] = Point2{((1.0 - alpha) * w0 * before.x + alpha * w1 * here.x) / w,
                           ((1.0 - alpha) * w0 * before.y + alpha * w1 * here.y) / w};
        weights[j] = w;
    }
    std::copy(l.knots, l.knots + span + 1, knots);
    // x goes right after the span's starting knot, which is at most x, so the order holds.
    knots[span + 1] = x;
    std::copy(l.knots + span + 1, l.knots + l.knot_count, knots + span + 2);
    return true;
}

// Gives the same curve one degree higher, with count + 1 points and weights in arrays separate
// from the input. The limit on n keeps the new degree within MAX_DEGREE.
bool elevate_bezier(const Point2* points, const double* weights, int count, Point2* out_points, double* out_weights)
{
    const int n = count - 1;
    if (n < 1 || n >= MAX_DEGREE || count >= MAX_POINTS) {
        return false;
    }
    for (int k = 0; k <= n + 1; ++k) {
        // From a quadratic, k = 1 gives a = 1/3: a third of point 0 and two thirds of point 1 when
        // unweighted. At k = 0 and k = n + 1 the missing neighbour counts for nothing, so the end
        // points stay.
        const double a = static_cast<double>(k) / (n + 1);
        const double w0 = k > 0 ? (weights != nullptr ? weights[k - 1] : 1.0) : 0.0;
        const double w1 = k <= n ? (weights != nullptr ? weights[k] : 1.0) : 0.0;
        const Point2 before = k > 0 ? points[k - 1] : Point2{0.0, 0.0};
        const Point2 here = k <= n ? points[k] : Point2{0.0, 0.0};
        const double w = a * w0 + (1.0 - a) * w1;
        out_points[k] = Point2{(a * w0 * before.x + (1.0 - a) * w1 * here.x) / w,
                               (a * w0 * before.y + (1.0 - a) * w1 * here.y) / w};
        out_weights[k] = w;
    }
    return true;
}

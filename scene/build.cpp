// Making the scene: the mathematics of a frame, worked out once at its start from the drawing,
// the view and what the layer above hands in (each family's pieces once, the samples, the comb,
// the joins, the probe's weights and plot, the triangle's weights), then the layout.
#include "scene.h"

#include "internal.h"

#include "../barycentric/barycentric.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

bool curve_mode(const Scene& s)
{
    return s.mode == MODE_HERMITE;
}

void make_curves(Scene* s)
{
    const ControlPolygon polygon = scene_polygon(s->in.drawing);
    s->curve.count = 0;
    s->families_drawn = false;
    // The Hermite mode draws the curve; placing points, its tangents can be shown without it.
    if (!curve_mode(*s) && !(s->mode != MODE_BARYCENTRIC && s->view.tangents)) {
        return;
    }
    s->curve.count = curve_pieces(polygon, s->view.curve, s->curve.pieces);
    s->curve.closed = curve_closed(polygon);
    s->families_drawn = curve_mode(*s) && s->view.all_families;
    if (s->families_drawn) {
        for (int f = 0; f < CURVE_FAMILIES; ++f) {
            if (f != s->view.curve.family) {
                const CurveChoice choice{static_cast<CurveFamily>(f), s->view.curve.tangent_scale};
                s->families[f].count = curve_pieces(polygon, choice, s->families[f].pieces);
                s->families[f].closed = curve_closed(polygon);
            } else {
                s->families[f].count = 0;  // the chosen one is the scene's curve
            }
        }
    }
}

// The strip exactly as the frame draws it: every piece's samples in order.
void make_samples(Scene* s)
{
    int n = 0;
    for (int i = 0; i < s->curve.count; ++i) {
        for (int j = 0; j < SAMPLES_PER_SEGMENT; ++j) {
            s->samples[n++] = piece_sample(s->curve.pieces[i], j);
        }
    }
    s->sample_count = n;
}

// What holds at a join, in u (every piece over 1) and in the family's knots (each piece over
// its span), named: for the cubic families C2, C1, G1 or corner as their cubic pieces give it;
// for the others C0 to C6 (the derivatives that agree), G1 where only the direction does, or
// corner.
constexpr int JOIN_NAME_MAX = 12;  // "corner", or C and any number, and its end
struct JoinNames {
    Continuity kind;  // in u, as the joins' marks are drawn
    char in_u[JOIN_NAME_MAX];
    char in_knots[JOIN_NAME_MAX];
};

CubicSegment cubic_of(const CurvePiece& piece)
{
    return CubicSegment{piece.points[0], piece.points[3], times(minus(piece.points[1], piece.points[0]), 3.0),
                        times(minus(piece.points[3], piece.points[2]), 3.0)};
}

void name_smoothness(const CurvePiece& before, const CurvePiece& after, double span_before, double span_after,
                     char* out, Continuity* kind)
{
    bool g1 = false;
    const int most = std::max(before.degree, after.degree);
    const int smooth = join_smoothness(before, after, span_before, span_after, most, &g1);
    const Point2 v0 = piece_velocity(before, 1.0);
    const Point2 v1 = piece_velocity(after, 0.0);
    const bool still = (v0.x == 0.0 && v0.y == 0.0) || (v1.x == 0.0 && v1.y == 0.0);
    if (smooth >= 1 && !still) {
        std::snprintf(out, JOIN_NAME_MAX, "C%d", smooth);
        *kind = smooth >= 2 ? JOIN_C2 : JOIN_C1;
    } else if (g1) {
        std::snprintf(out, JOIN_NAME_MAX, "G1");
        *kind = JOIN_G1;
    } else {
        std::snprintf(out, JOIN_NAME_MAX, "%s", smooth == 0 ? "C0" : "corner");
        *kind = JOIN_CORNER;
    }
}

void name_join(const CurvePiece& before, const CurvePiece& after, JoinNames* out)
{
    const bool cubic = before.degree == 3 && after.degree == 3 && before.count == 0 && after.count == 0;
    if (cubic) {
        const CubicSegment a = cubic_of(before);
        const CubicSegment b = cubic_of(after);
        out->kind = join_continuity(a, b);
        std::snprintf(out->in_u, JOIN_NAME_MAX, "%s", continuity_name(out->kind));
        std::snprintf(out->in_knots, JOIN_NAME_MAX, "%s",
                      continuity_name(join_continuity_over(a, b, before.span, after.span)));
        return;
    }
    name_smoothness(before, after, 1.0, 1.0, out->in_u, &out->kind);
    Continuity ignored = JOIN_CORNER;
    name_smoothness(before, after, before.span, after.span, out->in_knots, &ignored);
}

void make_comb_and_joins(Scene* s)
{
    s->teeth = comb_of_pieces(s->curve.pieces, s->curve.count, SAMPLE_STRIDE, COMB_TOOTH, s->comb_feet,
                              s->comb_tips, s->comb_cut);
    s->length = polyline_length(s->samples, s->sample_count);
    const bool loop = s->curve.closed;
    if (loop && s->sample_count > 1) {
        // The loop's strip closes with the chord from its last sample back to its first.
        const Point2 last = s->samples[s->sample_count - 1];
        s->length += std::hypot(s->samples[0].x - last.x, s->samples[0].y - last.y);
    }
    // Join k follows piece k; a loop's last join, where it closes, follows its last piece.
    s->joins = loop ? s->curve.count : (s->curve.count > 1 ? s->curve.count - 1 : 0);
    for (int k = 0; k < s->joins; ++k) {
        const int next = (k + 1) % s->curve.count;
        const CurvePiece& before = s->curve.pieces[k];
        const CurvePiece& after = s->curve.pieces[next];
        JoinNames names{};
        name_join(before, after, &names);
        s->join_kinds[k] = names.kind;
        // Where the family's own knots say otherwise (Catmull-Rom, the B-spline on uneven
        // knots), both: "G1 (C1 in knots)".
        char* text = s->texts.join_texts[k];
        if (std::strcmp(names.in_u, names.in_knots) == 0) {
            std::snprintf(text, JOIN_TEXT_MAX, "%s", names.in_knots);
        } else {
            std::snprintf(text, JOIN_TEXT_MAX, "%s (%s in knots)", names.in_u, names.in_knots);
        }
    }
}

// A piece's handles: its second Bezier point and its last but one (for a cubic piece of the
// Hermite form, its ends plus and minus a third of their tangents).
Point2 start_handle(const CurvePiece& piece)
{
    return piece.points[1];
}

Point2 end_handle(const CurvePiece& piece)
{
    return piece.points[piece.degree - 1];
}

// The handle on the other side of an end point, as far from it.
Point2 mirrored(Point2 end, Point2 handle)
{
    return minus(times(end, 2.0), handle);
}

// The handles the tangents overlay draws: at every join the end of the piece before it and
// the start of the piece after (at the curve's two ends the one handle there mirrored), each a
// third of its tangent away; the hand-set tangents' own; and the end a drag would take.
void make_handles(Scene* s)
{
    const SceneCurve& c = s->curve;
    const bool on = s->view.tangents && s->mode != MODE_BARYCENTRIC && c.count > 0;
    s->handle_end_count = 0;
    s->hand_end_count = 0;
    s->handle_picked = false;
    if (!on) {
        return;
    }
    if (c.closed) {
        // Round a loop every join has a piece on either side: join k ends piece k - 1 (the last
        // piece for the first join) and starts piece k.
        for (int k = 0; k < c.count; ++k) {
            s->handle_ends[s->handle_end_count++] = end_handle(c.pieces[(k + c.count - 1) % c.count]);
            s->handle_ends[s->handle_end_count++] = start_handle(c.pieces[k]);
        }
    }
    for (int k = 0; k <= c.count && !c.closed; ++k) {
        const CurvePiece& before = c.pieces[k > 0 ? k - 1 : 0];
        const CurvePiece& after = c.pieces[k < c.count ? k : c.count - 1];
        s->handle_ends[s->handle_end_count++] = k > 0 ? end_handle(before) : mirrored(after.points[0], start_handle(after));
        s->handle_ends[s->handle_end_count++] =
            k < c.count ? start_handle(after) : mirrored(before.points[before.degree], end_handle(before));
    }
    const Drawing& d = s->in.drawing;
    if (s->view.curve.family == FAMILY_HERMITE) {  // the other families take no tangent from the hand
        for (int k = 0; k < d.point_count; ++k) {
            if (d.tangents[k].set) {
                s->hand_ends[s->hand_end_count++] = along(d.points[k], d.tangents[k].tangent, -1.0 / 3.0);
                s->hand_ends[s->hand_end_count++] = along(d.points[k], d.tangents[k].tangent, 1.0 / 3.0);
            }
        }
    }
    // Handles are taken by hand on the Hermite curve only, whose join k is point k: its ends
    // are those of join k.
    const int point = s->in.handle_point;
    s->handle_picked = point >= 0 && 2 * point + 1 < s->handle_end_count && point < d.point_count;
    if (s->handle_picked) {
        s->handle_end = s->handle_ends[2 * point + (s->in.handle_side > 0 ? 1 : 0)];
    }
}

// Every point's weight along the curve (the family's own pieces with that point at 1 and the
// others at 0) and the plot of them, for the polygon each family was last probed on: worked out
// again only when the points, their hand-set tangents or the curve's scale change, not when
// only u moves (a natural spline of 100 points takes a solve a point), so a frame reads each
// weight at u from its piece. One store a family: with every family compared, each keeps its
// own.
struct WeightCurves {
    bool made;
    int count;
    bool closed;
    Point2 points[MAX_POINTS];
    HandTangent tangents[MAX_POINTS];
    double weights[MAX_POINTS];
    int degree;
    bool knots_given;
    double knots[MAX_KNOTS];
    CurveChoice choice;
    WeightPiece pieces[MAX_POINTS][MAX_CURVE_SEGMENTS];
    float plot[MAX_POINTS][BASIS_PLOT_COLUMNS];
    double lo;  // the plot's range of weights (0 and 1 always within it)
    double hi;
};
WeightCurves g_weight_curves[CURVE_FAMILIES];

// The piece and t at a knot value x (the pieces' start knots and the end given, in order).
CurveParameter parameter_in_knots(const double* knots, int pieces, double x)
{
    int i = 0;
    while (i + 1 < pieces && x >= knots[i + 1]) {
        ++i;
    }
    return CurveParameter{i, std::clamp((x - knots[i]) / (knots[i + 1] - knots[i]), 0.0, 1.0)};
}

double point_weight(ControlPolygon polygon, int j)
{
    return polygon.weights != nullptr ? polygon.weights[j] : 1.0;
}

// Point j's weight along every piece of the curve, in the pieces' own form.
void make_weight_pieces(ControlPolygon polygon, CurveChoice choice, int j, const CurvePiece* pieces, int count,
                        WeightPiece* out)
{
    if (choice.family == FAMILY_BEZIER || choice.family == FAMILY_NURBS) {
        for (int i = 0; i < count; ++i) {
            out[i] = weight_piece_of(pieces[i], j, polygon.count);
        }
        return;
    }
    CubicSegment weight[MAX_CURVE_SEGMENTS];
    const int made = curve_weight_segments(polygon, choice, j, weight);
    for (int i = 0; i < made; ++i) {
        out[i] = cubic_weight_piece(weight[i]);
    }
}

bool same_polygon(const WeightCurves& w, ControlPolygon polygon, CurveChoice choice)
{
    if (!w.made || w.count != polygon.count || w.closed != polygon.closed || w.choice.family != choice.family ||
        w.choice.tangent_scale != choice.tangent_scale) {
        return false;
    }
    for (int j = 0; j < polygon.count; ++j) {
        const HandTangent none = NO_HAND_TANGENT;
        const HandTangent& t = polygon.tangents != nullptr ? polygon.tangents[j] : none;
        if (!same_point(w.points[j], polygon.points[j]) || w.tangents[j].set != t.set ||
            (t.set && !same_point(w.tangents[j].tangent, t.tangent)) || w.weights[j] != point_weight(polygon, j)) {
            return false;
        }
    }
    if (w.degree != polygon.degree || w.knots_given != (polygon.knots != nullptr)) {
        return false;
    }
    const int knots = polygon.knots != nullptr ? polygon.count + bspline_degree(polygon.degree, polygon.count) + 1 : 0;
    return std::equal(polygon.knots, polygon.knots + knots, w.knots);
}

const WeightCurves& weight_curves(ControlPolygon polygon, CurveChoice choice, const CurvePiece* curve, int pieces)
{
    WeightCurves& w = g_weight_curves[choice.family];
    if (same_polygon(w, polygon, choice)) {
        return w;
    }
    w.made = true;
    w.count = polygon.count;
    w.closed = polygon.closed;
    w.choice = choice;
    for (int j = 0; j < polygon.count; ++j) {
        w.points[j] = polygon.points[j];
        w.tangents[j] = polygon.tangents != nullptr ? polygon.tangents[j] : NO_HAND_TANGENT;
        w.weights[j] = point_weight(polygon, j);
    }
    w.degree = polygon.degree;
    w.knots_given = polygon.knots != nullptr;
    if (w.knots_given) {
        std::copy(polygon.knots, polygon.knots + polygon.count + bspline_degree(polygon.degree, polygon.count) + 1, w.knots);
    }
    w.lo = 0.0;
    w.hi = 1.0;
    double knots[MAX_KNOTS + 1];
    const bool in_knots = choice.family == FAMILY_NURBS && bspline_piece_knots(polygon_bspline(polygon), knots) == pieces + 1;
    for (int j = 0; j < polygon.count; ++j) {
        make_weight_pieces(polygon, choice, j, curve, pieces, w.pieces[j]);
        for (int c = 0; c < BASIS_PLOT_COLUMNS; ++c) {
            const double f = static_cast<double>(c) / (BASIS_PLOT_COLUMNS - 1);
            const CurveParameter at = in_knots ? parameter_in_knots(knots, pieces, knots[0] + f * (knots[pieces] - knots[0]))
                                               : curve_parameter(f * pieces, pieces);
            const double weight = weight_piece_at(w.pieces[j][at.piece], at.t);
            w.plot[j][c] = static_cast<float>(weight);
            w.lo = std::min(w.lo, weight);
            w.hi = std::max(w.hi, weight);
        }
    }
    w.lo = std::max(w.lo, -BASIS_PLOT_REACH);
    w.hi = std::min(w.hi, 1.0 + BASIS_PLOT_REACH);
    return w;
}

// The plot's u axis: each piece's start and the probe's place as fractions of its width, in the
// knots for the B-spline on knots.
void make_plot_axis(Scene* s)
{
    ProbeScene& p = s->probe;
    const int pieces = s->curve.count;
    double knots[MAX_KNOTS + 1];
    p.in_knots = s->view.curve.family == FAMILY_NURBS &&
                 bspline_piece_knots(polygon_bspline(scene_polygon(s->in.drawing)), knots) == pieces + 1;
    for (int k = 0; k <= pieces; ++k) {
        p.piece_at[k] = p.in_knots ? (knots[k] - knots[0]) / (knots[pieces] - knots[0]) : static_cast<double>(k) / pieces;
        p.knot_at[k] = p.in_knots ? knots[k] : k;
    }
    const double at = p.piece_at[p.at.piece] + p.at.t * (p.piece_at[p.at.piece + 1] - p.piece_at[p.at.piece]);
    p.u_at = p.in_knots ? at : p.u / std::max(1, pieces);
}

// Where a weight w stands in the plot, from its top (the plot's range from plot_lo to plot_hi).
double plot_height_of(const ProbeScene& p, double w)
{
    const double clamped = std::clamp(w, p.plot_lo, p.plot_hi);
    return (p.plot_hi - clamped) / (p.plot_hi - p.plot_lo) * BASIS_PLOT_HEIGHT;
}

bool labels_meet(const PlotLabel& a, const PlotLabel& b)
{
    const double wa = HELP_CHAR_WIDTH * (a.number >= 100 ? 3 : a.number >= 10 ? 2 : 1);
    const double wb = HELP_CHAR_WIDTH * (b.number >= 100 ? 3 : b.number >= 10 ? 2 : 1);
    return a.x < b.x + wb + 1 && b.x < a.x + wa + 1 && a.y - HELP_LINE_HEIGHT < b.y && b.y - HELP_LINE_HEIGHT < a.y;
}

// The plot's numbers: each point's at the peak of its curve, just above it (below it where the
// peak is at the top), within the plot; the points in `order` (the largest weights at u first),
// a number that would cover one already placed left out. And how many pieces apart the pieces'
// numbers stand so that each has room.
void label_plot(ProbeScene* p, const int* order, int points, int pieces)
{
    p->point_labels = 0;
    for (int k = 0; k < points; ++k) {
        const int j = order[k];
        int peak = 0;
        for (int c = 1; c < BASIS_PLOT_COLUMNS; ++c) {
            peak = p->plot[j][c] > p->plot[j][peak] ? c : peak;
        }
        PlotLabel label{j + 1, 0.0, 0.0};
        const double width = HELP_CHAR_WIDTH * std::snprintf(nullptr, 0, "%d", j + 1);
        label.x = std::clamp(peak * BASIS_PLOT_STEP - width / 2.0, 0.0, BASIS_PLOT_WIDTH - width);
        const double top = plot_height_of(*p, p->plot[j][peak]);
        label.y = top - 2.0 >= HELP_LINE_HEIGHT - 2 ? top - 2.0 : top + HELP_LINE_HEIGHT;
        bool clear = true;
        for (int i = 0; i < p->point_labels && clear; ++i) {
            clear = !labels_meet(label, p->point_label[i]);
        }
        if (clear) {
            p->point_label[p->point_labels++] = label;
        }
    }
    const double piece_width = static_cast<double>(BASIS_PLOT_WIDTH) / std::max(1, pieces);
    const double widest = HELP_CHAR_WIDTH * std::snprintf(nullptr, 0, "%d", pieces) + 4.0;
    p->piece_label_step = 1;
    for (int step : {1, 2, 5, 10, 20, 50, 100}) {
        p->piece_label_step = step;
        if (step * piece_width >= widest) {
            break;
        }
    }
}


// Whether a weight shows in the table: printed at two decimals, it is not 0.00 (0.01 or more in
// size, the last digit rounded as printf rounds it).
bool weight_shows(double w)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::fabs(w));
    return std::strcmp(text, "0.00") != 0;
}

// The table's columns: the points whose weight shows in any family at that family's marker, the
// TABLE_COLUMNS_MAX that weigh most, in point order.
void choose_columns(ProbeScene* p, int points)
{
    double most[MAX_POINTS];
    int order[MAX_POINTS];
    int count = 0;
    for (int j = 0; j < points; ++j) {
        most[j] = 0.0;
        for (const FamilyPlace& place : p->family_places) {
            most[j] = place.shown ? std::max(most[j], std::fabs(place.weights[j])) : most[j];
        }
        if (weight_shows(most[j])) {
            order[count++] = j;
        }
    }
    std::stable_sort(order, order + count, [&most](int a, int b) { return most[a] > most[b]; });
    p->columns = std::min(count, TABLE_COLUMNS_MAX);
    std::copy(order, order + p->columns, p->column_points);
    std::sort(p->column_points, p->column_points + p->columns);
}

void write_table(Scene* s)
{
    const ProbeScene& p = s->probe;
    char (*lines)[TEXT_MAX] = s->texts.table_lines;
    int at = std::snprintf(lines[0], TEXT_MAX, "%-*s", TABLE_NAME_WIDTH, "point");
    for (int c = 0; c < p.columns && at < TEXT_MAX; ++c) {
        at += std::snprintf(lines[0] + at, TEXT_MAX - static_cast<size_t>(at), "%*d", TABLE_COLUMN_WIDTH, p.column_points[c] + 1);
    }
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        char* line = lines[f + 1];
        at = std::snprintf(line, TEXT_MAX, "%-*s", TABLE_NAME_WIDTH, family_short_name(static_cast<CurveFamily>(f)));
        for (int c = 0; c < p.columns && at < TEXT_MAX; ++c) {
            at += std::snprintf(line + at, TEXT_MAX - static_cast<size_t>(at), "%*.2f", TABLE_COLUMN_WIDTH,
                                shown_weight(p.family_places[f].weights[p.column_points[c]]));
        }
    }
}

// With every family drawn, each at its own place: the point of its curve nearest the pointer
// (nearest the chosen family's point where the keys moved the probe: the others follow it).
// The same u is another place on each family, the B-spline having two more pieces.
void compare_families(Scene* s)
{
    ProbeScene& p = s->probe;
    p.compared = s->families_drawn;
    if (!p.compared) {
        return;
    }
    const ControlPolygon polygon = scene_polygon(s->in.drawing);
    const Point2 reference = s->in.probe_place_known ? s->in.probe_place : p.marker;
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        FamilyPlace& place = p.family_places[f];
        const SceneCurve& curve = f == s->view.curve.family ? s->curve : s->families[f];
        place.shown = curve.count > 0;
        if (!place.shown) {
            continue;
        }
        if (f == s->view.curve.family) {
            place.u = p.u;
            place.at = p.marker;
            std::copy(p.weights.of_point, p.weights.of_point + s->in.drawing.point_count, place.weights);
            continue;
        }
        place.u = nearest_on_pieces(curve.pieces, curve.count, reference);
        const CurveChoice choice{static_cast<CurveFamily>(f), s->view.curve.tangent_scale};
        const CurveParameter at = curve_parameter(place.u, curve.count);
        place.at = piece_point(curve.pieces[at.piece], at.t);
        const WeightCurves& curves = weight_curves(polygon, choice, curve.pieces, curve.count);
        for (int j = 0; j < s->in.drawing.point_count; ++j) {
            place.weights[j] = weight_piece_at(curves.pieces[j][at.piece], at.t);
        }
    }
    choose_columns(&p, s->in.drawing.point_count);
    write_table(s);
}

// The construction of the probe's point: the B-spline on knots by de Boor's steps at the knot
// value u stands for, every other family by de Casteljau's on its piece.
void make_construction(Scene* s)
{
    ProbeScene& p = s->probe;
    const CurvePiece& piece = s->curve.pieces[p.at.piece];
    p.velocity = piece_velocity(piece, p.at.t);
    p.bend = piece_bend(piece, p.at.t);
    if (s->view.curve.family == FAMILY_NURBS) {
        const BSpline spline = polygon_bspline(scene_polygon(s->in.drawing));
        const DeBoorConstruction c = de_boor(spline, bspline_knot_at(spline, p.u));
        p.construction_degree = c.degree;
        std::copy(&c.level[0][0], &c.level[0][0] + MAX_ORDER * MAX_ORDER, &p.construction[0][0]);
        return;
    }
    const PieceConstruction c = piece_construction(piece, p.at.t);
    p.construction_degree = c.degree;
    std::copy(&c.level[0][0], &c.level[0][0] + MAX_ORDER * MAX_ORDER, &p.construction[0][0]);
}

// The probe on the curve: the marker, every point's weight at u (each point's weight curve
// worked out once, for the weight at u and the plot alike), the points shown in colour.
void make_probe(Scene* s)
{
    ProbeScene& p = s->probe;
    p.on = s->in.probe_on_curve && curve_mode(*s) && s->curve.count > 0;
    if (!p.on) {
        return;
    }
    const ControlPolygon polygon = scene_polygon(s->in.drawing);
    const int pieces = s->curve.count;
    p.u = std::clamp(s->in.probe_u, 0.0, static_cast<double>(pieces));
    p.at = curve_parameter(p.u, pieces);
    p.marker = piece_point(s->curve.pieces[p.at.piece], p.at.t);
    p.weights.point = p.marker;
    p.weights.hand = hand_share(polygon, s->view.curve, p.at);
    const WeightCurves& curves = weight_curves(polygon, s->view.curve, s->curve.pieces, pieces);
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        p.weights.of_point[j] = weight_piece_at(curves.pieces[j][p.at.piece], p.at.t);
    }
    std::copy(&curves.plot[0][0], &curves.plot[0][0] + s->in.drawing.point_count * BASIS_PLOT_COLUMNS, &p.plot[0][0]);
    p.plot_lo = curves.lo;
    p.plot_hi = curves.hi;
    // In full colour: the BASIS_IN_COLOUR points with the largest weights' sizes here.
    int order[MAX_POINTS];
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        order[j] = j;
    }
    std::stable_sort(order, order + s->in.drawing.point_count, [&p](int a, int b) {
        return std::fabs(p.weights.of_point[a]) > std::fabs(p.weights.of_point[b]);
    });
    for (int k = 0; k < s->in.drawing.point_count; ++k) {
        p.in_colour[order[k]] = k < BASIS_IN_COLOUR && p.weights.of_point[order[k]] != 0.0;
    }
    p.sum = 0.0;
    for (int j = 0; j < s->in.drawing.point_count; ++j) {
        p.sum += p.weights.of_point[j];
        p.ringed[j] = weight_ringed(p.weights.of_point[j], s->line_scale);
    }
    std::snprintf(p.sum_text, sizeof p.sum_text, "sum %.2f", shown_weight(p.sum));
    label_plot(&p, order, s->in.drawing.point_count, pieces);
    make_plot_axis(s);
    make_construction(s);
    compare_families(s);
}

void make_triangle(Scene* s)
{
    s->cursor_weights = false;
    s->areas = false;
    s->triangle_area = false;
    if (s->mode != MODE_BARYCENTRIC || s->in.drawing.triangle_count != TRIANGLE_VERTICES) {
        return;
    }
    s->triangle_area = triangle_has_area(s->in.drawing.triangle);
    s->cursor_weights = s->in.query.w == 1.0 && barycentric_weights(s->in.drawing.triangle, s->in.query, s->weights) != 0;
    s->areas = s->cursor_weights && s->view.probe;
}

// The corner label in the control-point modes: the family drawn when it is not the Hermite
// curve, or else the tangent scale when it is not 1; and with the comb on, the curve's length.
void make_corner_text(Scene* s)
{
    char* out = s->texts.corner_text;
    const size_t size = sizeof s->texts.corner_text;
    out[0] = '\0';
    if (s->mode == MODE_BARYCENTRIC) {
        return;
    }
    const CurveChoice curve = s->view.curve;
    const char* name = nullptr;
    char scale[TEXT_MAX] = "";
    if (curve.family != FAMILY_HERMITE) {
        name = curve_mode(*s) ? family_name(curve.family) : nullptr;
    } else if (curve.tangent_scale != 1.0) {
        std::snprintf(scale, sizeof scale, "tangent scale %g", curve.tangent_scale);
        name = scale;
    }
    if (s->view.comb && curve_mode(*s) && s->in.drawing.point_count > 1) {
        // The name first, then the length after whatever of it fits.
        const int named = name != nullptr ? std::snprintf(out, size, "%s, ", name) : 0;
        const size_t used = std::min(static_cast<size_t>(std::max(named, 0)), size - 1);
        std::snprintf(out + used, size - used, "length %.1f px", s->length);
    } else if (name != nullptr) {
        std::snprintf(out, size, "%s", name);
    }
}

void make_texts(Scene* s)
{
    SceneTexts& t = s->texts;
    make_corner_text(s);
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        const CurveFamily family = static_cast<CurveFamily>(f);
        std::snprintf(t.legend_lines[f], sizeof t.legend_lines[f], "%d %s%s", f + 1, family_name(family),
                      family == s->view.curve.family ? " (chosen)" : "");
    }
    if (s->probe.on) {
        std::snprintf(t.probe_text, sizeof t.probe_text, "u = %.2f  (piece %d, t = %.2f)", s->probe.u,
                      s->probe.at.piece + 1, s->probe.at.t);
        for (int j = 0; j < s->in.drawing.point_count; ++j) {
            weight_text(s->probe.weights.of_point[j], t.weight_texts[j], sizeof t.weight_texts[j]);
        }
    }
    if (s->cursor_weights) {
        barycentric_line(s->weights, t.weights_text, sizeof t.weights_text);
        t.weights_text[std::strcspn(t.weights_text, "\n")] = '\0';
        for (int i = 0; i < TRIANGLE_VERTICES; ++i) {
            weight_text(s->weights[i], t.area_texts[i], sizeof t.area_texts[i]);
        }
    }
}

}  // namespace

void weight_text(double w, char* out, size_t size)
{
    std::snprintf(out, size, "%.2f", shown_weight(w));
}

SceneInputs plain_scene_inputs(const Drawing& drawing, const View& view, int width, int height)
{
    SceneInputs in{};
    in.drawing = drawing;
    in.view = view;
    in.selected = NO_SELECTION;
    in.width = width;
    in.height = height;
    in.handle_point = -1;
    in.picked_vertex = -1;
    return in;
}

// The B-spline's knots for their strip: the drawing's, or the clamped uniform ones.
void make_knot_strip(Scene* s)
{
    KnotStrip& k = s->knot_strip;
    const Drawing& d = s->in.drawing;
    k.shown = false;
    k.degree = bspline_degree(d.degree, d.point_count);
    k.points = d.point_count;
    if (!curve_mode(*s) || s->view.curve.family != FAMILY_NURBS || k.degree == 0 || curve_closed(scene_polygon(d))) {
        k.count = 0;
        return;
    }
    k.count = d.knot_count > 0 ? d.knot_count : clamped_uniform_knots(d.point_count, k.degree, k.value);
    if (d.knot_count > 0) {
        std::copy(d.knots, d.knots + d.knot_count, k.value);
    }
    k.lo = k.value[0];
    k.hi = k.value[k.count - 1] > k.lo ? k.value[k.count - 1] : k.lo + 1.0;
}

// Beside each point of the Bezier curve or the B-spline on knots, its weight while it is not 1:
// "w 1.56". The other families take no weights, so they show none.
void make_rational_texts(Scene* s)
{
    const Drawing& d = s->in.drawing;
    const CurveFamily family = s->view.curve.family;
    const bool weighted = curve_mode(*s) && d.weighted && (family == FAMILY_BEZIER || family == FAMILY_NURBS);
    for (int j = 0; j < d.point_count; ++j) {
        char* text = s->texts.rational_texts[j];
        text[0] = '\0';
        if (weighted && d.weights[j] != 1.0) {
            std::snprintf(text, JOIN_TEXT_MAX, "w %.2f", d.weights[j]);
        }
    }
}

ControlPolygon scene_polygon(const Drawing& drawing)
{
    return drawing_polygon(drawing);
}

void build_scene(const SceneInputs& in, Scene* out)
{
    Scene* s = out;
    s->in = in;
    s->mode = in.drawing.mode;
    s->view = in.view;
    s->width = in.width;
    s->height = in.height;
    s->overlays = !view_is_default(s->view) || in.message || in.step_text[0] != '\0';
    s->line_scale = in.view.thick_lines ? THICK_LINE_SCALE : 1;
    make_curves(s);
    if (!s->overlays) {
        return;  // the program's own picture: the curve is all it needs
    }
    s->sample_count = 0;
    s->teeth = 0;
    s->joins = 0;
    s->length = 0.0;
    if (curve_mode(*s) && (s->view.samples || s->view.comb)) {
        make_samples(s);
    }
    if (curve_mode(*s) && s->view.comb) {
        make_comb_and_joins(s);
    }
    make_handles(s);
    make_probe(s);
    make_triangle(s);
    make_texts(s);
    make_rational_texts(s);
    make_knot_strip(s);
    lay_out_scene(s);
}

// The curve families' colours told apart by readers of every kind of colour vision: each pair,
// and each against the control polygon's green and the chosen curve's red, differs by at
// least a clearly visible step in CIELAB under normal vision and under the simulated protanopia,
// deuteranopia and tritanopia of Machado, Oliveira and Fernandes (2009, severity 1).
#include "render/render.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

const std::vector<std::pair<const char*, Matrix>> VISIONS = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia", {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia", {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia", {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}}},
};

// A step between two colours that anyone sees at a glance on a thin line.
constexpr double CLEARLY_APART = 15.0;

double linear(double c)
{
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

std::array<double, 3> lab_of_linear(std::array<double, 3> l)
{
    const double x = (0.4124 * l[0] + 0.3576 * l[1] + 0.1805 * l[2]) / 0.95047;
    const double y = 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
    const double z = (0.0193 * l[0] + 0.1192 * l[1] + 0.9505 * l[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

// The colour as a reader with this vision sees it, in CIELAB.
std::array<double, 3> seen(const Matrix& vision, Colour c)
{
    const double l[3] = {linear(c.r), linear(c.g), linear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        out[i] = std::fmin(1.0, std::fmax(0.0, vision[i][0] * l[0] + vision[i][1] * l[1] + vision[i][2] * l[2]));
    }
    return lab_of_linear(out);
}

double apart(const Matrix& vision, Colour a, Colour b)
{
    const std::array<double, 3> p = seen(vision, a);
    const std::array<double, 3> q = seen(vision, b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]));
}

}  // namespace

TEST(Colours, TheFamiliesAreToldApartWithAnyColourVision)
{
    std::vector<std::pair<std::string, Colour>> colours;
    for (int f = 0; f < CURVE_FAMILIES; ++f) {
        colours.push_back({"family " + std::to_string(f), FAMILY_COLOURS[f]});
    }
    for (const auto& vision : VISIONS) {
        for (size_t i = 0; i < colours.size(); ++i) {
            for (size_t j = i + 1; j < colours.size(); ++j) {
                EXPECT_GE(apart(vision.second, colours[i].second, colours[j].second), CLEARLY_APART)
                    << colours[i].first << " and " << colours[j].first << " under " << vision.first;
            }
            EXPECT_GE(apart(vision.second, colours[i].second, CONTROL_POLYGON_COLOUR), CLEARLY_APART)
                << colours[i].first << " and the polygon's green under " << vision.first;
            EXPECT_GE(apart(vision.second, colours[i].second, CURVE_COLOUR), CLEARLY_APART)
                << colours[i].first << " and the chosen curve's red under " << vision.first;
        }
    }
}

/*
 * Computes a height in metres for a spot in miles, with no stored terrain: HeightAt is the one
 * entry point. It shifts the spot by noise, takes the signed distance to the drawn shore, and
 * turns that into a hill or a depth. The fairway then deepens the sea bed and the shoals raise it,
 * in that order. Everything is a pure function of the spot, so sheets of different scales that ask
 * about the same spot get the same height.
 */
#include "demochart/demo_coast.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>

namespace kestrova {
namespace {

// The last point repeats the first, because DistanceTo and Encloses walk neighbouring pairs and do
// not close the ring themselves.
const Outline kMainland = {{-60, 9},     {-38, 5},    {-30, 9},    {-22, 3},    {-15, 5},    {-10, 2},     {-7, 3},
                           {-4.6, 1.2},  {-3.0, 0.5}, {-2.2, 0.9}, {-2.1, 1.7}, {-1.4, 2.2}, {-1.3, 3.0},  {-0.9, 3.5},
                           {-0.2, 3.75}, {0.3, 3.75}, {0.38, 4.3}, {0.7, 5.0},  {1.0, 5.6},  {1.12, 5.55}, {0.9, 4.9},
                           {0.62, 4.25}, {0.62, 3.7}, {1.0, 3.2},  {1.1, 2.5},  {1.7, 1.9},  {2.6, 1.6},   {3.1, 0.3},
                           {4.2, 0.9},   {5.5, 2.2},  {8, 1},      {11, -1},    {15, -1},    {19, -4},     {26, -3},
                           {33, -9},     {60, -8},    {60, 60},    {-60, 60},   {-60, 9}};

struct Oval {
    Spot centre;
    double half_width = 0;
    double half_height = 0;
};
constexpr Oval kIslands[] = {{{-1.8, -0.9}, 0.7, 0.4}, {{-2.9, -1.6}, 0.22, 0.18}, {{2.1, -0.8}, 0.35, 0.55},
                             {{4.6, -1.8}, 0.8, 0.45}, {{-5.4, -0.6}, 0.3, 0.3},   {{-17, -12}, 3, 1.6},
                             {{22, -14}, 1.4, 2}};

// The least depth counts from chart datum in metres, the radius in miles.
struct Shoal {
    Spot centre;
    double radius = 0;
    double least_depth = 0;
};
constexpr Shoal kShoals[] = {{{1.25, 0.55}, 0.4, 1.2}, {{-0.8, 0.7}, 0.45, 3.2}, {{-0.9, -2.3}, 0.4, 6.5},
                             {{2.6, -2.7}, 0.6, 4.0},  {{-4.2, -3.0}, 0.7, 8.5}, {{6, -17}, 3, 14}};

constexpr double kFairwayDepth = 23;

// Hashes a lattice point to a fixed value from -1 up to just below 1. The cast keeps the low 32
// bits, so negative columns and rows work as well as positive ones.
double Lattice(std::int64_t x, std::int64_t y) {
    auto bits = static_cast<std::uint32_t>(x * 374761393 + y * 668265263);
    bits = (bits ^ (bits >> 13)) * 1274126177u;
    return (bits ^ (bits >> 16)) / 2147483648.0 - 1;
}

/// From -1 to 1, changing over about one unit.
double Noise(double x, double y) {
    // The slope is zero at both ends, so the blend shows no crease where one lattice cell meets
    // the next.
    const auto ease = [](double t) { return t * t * (3 - 2 * t); };
    // Floor rather than a plain cast, which would round towards zero: -0.3 belongs to column -1,
    // at 0.7 of the way across.
    const auto column = static_cast<std::int64_t>(std::floor(x));
    const auto row = static_cast<std::int64_t>(std::floor(y));
    const double across = ease(x - std::floor(x));
    return std::lerp(std::lerp(Lattice(column, row), Lattice(column + 1, row), across),
                     std::lerp(Lattice(column, row + 1), Lattice(column + 1, row + 1), across),
                     ease(y - std::floor(y)));
}

/// Noise on noise, each finer and weaker, and turned so that the lattice does not show.
double Roughness(Spot spot, double size, int octaves) {
    double sum = 0;
    Spot at = {spot.x / size + 31.7, spot.y / size - 12.3};
    for (double weight = 0.6; octaves-- > 0; weight *= 0.55) {
        sum += weight * Noise(at.x, at.y);
        // Turns by about 37 degrees and doubles the frequency, as 1.6 and 1.2 make a vector of
        // length 2. The weights 0.6, 0.33, 0.18 and so on keep the sum within 1.34 for any number
        // of octaves.
        at = {1.6 * at.x - 1.2 * at.y, 1.2 * at.x + 1.6 * at.y};
    }
    return sum;
}

double DistanceTo(const Outline& line, Spot spot) {
    double least = std::numeric_limits<double>::max();
    for (std::size_t i = 1; i < line.size(); ++i) {
        const Spot run = {line[i].x - line[i - 1].x, line[i].y - line[i - 1].y};
        const Spot off = {spot.x - line[i - 1].x, spot.y - line[i - 1].y};
        // The nearest point of the segment, as a share of its length; the clamp holds it between
        // the two ends. Neighbouring points must differ, or this divides zero by zero.
        const double share = std::clamp((off.x * run.x + off.y * run.y) / (run.x * run.x + run.y * run.y), 0.0, 1.0);
        const Spot miss = {off.x - share * run.x, off.y - share * run.y};
        least = std::min(least, miss.x * miss.x + miss.y * miss.y);
    }
    return std::sqrt(least);
}

bool Encloses(const Outline& ring, Spot spot) {
    bool inside = false;
    for (std::size_t i = 1; i < ring.size(); ++i) {
        const Spot a = ring[i - 1];
        const Spot b = ring[i];
        // Counts the edges crossed by a ray to the east; an odd number means inside. Comparing
        // both ends with the same strict sign counts a shared corner once and skips level edges,
        // so the division never meets a zero.
        if ((a.y > spot.y) != (b.y > spot.y) && spot.x < a.x + (spot.y - a.y) / (b.y - a.y) * (b.x - a.x)) {
            inside = !inside;
        }
    }
    return inside;
}

/// Miles from the shore, positive on land.
double Inland(Spot spot) {
    double inland = DistanceTo(kMainland, spot) * (Encloses(kMainland, spot) ? 1 : -1);
    for (const Oval& island : kIslands) {
        const double out =
            std::hypot((spot.x - island.centre.x) / island.half_width, (spot.y - island.centre.y) / island.half_height);
        const double from_centre = std::hypot(spot.x - island.centre.x, spot.y - island.centre.y);
        // Measured along the ray from the centre, not as the shortest way. With a half width of
        // 0.35, a spot 0.7 east of the centre has out = 2 and gets 0.35 - 0.7 = -0.35, then -0.525
        // by the factor below. The centre itself has no ray, hence the fallback.
        const double ashore = out > 0 ? from_centre / out - from_centre : island.half_height;
        inland = std::max(inland, ashore > 0 ? ashore : 1.5 * ashore);  // islands are steep-to
    }
    return inland;
}

/// Makes a drawn outline a natural one: gently at the port, wildly far from it.
Spot Crumpled(Spot spot) {
    const double from_port = std::hypot(spot.x, spot.y - 3.6);
    // The fine shift grows from 0.05 at the port to 0.3 some 3 miles off; the coarse one sets in
    // at 9 miles and is full at 17.8.
    const double fine = std::clamp(0.05 + 0.08 * from_port, 0.0, 0.3);
    const double coarse = std::clamp(0.25 * (from_port - 9), 0.0, 2.2);
    // Samples the noise elsewhere for the northward shift; with the same sample for both, every
    // spot would move along one diagonal.
    const Spot other = {spot.y + 50, spot.x - 70};
    return {spot.x + fine * Roughness(spot, 0.7, 5) + coarse * Roughness(spot, 5, 3),
            spot.y + fine * Roughness(other, 0.7, 5) + coarse * Roughness(other, 5, 3)};
}

double Bell(double distance, double radius) {
    return std::exp(-(distance * distance) / (radius * radius));
}

}  // namespace

double HeightAt(Spot spot) {
    const Spot crumpled = Crumpled(spot);
    const double inland = Inland(crumpled);
    if (inland >= 0)
        return kShoreHeight + 40 * inland + 90 * std::tanh(inland * inland) * (1 + Roughness(spot, 1.6, 3));

    const double offshore = -inland;
    // Depth here counts from high water, not chart datum, so that it starts from zero at the shore
    // and meets the land without a step. At 0.6 miles it is about 22.5 m before roughness. Four
    // octaves stay within 1.22, so the factor stays positive.
    double depth = (26 * std::tanh(offshore / 0.6) + 4.5 * offshore) * (1 + 0.45 * Roughness(spot, 1.3, 4));
    // The second factor fades the channel out towards the shore, which would otherwise drop
    // straight to fairway depth.
    const double scour = Bell(DistanceTo(kFairway, spot), 0.4) * std::tanh(offshore / 0.15);
    // The maximum lets the fairway only deepen: where the sea is already deeper than 25 m below
    // high water, it stays so.
    depth = std::max(depth, std::lerp(depth, kFairwayDepth + kShoreHeight, scour));
    for (const Shoal& shoal : kShoals) {
        // Half the crumpling, so that a shoal is no perfect circle yet stays near its place.
        const Spot bent = {std::midpoint(spot.x, crumpled.x), std::midpoint(spot.y, crumpled.y)};
        const double share = Bell(std::hypot(bent.x - shoal.centre.x, bent.y - shoal.centre.y), shoal.radius);
        // The minimum lets a shoal only raise the bed. At the centre of the 1.2 m shoal the depth
        // becomes 3.2 below high water, and the return value -1.2.
        depth = std::min(depth, std::lerp(depth, shoal.least_depth + kShoreHeight, share));
    }
    return kShoreHeight - depth;
}

}  // namespace kestrova

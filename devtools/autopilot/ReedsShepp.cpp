// The classic 48 curve families of a car with one turning radius that may reverse, each solved in
// closed form in a frame where the start is the origin and the radius is 1. Three symmetries turn
// one solved shape into four words: driving it backwards in time (x, phi negated, lengths negated),
// mirroring it across the heading (y, phi negated, turns swapped) and both.
#include "devtools/autopilot/ReedsShepp.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>

namespace {

// Solves the curves between two axle poses and plays them back in metres. Relative moves the goal
// into the solving frame, EveryWord runs the solvers on it and on its reversed and mirrored
// images, and each answer goes to a sink. The sink in Candidates stores paths while the one in
// ShortestLength keeps just the smallest sum, so both weigh the same set of words. Sample replays
// a stored path by chaining DriveArc and has to use the radius the path was made with. The radius
// is the sole state, and these methods only read it.
constexpr double kHalfPi = std::numbers::pi * 0.5;
// Slack for rounding in the sign tests: an arc that should be 0 may come out as -1e-16, and a bare
// t >= 0 would throw away a valid word.
constexpr double kZero = 1e-10;

// Turns in the solving frame: L raises the heading (the game's right turn), R lowers it.
constexpr signed char L = 1, R = -1, S = 0;

// Holds only the order of the turns. The direction of travel lies in the sign of each length, so
// one word serves forward and reverse driving.
struct Word {
    signed char turn[5];
    int count;
};
constexpr Word kLSL{{L, S, L}, 3}, kLSR{{L, S, R}, 3}, kRSL{{R, S, L}, 3}, kRSR{{R, S, R}, 3};
constexpr Word kLRL{{L, R, L}, 3}, kRLR{{R, L, R}, 3};
constexpr Word kLRLR{{L, R, L, R}, 4}, kRLRL{{R, L, R, L}, 4};
constexpr Word kLRSL{{L, R, S, L}, 4}, kRLSR{{R, L, S, R}, 4}, kLRSR{{L, R, S, R}, 4}, kRLSL{{R, L, S, L}, 4};
constexpr Word kLSRL{{L, S, R, L}, 4}, kRSLR{{R, S, L, R}, 4}, kRSRL{{R, S, R, L}, 4}, kLSLR{{L, S, L, R}, 4};
constexpr Word kLRSLR{{L, R, S, L, R}, 5}, kRLSRL{{R, L, S, R, L}, 5};

// An angle brought into (-pi, pi].
double Mod2Pi(double a) {
    // fmod keeps the sign of a and leaves less than a full turn, so a single correction is enough:
    // 3pi/2 is above pi and becomes -pi/2.
    double v = std::fmod(a, 2.0 * std::numbers::pi);
    if (v < -std::numbers::pi)
        v += 2.0 * std::numbers::pi;
    else if (v > std::numbers::pi)
        v -= 2.0 * std::numbers::pi;
    return v;
}

void Polar(double x, double y, double& r, double& theta) {
    r = std::sqrt(x * x + y * y);
    theta = std::atan2(y, x);
}

// Finds the outer arcs of a four-curve word from its inner arcs u and v. omega follows from the
// headings: L arcs add and R arcs subtract, so tau - u + v - omega must equal phi.
void TauOmega(double u, double v, double xi, double eta, double phi, double& tau, double& omega) {
    const double delta = Mod2Pi(u - v);
    const double a = std::sin(u) - std::sin(delta), b = std::cos(u) - std::cos(delta) - 1.0;
    const double t1 = std::atan2(eta * a - xi * b, xi * a + eta * b);
    const double t2 = 2.0 * (std::cos(delta) - std::cos(v) - std::cos(u)) + 3.0;
    // t1 is right only up to half a turn, and the sign of t2 decides which of the two directions
    // applies.
    tau = t2 < 0.0 ? Mod2Pi(t1 + std::numbers::pi) : Mod2Pi(t1);
    omega = Mod2Pi(tau - u + v - phi);
}

// Each solver: the lengths t, u, v of one shape from the origin to (x, y, phi), or false.
bool LpSpLp(double x, double y, double phi, double& t, double& u, double& v) {
    // The left-hand circles are centred at (0, 1) for the start and (x - sin phi, y + cos phi) for
    // the goal. The straight runs parallel to the line between the centres, so their distance is u
    // and its direction is t. For (3, 0, 0) this gives t = 0, u = 3, v = 0.
    Polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u, t);
    // atan2 answers within half a turn either way, so a forward arc longer than that shows up
    // negative and is refused.
    if (t < -kZero) return false;
    v = Mod2Pi(phi - t);
    return v >= -kZero;
}

bool LpSpRp(double x, double y, double phi, double& t, double& u, double& v) {
    double t1, u1;
    Polar(x + std::sin(phi), y - 1.0 - std::cos(phi), u1, t1);
    u1 = u1 * u1;
    // The goal's circle is now the right-hand one, and the straight crosses between the two
    // circles. Such a tangent needs the centres at least 2 apart, and the test also keeps the
    // square root real.
    if (u1 < 4.0) return false;
    u = std::sqrt(u1 - 4.0);
    t = Mod2Pi(t1 + std::atan2(2.0, u));
    v = Mod2Pi(t - phi);
    return t >= -kZero && v >= -kZero;
}

bool LpRmL(double x, double y, double phi, double& t, double& u, double& v) {
    double u1, theta;
    Polar(x - std::sin(phi), y - 1.0 + std::cos(phi), u1, theta);
    // The middle circle touches both outer ones, so its centre lies 2 from each of theirs; outer
    // centres over 4 apart can't be bridged. The same limit keeps the asin argument within 1.
    if (u1 > 4.0) return false;
    u = -2.0 * std::asin(0.25 * u1);
    t = Mod2Pi(theta + 0.5 * u + std::numbers::pi);
    v = Mod2Pi(phi - t + u);
    // The sign of v is left free: the last arc may be driven forwards or backwards, and either way
    // ends at the goal heading.
    return t >= -kZero && u <= kZero;
}

bool LpRupLumRm(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    const double rho = 0.25 * (2.0 + std::sqrt(xi * xi + eta * eta));
    // Centres more than 2 apart put rho above 1, outside acos. Otherwise rho is 0.5 to 1, so the
    // inner arcs are at most pi/3 each.
    if (rho > 1.0) return false;
    u = std::acos(rho);
    TauOmega(u, -u, xi, eta, phi, t, v);
    return t >= -kZero && v <= kZero;
}

bool LpRumLumRp(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    const double rho = (20.0 - xi * xi - eta * eta) / 16.0;
    // Passes squared centre distances from 4 to 20, which holds each inner arc to a quarter turn.
    if (rho < 0.0 || rho > 1.0) return false;
    u = -std::acos(rho);
    if (u < -kHalfPi) return false;
    TauOmega(u, u, xi, eta, phi, t, v);
    return t >= -kZero && v >= -kZero;
}

bool LpRmSmLm(double x, double y, double phi, double& t, double& u, double& v) {
    double rho, theta;
    Polar(x - std::sin(phi), y - 1.0 + std::cos(phi), rho, theta);
    // Guards the square root alone. The later test on u asks for more: r of at least 2, so centres
    // about 2.83 apart.
    if (rho < 2.0) return false;
    const double r = std::sqrt(rho * rho - 4.0);
    u = 2.0 - r;
    t = Mod2Pi(theta + std::atan2(r, -2.0));
    // The quarter arc is a right turn driven backwards, which raises the heading by pi/2; the last
    // arc makes up what is left of phi.
    v = Mod2Pi(phi - kHalfPi - t);
    return t >= -kZero && u <= kZero && v <= kZero;
}

bool LpRmSmRm(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    double rho, theta;
    // Passing (-eta, xi) turns the centre line by a quarter turn, so theta is already the first
    // arc.
    Polar(-eta, xi, rho, theta);
    if (rho < 2.0) return false;
    t = theta;
    u = 2.0 - rho;
    v = Mod2Pi(t + kHalfPi - phi);
    return t >= -kZero && u <= kZero && v <= kZero;
}

bool LpRmSLmRp(double x, double y, double phi, double& t, double& u, double& v) {
    const double xi = x + std::sin(phi), eta = y - 1.0 - std::cos(phi);
    double rho, theta;
    Polar(xi, eta, rho, theta);
    if (rho < 2.0) return false;
    // The straight must be reversed or empty, which needs rho squared of at least 20. The two
    // quarter arcs cancel in heading, leaving v = t - phi.
    u = 4.0 - std::sqrt(rho * rho - 4.0);
    if (u > kZero) return false;
    t = Mod2Pi(std::atan2((4.0 - u) * xi - 2.0 * eta, -2.0 * xi + (u - 4.0) * eta));
    v = Mod2Pi(t - phi);
    return t >= -kZero && v >= -kZero;
}

// Calls sink(word, lengths...) for every family that reaches (x, y, phi), radius 1.
template <class Sink> void EveryWord(double x, double y, double phi, Sink&& sink) {
    double t, u, v;
    // curve, straight, curve
    if (LpSpLp(x, y, phi, t, u, v)) sink(kLSL, t, u, v, 0.0, 0.0);
    // A goal straight behind at (-3, 0, 0) is solved as (3, 0, 0); u = 3 is then passed on as -3,
    // a straight driven in reverse.
    if (LpSpLp(-x, y, -phi, t, u, v)) sink(kLSL, -t, -u, -v, 0.0, 0.0);
    if (LpSpLp(x, -y, -phi, t, u, v)) sink(kRSR, t, u, v, 0.0, 0.0);
    if (LpSpLp(-x, -y, phi, t, u, v)) sink(kRSR, -t, -u, -v, 0.0, 0.0);
    if (LpSpRp(x, y, phi, t, u, v)) sink(kLSR, t, u, v, 0.0, 0.0);
    if (LpSpRp(-x, y, -phi, t, u, v)) sink(kLSR, -t, -u, -v, 0.0, 0.0);
    if (LpSpRp(x, -y, -phi, t, u, v)) sink(kRSL, t, u, v, 0.0, 0.0);
    if (LpSpRp(-x, -y, phi, t, u, v)) sink(kRSL, -t, -u, -v, 0.0, 0.0);

    // three curves, solved forwards and from the goal backwards
    const double xb = x * std::cos(phi) + y * std::sin(phi), yb = x * std::sin(phi) - y * std::cos(phi);
    if (LpRmL(x, y, phi, t, u, v)) sink(kLRL, t, u, v, 0.0, 0.0);
    if (LpRmL(-x, y, -phi, t, u, v)) sink(kLRL, -t, -u, -v, 0.0, 0.0);
    if (LpRmL(x, -y, -phi, t, u, v)) sink(kRLR, t, u, v, 0.0, 0.0);
    if (LpRmL(-x, -y, phi, t, u, v)) sink(kRLR, -t, -u, -v, 0.0, 0.0);
    // xb, yb and phi describe the start as seen from the goal, with travel reversed. Going back
    // along a path and reversing time each negate the lengths, so the signs cancel and just the
    // order flips to v, u, t.
    if (LpRmL(xb, yb, phi, t, u, v)) sink(kLRL, v, u, t, 0.0, 0.0);
    if (LpRmL(-xb, yb, -phi, t, u, v)) sink(kLRL, -v, -u, -t, 0.0, 0.0);
    if (LpRmL(xb, -yb, -phi, t, u, v)) sink(kRLR, v, u, t, 0.0, 0.0);
    if (LpRmL(-xb, -yb, phi, t, u, v)) sink(kRLR, -v, -u, -t, 0.0, 0.0);

    // four curves
    if (LpRupLumRm(x, y, phi, t, u, v)) sink(kLRLR, t, u, -u, v, 0.0);
    if (LpRupLumRm(-x, y, -phi, t, u, v)) sink(kLRLR, -t, -u, u, -v, 0.0);
    if (LpRupLumRm(x, -y, -phi, t, u, v)) sink(kRLRL, t, u, -u, v, 0.0);
    if (LpRupLumRm(-x, -y, phi, t, u, v)) sink(kRLRL, -t, -u, u, -v, 0.0);
    if (LpRumLumRp(x, y, phi, t, u, v)) sink(kLRLR, t, u, u, v, 0.0);
    if (LpRumLumRp(-x, y, -phi, t, u, v)) sink(kLRLR, -t, -u, -u, -v, 0.0);
    if (LpRumLumRp(x, -y, -phi, t, u, v)) sink(kRLRL, t, u, u, v, 0.0);
    if (LpRumLumRp(-x, -y, phi, t, u, v)) sink(kRLRL, -t, -u, -u, -v, 0.0);

    // two curves with a quarter turn between them, a straight, a curve; and the same from the goal
    if (LpRmSmLm(x, y, phi, t, u, v)) sink(kLRSL, t, -kHalfPi, u, v, 0.0);
    if (LpRmSmLm(-x, y, -phi, t, u, v)) sink(kLRSL, -t, kHalfPi, -u, -v, 0.0);
    if (LpRmSmLm(x, -y, -phi, t, u, v)) sink(kRLSR, t, -kHalfPi, u, v, 0.0);
    if (LpRmSmLm(-x, -y, phi, t, u, v)) sink(kRLSR, -t, kHalfPi, -u, -v, 0.0);
    if (LpRmSmRm(x, y, phi, t, u, v)) sink(kLRSR, t, -kHalfPi, u, v, 0.0);
    if (LpRmSmRm(-x, y, -phi, t, u, v)) sink(kLRSR, -t, kHalfPi, -u, -v, 0.0);
    if (LpRmSmRm(x, -y, -phi, t, u, v)) sink(kRLSL, t, -kHalfPi, u, v, 0.0);
    if (LpRmSmRm(-x, -y, phi, t, u, v)) sink(kRLSL, -t, kHalfPi, -u, -v, 0.0);
    if (LpRmSmLm(xb, yb, phi, t, u, v)) sink(kLSRL, v, u, -kHalfPi, t, 0.0);
    if (LpRmSmLm(-xb, yb, -phi, t, u, v)) sink(kLSRL, -v, -u, kHalfPi, -t, 0.0);
    if (LpRmSmLm(xb, -yb, -phi, t, u, v)) sink(kRSLR, v, u, -kHalfPi, t, 0.0);
    if (LpRmSmLm(-xb, -yb, phi, t, u, v)) sink(kRSLR, -v, -u, kHalfPi, -t, 0.0);
    if (LpRmSmRm(xb, yb, phi, t, u, v)) sink(kRSRL, v, u, -kHalfPi, t, 0.0);
    if (LpRmSmRm(-xb, yb, -phi, t, u, v)) sink(kRSRL, -v, -u, kHalfPi, -t, 0.0);
    if (LpRmSmRm(xb, -yb, -phi, t, u, v)) sink(kLSLR, v, u, -kHalfPi, t, 0.0);
    if (LpRmSmRm(-xb, -yb, phi, t, u, v)) sink(kLSLR, -v, -u, kHalfPi, -t, 0.0);

    // two curves, a straight, two curves, with quarter turns either side of the straight
    if (LpRmSLmRp(x, y, phi, t, u, v)) sink(kLRSLR, t, -kHalfPi, u, -kHalfPi, v);
    if (LpRmSLmRp(-x, y, -phi, t, u, v)) sink(kLRSLR, -t, kHalfPi, -u, kHalfPi, -v);
    if (LpRmSLmRp(x, -y, -phi, t, u, v)) sink(kRLSRL, t, -kHalfPi, u, -kHalfPi, v);
    if (LpRmSLmRp(-x, -y, phi, t, u, v)) sink(kRLSRL, -t, kHalfPi, -u, kHalfPi, -v);
}

// The goal in the solving frame: the start at the origin facing +x, the radius 1. The game's (z, x)
// plane is that frame's (x, y), so the game's heading is the frame's angle.
void Relative(const AxlePose& from, const AxlePose& to, float radius, double& x, double& y, double& phi) {
    const double dx = static_cast<double>(to.z) - from.z, dy = static_cast<double>(to.x) - from.x;
    const double c = std::cos(static_cast<double>(from.heading)),
                 s = std::sin(static_cast<double>(from.heading));
    // Rotates by minus the start's heading, then scales: with radius 3, a goal 6 m straight ahead
    // becomes x = 2, y = 0.
    x = (dx * c + dy * s) / radius;
    y = (-dx * s + dy * c) / radius;
    phi = Mod2Pi(static_cast<double>(to.heading) - from.heading);
}

} // namespace

AxlePose DriveArc(const AxlePose& from, float curvature, float distance) {
    AxlePose p = from;
    // The arc formulas divide by the curvature, so a nearly straight piece takes the plain line
    // and keeps its heading.
    if (std::fabs(curvature) < 1e-6f) {
        p.x += distance * std::sin(from.heading);
        p.z += distance * std::cos(from.heading);
        return p;
    }
    const float turned = curvature * distance;
    p.heading = from.heading + turned;
    // Integrates the sine and cosine of the heading over the distance. From heading 0 with
    // curvature 0.2, driving 7.85 m turns pi/2 and moves x and z by 5 m each. Reversing needs no
    // case of its own, as turned changes sign with the distance.
    p.x += (std::cos(from.heading) - std::cos(p.heading)) / curvature;
    p.z += (std::sin(p.heading) - std::sin(from.heading)) / curvature;
    return p;
}

float ReedsSheppPath::Length() const {
    float sum = 0.0f;
    for (int i = 0; i < count; ++i)
        sum += std::fabs(length[static_cast<size_t>(i)]);
    return sum;
}

ReedsShepp::ReedsShepp(float turningRadius) : radius_(turningRadius) {
    // Relative and Sample divide by the radius. The assert is gone under NDEBUG, so callers must
    // keep to this themselves.
    assert(turningRadius > 0.0f && "a turning radius must be positive");
}

void ReedsShepp::Candidates(const AxlePose& from, const AxlePose& to,
                            std::vector<ReedsSheppPath>& out) const {
    double x, y, phi;
    Relative(from, to, radius_, x, y, phi);
    EveryWord(x, y, phi, [&](const Word& w, double a, double b, double c, double d, double e) {
        const double lengths[5] = {a, b, c, d, e};
        ReedsSheppPath path;
        for (int i = 0; i < w.count; ++i) {
            // pieces of no length say nothing and would only add false direction changes
            if (std::fabs(lengths[i]) < 1e-7) continue;
            // The slot is path.count, not i, so the kept pieces stay packed when one is dropped.
            path.turn[static_cast<size_t>(path.count)] = w.turn[i];
            path.length[static_cast<size_t>(path.count)] = static_cast<float>(lengths[i] * radius_);
            ++path.count;
        }
        // Pushed even with count 0, which is what two equal poses give.
        out.push_back(path);
    });
}

float ReedsShepp::ShortestLength(const AxlePose& from, const AxlePose& to) const {
    double x, y, phi;
    Relative(from, to, radius_, x, y, phi);
    // Stays infinite if no word answers.
    double best = std::numeric_limits<double>::infinity();
    EveryWord(x, y, phi, [&](const Word&, double a, double b, double c, double d, double e) {
        best = std::min(best, std::fabs(a) + std::fabs(b) + std::fabs(c) + std::fabs(d) + std::fabs(e));
    });
    return static_cast<float>(best * radius_);
}

AxlePose ReedsShepp::Sample(const AxlePose& from, const ReedsSheppPath& path, float distance) const {
    AxlePose p = from;
    for (int i = 0; i < path.count && distance > 0.0f; ++i) {
        const float piece = path.length[static_cast<size_t>(i)];
        // Uses up the distance piece by piece: with pieces of 4 and -3 m, a distance of 6 drives 4
        // m forwards and 2 m back. A distance beyond the whole length stops at the path's end.
        const float driven = std::min(distance, std::fabs(piece));
        p = DriveArc(p, static_cast<float>(path.turn[static_cast<size_t>(i)]) / radius_,
                     piece < 0.0f ? -driven : driven);
        distance -= driven;
    }
    return p;
}

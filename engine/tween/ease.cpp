/*
 * Turns linear progress into eased progress through a table indexed by Ease. Each family is
 * written once, and the templates build its Out and InOut forms by mirroring and halving. The
 * shapes need not be exact at the ends, since Eased answers for 0 and 1 itself: Expo(0), for one,
 * is 2^-10.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <cstddef>
#include <iterator>
#include <numbers>

namespace Engine {
namespace {

using Shape = double (*)(double);

constexpr double Pi = std::numbers::pi;
constexpr double Overshoot = 1.70158;
constexpr double Period = 0.3;

// Each family is given by its `In` form.
double Linear(double t) { return t; }
double Sine(double t) { return 1 - std::cos(t * Pi / 2); }
double Quad(double t) { return t * t; }
double Cubic(double t) { return t * t * t; }
double Quart(double t) { return Quad(Quad(t)); }
double Quint(double t) { return Quart(t) * t; }
double Expo(double t) { return std::exp2(10 * t - 10); }
// Needs t up to 1, beyond which the root is NaN.
double Circ(double t) { return 1 - std::sqrt(1 - t * t); }

double Swing(double t, double period) { return Expo(t) * std::cos((t - 1) * 2 * Pi / period); }
double Elastic(double t) { return Swing(t, Period); }
double WideElastic(double t) { return Swing(t, Period * 1.5); }

double Recoil(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
double Back(double t) { return Recoil(t, Overshoot); }
// Recoil dips to about -0.1 with Overshoot and to about -0.2 with this larger one, which InOut
// halves to -0.1 again.
double WideBack(double t) { return Recoil(t, Overshoot * 1.525); }

// x runs back from the end: arcs of heights 1, 1/4, 1/16 and 1/64 take up 1 + 1 + 0.5 + 0.25 =
// 2.75.
double Bounce(double t) {
  const double x = (1 - t) * 2.75;
  if (x < 1) return 1 - Quad(x);
  if (x < 2) return 0.25 - Quad(x - 1.5);
  if (x < 2.5) return 0.0625 - Quad(x - 2.25);
  return 0.015625 - Quad(x - 2.625);
}

template <Shape In>
double Out(double t) {
  return 1 - In(1 - t);
}

template <Shape In>
double InOut(double t) {
  // With Quad, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2;
}

template <Shape Way>
double Flash(double t) {
  const double x = 3 * t;
  // At t = 1/3, 2/3 and 1 this is Way(1), Way(0) and Way(1), without a jump between.
  return Way(x < 1 ? x : std::abs(x - 2));
}

double One(double) { return 1; }

// clang-format off
constexpr Shape Shapes[] = {
    Out<Quad>, Linear,
    Sine,    Out<Sine>,    InOut<Sine>,
    Quad,    Out<Quad>,    InOut<Quad>,
    Cubic,   Out<Cubic>,   InOut<Cubic>,
    Quart,   Out<Quart>,   InOut<Quart>,
    Quint,   Out<Quint>,   InOut<Quint>,
    Expo,    Out<Expo>,    InOut<Expo>,
    Circ,    Out<Circ>,    InOut<Circ>,
    Elastic, Out<Elastic>, InOut<WideElastic>,
    Back,    Out<Back>,    InOut<WideBack>,
    Bounce,  Out<Bounce>,  InOut<Bounce>,
    Flash<Linear>, Flash<Quad>, Flash<Out<Quad>>, Flash<InOut<Quad>>,
    One, Out<Quad>,
};
// clang-format on
static_assert(std::size(Shapes) == static_cast<std::size_t>(Ease::Custom) + 1);

}  // namespace

double EasedWithin(Ease ease, double time) { return Shapes[static_cast<std::size_t>(ease)](time); }

}  // namespace Engine

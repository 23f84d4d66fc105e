// The shapes that a tween's progress can take.
#pragma once

namespace Engine {

// Scripts pass these as numbers, so the order is fixed.
// clang-format off
enum class Ease : unsigned {
  // The default ease.
  Unset,
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  // There, back and there again; each way is linear, or eased as a `Quad`.
  Flash, InFlash, OutFlash, InOutFlash,
  // At the end from the first moment.
  Zero,
  // The tween's curve, or the default ease without one.
  Custom,
};
// clang-format on

inline constexpr Ease DefaultEase = Ease::OutQuad;

// `time` lies between 0 and 1.
double EasedWithin(Ease ease, double time);

// Exactly 0 up to `time` 0 and exactly 1 from `time` 1; it may overshoot in between.
inline double Eased(Ease ease, double time) {
  if (!(time > 0)) return 0;
  if (time >= 1) return 1;
  // Most tweens have this one, and are spared two calls a frame.
  return ease == Ease::OutQuad ? time * (2 - time) : EasedWithin(ease, time);
}

}  // namespace Engine

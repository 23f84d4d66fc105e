// The part of the screen that is clear of notches and rounded corners, and the two components that
// fit a rect to it. The device only says whether it has such bands: their heights are always those
// of one reference screen, scaled. Nothing here follows a later change of the screen.
#pragma once

#include "engine/core/math.h"
#include "engine/scene/behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Anchors its rect to the safe area as it wakes.
class SafeAreaAdaptiver final : public Behaviour {
 public:
  static constexpr float AspectRatioThreshold = 2.05f;
  static constexpr Vector2 ConstResolution{1125, 2436};
  static constexpr Rect ConstSafeArea{0, 72, 1125, 2262};

  // Once, at the launch, before any view exists.
  static void Initialize();
  static Rect GetSafeArea();
  static bool SupportsPlatformSafeArea();
  static bool IsIPhoneXLikeDevice();

  // `area` is in screen pixels.
  void ApplySafeArea(Rect area);

  static inline bool HasDangerArea = false;
  // In screen pixels, and in canvas units.
  static inline Rect SafeArea;
  static inline Rect ReferenceSafeArea;

 private:
  void OnWake() override;

  static inline Vector2 s_resolution{};
};

// As it wakes, takes a rect that lies inside the safe area back out over the unsafe bands, or to
// the middle of the screen.
class AntiSafeAreaAdaptiver final : public Behaviour {
 public:
  enum class AdaptiverType { FullScreen, Bottom, Top, Center };

 private:
  friend void DeclareScreenAdaptivers(Module& module);

  void OnWake() override;

  AdaptiverType _adaptiverType = AdaptiverType::FullScreen;
};

}  // namespace DODuzuvozav

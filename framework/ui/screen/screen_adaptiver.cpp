/*
 * Fits views to the screen as they wake: one component picks the side that the canvas scaler
 * matches, the other enlarges its object to cover the canvas.
 */
#include "framework/ui/screen/screen_adaptiver.h"

#include "engine/ui/canvas/canvas.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav {

Vector2 ScreenAdaptiver::GetCanvasSize() { return Utility::GetCanvasSize(); }

void ScreenAdaptiver::Adaptive() {
  const Vector2 screen = Utility::GetResolution();
  // A design of 1000 by 2000 on a screen of 1500 by 2000 matches the height, leaving room at the
  // sides.
  const bool isWider = screen.y / screen.x < designResolution.y / designResolution.x;
  GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(isWider ? 1 : 0);
}

void ScreenAdaptiver::OnWake() {
  designResolution = Utility::GetReferenceResolution();
  Adaptive();
}

void FullScreenAdaptiver::Adaptive() {
  // Written as a negation so that NaN is refused too, before the division.
  if (!(_targetSize.x > 0 && _targetSize.y > 0)) {
    Raise(ErrorKind::Argument, "the FullScreenAdaptiver of '{}' needs a positive target size",
          Name());
  }
  const Vector2 needed = Utility::GetCanvasSize() / _targetSize;
  if (needed.x <= 1 && needed.y <= 1) return;

  Vector3 factors(1);
  if (_scaleType == ScaleType::OnlyX) {
    factors.x = _scale = needed.x;
  } else if (_scaleType == ScaleType::OnlyY) {
    factors.y = _scale = needed.y;
  } else {
    // The larger factor covers both sides: 1.2 and 1.5 give 1.5.
    _scale = std::max(needed.x, needed.y);
    factors = Vector3(_scale);
  }
  GetTransform().SetLocalScale(GetTransform().LocalScale() * factors);
}

}  // namespace DODuzuvozav

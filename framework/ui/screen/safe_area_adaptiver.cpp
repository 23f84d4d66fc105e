/*
 * Works out the safe area once, in Initialize, and keeps it in static fields that both components
 * read as they wake. One component anchors its rect to that area in screen pixels, the other
 * undoes the inset in canvas units. The y axis runs upwards, so the area's y is the height of the
 * bottom band.
 */
#include "framework/ui/screen/safe_area_adaptiver.h"

#include "engine/core/text.h"
#include "framework/kernel/device/native_utility.h"
#include "framework/kernel/extensions/ui_rect_extensions.h"
#include "framework/kernel/game_settings/adaptiver_settings.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/script_host/utility/utility.h"
#include "framework/ui/utility/ui_utility.h"

namespace DODuzuvozav {

namespace {

constinit ClassLogger s_logger("SafeAreaAdaptiver");

constexpr int LastAndroidWithoutSafeArea = 27;

float SquaredLength(Vector2 v) { return v.x * v.x + v.y * v.y; }

}  // namespace

void SafeAreaAdaptiver::Initialize() {
  // Comes first, since the checks and GetSafeArea below read it. HasDangerArea must likewise be
  // set before GetSafeArea is called.
  s_resolution = Utility::GetResolution();
  const bool supported = SupportsPlatformSafeArea();
  const Rect reported = Device::Profile().SafeArea();
  HasDangerArea = supported
                      ? SquaredLength(s_resolution - reported.Size()) > 1
                      : IsIPhoneXLikeDevice() || AdaptiverSettings::SimulateSafeAreaInEditor();
  SafeArea = GetSafeArea();

  // Canvas units per pixel, taken from the heights and used for both axes.
  const float f = Utility::GetCanvasSize().y / s_resolution.y;
  ReferenceSafeArea = {SafeArea.x * f, SafeArea.y * f, SafeArea.width * f, SafeArea.height * f};
  s_logger->Info(
      "HasDangerArea:{}, SupportsPlatformSafeArea:{}, Resolution:Vector2({}, {}), "
      "PlatformSafeArea:Rect({}, {}, {}, {})",
      HasDangerArea, supported, s_resolution.x, s_resolution.y, reported.x, reported.y,
      reported.width, reported.height);
}

Rect SafeAreaAdaptiver::GetSafeArea() {
  if (!HasDangerArea) return {0, 0, s_resolution.x, s_resolution.y};
  // At a height of 1218, k is 0.5: the bottom band is 36, the area 1131 high, and 51 remain at the
  // top.
  const float k = s_resolution.y / ConstResolution.y;
  return {0, k * ConstSafeArea.y, s_resolution.x, k * ConstSafeArea.height};
}

bool SafeAreaAdaptiver::SupportsPlatformSafeArea() {
  if (Device::Platform() != RuntimePlatform::Android)
    return Device::Platform() == RuntimePlatform::iOS;
  // An empty optional compares less than any number, so a version that cannot be parsed counts as
  // unsupported.
  return ParseNumber<int>(Trim(NativeUtility::GetSystemVersion())) > LastAndroidWithoutSafeArea;
}

bool SafeAreaAdaptiver::IsIPhoneXLikeDevice() {
  // 2436 / 1125 is about 2.17 and passes; 1920 / 1080 is about 1.78 and does not.
  return Device::Platform() == RuntimePlatform::Android &&
         s_resolution.y / s_resolution.x > AspectRatioThreshold;
}

void SafeAreaAdaptiver::ApplySafeArea(Rect area) {
  UIRect& rect = *GetComponent<UIRect>();
  // Anchors are fractions of the parent, hence the division by the resolution.
  rect.SetAnchorMin(area.Min() / s_resolution);
  rect.SetAnchorMax(area.Max() / s_resolution);
}

void SafeAreaAdaptiver::OnWake() {
  if (SquaredLength(SafeArea.Size() - s_resolution) >= 1e-10f) ApplySafeArea(SafeArea);
}

void AntiSafeAreaAdaptiver::OnWake() {
  using enum AdaptiverType;
  using namespace UIRectExtensions;
  if (!SafeAreaAdaptiver::HasDangerArea) return;
  UIRect& rect = *GetComponent<UIRect>();
  const Rect safe = SafeAreaAdaptiver::ReferenceSafeArea;

  if (_adaptiverType == FullScreen || _adaptiverType == Bottom) {
    SetOffsetMinY(rect, GetOffsetMinY(rect) - safe.y);
  }
  if (_adaptiverType == FullScreen || _adaptiverType == Top) {
    SetOffsetMaxY(rect, GetOffsetMaxY(rect) + Utility::GetCanvasSize().y - safe.Max().y);
  }
  if (_adaptiverType == Center) {
    // The middle of the safe area lies off the screen's middle by half the difference of the
    // bands. With 102 above and 72 below, the rect moves up by 15.
    const float topBand = Utility::GetScreenAdaptiverCanvasSize().y - safe.Max().y;
    SetAnchoredPosY(&rect, rect.AnchoredPosition().y + (topBand - safe.y) / 2);
  }
}

}  // namespace DODuzuvozav

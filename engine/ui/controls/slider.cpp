/*
 * Turns a pointer's place along a track into a value, and shows it by moving anchors. A press and
 * a drag both go through OnDrag to SetValue, which limits the number, and Show draws the result.
 * While the slider is off Show is skipped, and OnEnable catches up.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"

namespace Engine {
namespace {

void Span(UIRect& rect, int axis, float from, float to) {
  Vector2 min(0);
  Vector2 max(1);
  min[axis] = from;
  max[axis] = to;
  rect.SetAnchorMin(min);
  rect.SetAnchorMax(max);
}

}  // namespace

void Slider::SetValue(float value) {
  const float before = _value;
  SetValueWithoutNotify(value);
  if (_value != before) onValueChanged->Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  // Limited after rounding, so with whole numbers and a greatest value of 2.5, 2.6 becomes 3 and
  // then 2.5. NaN becomes the least value, as fmax drops it.
  _value = std::fmin(std::fmax(_wholeNumbers ? std::round(value) : value, _minValue), _maxValue);
  if (IsActiveAndEnabled()) Show();
}

void Slider::OnPointerDown(PointerEvent& event) {
  Selectable::OnPointerDown(event);
  OnDrag(event);
}

void Slider::OnDrag(PointerEvent& event) {
  if (!Accepts(event)) return;
  const UIRect* moved = (handleRect ? handleRect : fillRect).Get();
  const UIRect& track = moved && moved->ParentRect() ? *moved->ParentRect() : GetUIRect();
  const Vector2 point = ScreenPointToLocal(track, event.position, event.pressCamera);
  // On a track from -100 to 100, a point at -50 gives 50 / 200 = 0.25, which the next line turns
  // into 0.75 when reversed.
  const float fraction = Clamp01(((point - track.GetRect().Min()) / track.Size())[Axis()]);
  SetNormalizedValue(IsReversed() ? 1 - fraction : fraction);
}

bool Slider::IsReversed() const {
  return _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
}

void Slider::Show() {
  const float place = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
  if (handleRect) Span(*handleRect, Axis(), place, place);
  if (!fillRect) return;
  const auto image = fillRect->GetComponent<Image>();
  if (image && image->Type() == ImageType::Filled) return image->SetFillAmount(NormalizedValue());
  IsReversed() ? Span(*fillRect, Axis(), place, 1) : Span(*fillRect, Axis(), 0, place);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  Show();
}

void Slider::OnDispose() {
  Selectable::OnDispose();
  onValueChanged->Clear();
}

}  // namespace Engine

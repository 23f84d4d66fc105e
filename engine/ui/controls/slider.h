// A control that picks a number by the place of a pointer along it.
#pragma once

#include "engine/ui/controls/selectable.h"

namespace Engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider final : public Selectable,
                     public IInitializePotentialDragHandler,
                     public IDragHandler {
 public:
  float Value() const { return _value; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // From 0 at the least value to 1 at the greatest.
  float NormalizedValue() const { return Clamp01((_value - _minValue) / (_maxValue - _minValue)); }
  void SetNormalizedValue(float fraction) { SetValue(Lerp(_minValue, _maxValue, fraction)); }

  float MinValue() const { return _minValue; }
  void SetMinValue(float value) { ChangeRule(_minValue, value); }
  float MaxValue() const { return _maxValue; }
  void SetMaxValue(float value) { ChangeRule(_maxValue, value); }
  bool WholeNumbers() const { return _wholeNumbers; }
  void SetWholeNumbers(bool on) { ChangeRule(_wholeNumbers, on); }
  SliderDirection Direction() const { return _direction; }
  void SetDirection(SliderDirection direction) { ChangeRule(_direction, direction); }

  void OnPointerDown(PointerEvent& event) override;
  void OnInitializePotentialDrag(PointerEvent& event) override { event.useDragThreshold = false; }
  void OnDrag(PointerEvent& event) override;

  // Both move within their parents, by their anchors. A filled image is filled instead.
  Ref<UIRect> fillRect;
  Ref<UIRect> handleRect;
  const Ref<UIEvent<float>> onValueChanged = Make<UIEvent<float>>();

 private:
  template <class T>
  void ChangeRule(T& field, T value) {
    if (Assign(field, value)) SetValue(_value);
  }
  int Axis() const { return _direction <= SliderDirection::RightToLeft ? AxisX : AxisY; }
  bool IsReversed() const;
  void Show();

  void OnEnable() override;
  void OnDispose() override;

  float _value = 0;
  float _minValue = 0;
  float _maxValue = 1;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
};

}  // namespace Engine

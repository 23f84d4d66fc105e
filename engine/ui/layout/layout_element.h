// The components by which an element takes part in the layout.
#pragma once

#include "engine/ui/canvas/ui_behaviour.h"
#include "engine/ui/layout/layout.h"

namespace Engine {

// A behaviour whose settings, and whose being enabled, concern the layout.
class LayoutBehaviour : public UIBehaviour {
 protected:
  LayoutBehaviour() = default;

  template <class T>
  void Change(T& field, T value) {
    if (Assign(field, value) && IsActiveAndEnabled()) Layout::MarkDirty(GetUIRect());
  }

  void OnEnable() override { Layout::MarkDirty(GetUIRect()); }
  void OnDisable() override { Layout::MarkDirty(GetUIRect()); }
};

// Says what its object asks of a layout. A negative value says nothing.
class LayoutElement final : public LayoutBehaviour {
 public:
  LayoutSize Asked(int axis) const { return _asked[axis]; }

  float MinWidth() const { return _asked[AxisX].min; }
  void SetMinWidth(float width) { Change(_asked[AxisX].min, width); }
  float MinHeight() const { return _asked[AxisY].min; }
  void SetMinHeight(float height) { Change(_asked[AxisY].min, height); }

  float PreferredWidth() const { return _asked[AxisX].preferred; }
  void SetPreferredWidth(float width) { Change(_asked[AxisX].preferred, width); }
  float PreferredHeight() const { return _asked[AxisY].preferred; }
  void SetPreferredHeight(float height) { Change(_asked[AxisY].preferred, height); }

  float FlexibleWidth() const { return _asked[AxisX].flexible; }
  void SetFlexibleWidth(float weight) { Change(_asked[AxisX].flexible, weight); }
  float FlexibleHeight() const { return _asked[AxisY].flexible; }
  void SetFlexibleHeight(float weight) { Change(_asked[AxisY].flexible, weight); }

  // The group above passes over this object.
  bool IgnoreLayout() const { return _ignoreLayout; }
  void SetIgnoreLayout(bool ignore) { Change(_ignoreLayout, ignore); }

 private:
  void OnEnable() override {
    GetUIRect().parts.layoutElement = this;
    LayoutBehaviour::OnEnable();
  }

  LayoutSize _asked[2] = {{-1, -1, -1}, {-1, -1, -1}};
  bool _ignoreLayout = false;
};

// Gives its object the size that it prefers.
class SizeFitter final : public LayoutBehaviour {
 public:
  bool Fits(int axis) const { return _fits[axis]; }

  bool Horizontal() const { return _fits[AxisX]; }
  void SetHorizontal(bool fits) { Change(_fits[AxisX], fits); }
  bool Vertical() const { return _fits[AxisY]; }
  void SetVertical(bool fits) { Change(_fits[AxisY], fits); }

 private:
  void OnEnable() override {
    GetUIRect().parts.sizeFitter = this;
    LayoutBehaviour::OnEnable();
  }

  bool _fits[2] = {false, false};
};

}  // namespace Engine

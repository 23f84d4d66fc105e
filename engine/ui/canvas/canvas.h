// Canvases: the roots of what is drawn and hit, and the components that go with them.
#pragma once

#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/canvas/ui_behaviour.h"

namespace Engine {

// A root canvas covers the screen. One inside another is part of it unless it overrides the
// sorting. Disabling a canvas hides all that is below it.
class Canvas final : public UIBehaviour {
 public:
  // The outermost canvas at or above `node`; null when there is none.
  static Canvas* RootOf(Transform& node);
  // The enabled canvases that are sorted by themselves, from back to front.
  static const std::vector<Canvas*>& Sorted();
  // Does now what the end of each frame does: fits the canvases, lays out and builds meshes.
  static void UpdateAll();

  bool IsRoot() const { return _isRoot; }
  bool SortsItself() const { return _isRoot || _overrideSorting; }
  // Whether pointers can hit a canvas that sorts itself. See `UIRaycaster`.
  bool TakesRaycasts() const;

  bool OverrideSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool on) { ChangeSorting(_overrideSorting, on); }
  // A higher layer is in front; within a layer, a higher order.
  int SortingLayer() const { return _sortingLayer; }
  void SetSortingLayer(int layer) { ChangeSorting(_sortingLayer, layer); }
  int SortingOrder() const { return _sortingOrder; }
  void SetSortingOrder(int order) { ChangeSorting(_sortingOrder, order); }

  // Screen pixels to a canvas unit, as the root has it.
  float ScaleFactor() const;

  // Brings a root in line with the screen, its scaler and its camera.
  void Fit();

  // A root with a camera lies in that camera's view. Without one, world units are screen pixels.
  Ref<Camera> worldCamera;

 private:
  template <class T>
  void ChangeSorting(T& field, T value) {
    if (Assign(field, value)) Resort();
  }
  static void Resort();
  void FindPlace();

  void OnAttach() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDispose() override;
  void OnParentChanged() override;

  bool _isRoot = false;
  bool _overrideSorting = false;
  int _sortingLayer = 0;
  int _sortingOrder = 0;
  float _scaleFactor = 1;
};

// Scales the root canvas beside it so that the screen measures about `referenceResolution`.
class CanvasScaler final : public UIBehaviour {
 public:
  Vector2 ReferenceResolution() const { return _referenceResolution; }
  void SetReferenceResolution(Vector2 size);
  // 0 matches the width exactly, 1 the height.
  float MatchWidthOrHeight() const { return _match; }
  void SetMatchWidthOrHeight(float match);

  float ScaleFactor() const;

 private:
  void Apply();
  void OnEnable() override { Apply(); }
  void OnDisable() override { Apply(); }

  Vector2 _referenceResolution{1080, 1920};
  float _match = 0;
};

// Lets pointers hit an inner canvas that overrides the sorting. A root needs none, but a disabled
// one shuts it off.
class UIRaycaster final : public UIBehaviour {};

// The point of `rect`'s own space under a screen point. `camera` is its root canvas's, or none.
Vector2 ScreenPointToLocal(const UIRect& rect, Vector2 screenPoint, const Ref<Camera>& camera);

}  // namespace Engine

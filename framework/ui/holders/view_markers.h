// Components that only mark a place in a view template.
#pragma once

#include <string>

#include "engine/ui/canvas/canvas.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// The root of one layer of views.
class ViewLayer final : public Behaviour {
 public:
  // Both are taken as it wakes: the name of its object, and the sorting layer of its canvas.
  const std::string& LayerName() const { return _layerName; }
  float SortingLayer() const { return _sortingLayer; }

  Ref<Canvas> layerCanvas;
  Ref<Camera> layerCamera;
  Ref<Transform> layerContainer;

 private:
  void OnWake() override {
    _layerName = Name();
    if (layerCanvas) _sortingLayer = static_cast<float>(layerCanvas->SortingLayer());
  }

  std::string _layerName;
  float _sortingLayer = 0;
};

// Where a tool shows another template. It does nothing in a game.
class TemplatePlaceHolder final : public Behaviour {
 public:
  Ref<SceneObject> Template;
  std::string Tag;
};

}  // namespace DODuzuvozav

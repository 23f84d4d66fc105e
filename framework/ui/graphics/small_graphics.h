// Small components that view templates place beside their graphics.
#pragma once

#include "engine/ui/graphics/graphic.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Draws nothing, but catches the pointers over its rect.
class EmptyForRaycast final : public Graphic {
 private:
  void PopulateMesh(Mesh&) override {}
};

// As it starts, gives the image beside it its sprite's size, and goes away.
class SetNativeSize final : public Behaviour {
 private:
  void OnStart() override;
};

// As it wakes, sets the render queue of the materials of the renderer beside it.
class RenderQueue final : public Behaviour {
 public:
  enum class MaterialType { Shared, Instance };

 private:
  friend void DeclareSmallGraphics(Module& module);

  void OnWake() override;

  int _renderQueue = -1;
  MaterialType _targetMaterial = MaterialType::Shared;
};

}  // namespace DODuzuvozav

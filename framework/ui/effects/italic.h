// A mesh effect that slants each glyph of a text.
#pragma once

#include "engine/ui/graphics/mesh_effects.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class Italic final : public MeshEffect {
 public:
  // How far a glyph's upper corners move to the right.
  float Slope() const { return _slope; }
  void SetSlope(float slope) { ChangeLook(_slope, slope); }

  void ModifyMesh(Mesh& mesh) override;

 private:
  float _slope = 0;
};

}  // namespace DODuzuvozav

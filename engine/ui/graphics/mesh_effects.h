// Effects rework the mesh of the graphic beside them, in the order of their components.
#pragma once

#include <span>

#include "engine/render/mesh.h"
#include "engine/ui/canvas/ui_behaviour.h"

namespace Engine {

class MeshEffect : public UIBehaviour {
 public:
  virtual void ModifyMesh(Mesh& mesh) = 0;

 protected:
  void SetVerticesDirty();

  template <class T>
  void ChangeLook(T& field, T value) {
    if (Assign(field, value)) SetVerticesDirty();
  }

  void OnEnable() override { SetVerticesDirty(); }
  void OnDisable() override { SetVerticesDirty(); }
  void OnAnimatedProperties() override { SetVerticesDirty(); }
};

// A copy in one colour behind the graphic, which fades with it.
class Shadow : public MeshEffect {
 public:
  Color EffectColor() const { return _effectColor; }
  void SetEffectColor(Color color) { ChangeLook(_effectColor, color); }
  Vector2 EffectDistance() const { return _effectDistance; }
  void SetEffectDistance(Vector2 distance) { ChangeLook(_effectDistance, distance); }

  void ModifyMesh(Mesh& mesh) override;

 protected:
  // One copy for each factor of the distance.
  void AddCopies(Mesh& mesh, std::span<const Vector2> directions) const;

 private:
  Color _effectColor{0, 0, 0, 0.5f};
  Vector2 _effectDistance{1, -1};
};

// A shadow towards each of the four corners.
class Outline final : public Shadow {
 public:
  void ModifyMesh(Mesh& mesh) override;
};

// `Local` spans each quad, and so each glyph; `Global` the whole mesh.
enum class GradientMode { Global, Local };

enum class GradientDirection { Vertical, Horizontal };

// Multiplies by a colour that runs from the first, at the top or on the left, to the second.
class ColorGradient final : public MeshEffect {
 public:
  GradientMode Mode() const { return _mode; }
  void SetMode(GradientMode mode) { ChangeLook(_mode, mode); }
  GradientDirection Direction() const { return _direction; }
  void SetDirection(GradientDirection direction) { ChangeLook(_direction, direction); }
  Color FirstColor() const { return _firstColor; }
  void SetFirstColor(Color color) { ChangeLook(_firstColor, color); }
  Color SecondColor() const { return _secondColor; }
  void SetSecondColor(Color color) { ChangeLook(_secondColor, color); }

  void ModifyMesh(Mesh& mesh) override;

 private:
  void Shade(std::span<Vertex> vertices) const;

  GradientMode _mode = GradientMode::Global;
  GradientDirection _direction = GradientDirection::Vertical;
  Color _firstColor = Color::White();
  Color _secondColor;
};

}  // namespace Engine

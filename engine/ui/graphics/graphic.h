// Something that a canvas draws and a pointer can hit. An object shows one graphic: the one that
// was enabled last. Its mesh is built again at the end of a frame in which it was marked.
#pragma once

#include <optional>

#include "engine/assets/texture.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/ui/canvas/ui_behaviour.h"

namespace Engine {

class Graphic : public UIBehaviour {
 public:
  Color GetColor() const { return _color; }
  void SetColor(Color color) { ChangeLook(_color, color); }

  // None stands for the default shader.
  const Ref<Material>& GetMaterial() const { return _material; }
  void SetMaterial(Ref<Material> material);

  // A second colour, by which a control shows its state. Changing it builds no mesh.
  Color Tint() const { return _tint; }
  void SetTint(Color tint);

  void SetVerticesDirty();
  void SetLayoutDirty();

  // In its own space, as last built.
  const Mesh& GetMesh() const { return _mesh; }
  // Null to draw plain colour.
  virtual Texture* MainTexture() const { return nullptr; }
  virtual bool SnapsToPixels() const { return false; }
  // None when it is content with any size.
  virtual std::optional<float> PreferredSize(int /*axis*/) const { return std::nullopt; }

  // Whether its rectangle lies under the point. `camera` is its root canvas's, or none.
  bool Covers(Vector2 screenPoint, const Ref<Camera>& camera) const;

  static void RebuildPending();
  // How many meshes have been built so far.
  static std::size_t RebuildCount();

  bool raycastTarget = true;

 protected:
  Graphic() = default;

  // Fills the empty mesh; the effects beside the graphic then rework it. This one fills the rect.
  virtual void PopulateMesh(Mesh& mesh);

  template <class T>
  void ChangeLook(T& field, T value) {
    if (Assign(field, std::move(value))) SetVerticesDirty();
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnRectSizeChanged() override { SetVerticesDirty(); }
  void OnAnimatedProperties() override { SetVerticesDirty(); }

 private:
  void Rebuild();

  Color _color = Color::White();
  Color _tint = Color::White();
  Ref<Material> _material;
  Mesh _mesh;
  bool _awaitsMesh = false;
};

}  // namespace Engine

/*
 * Keeps the graphics whose mesh is out of date in one list and builds them together when
 * RebuildPending is called. SetVerticesDirty queues a graphic; Rebuild then fills its mesh and
 * passes it through the mesh effects beside it. Material and tint leave the mesh alone and only
 * mark the screen as changed.
 */
#include "engine/ui/graphics/graphic.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/mesh_effects.h"
#include "engine/ui/layout/layout.h"

namespace Engine {
namespace {

[[clang::no_destroy]] std::vector<Ref<Graphic>> s_pending;
[[clang::no_destroy]] std::vector<Ref<Graphic>> s_round;
std::size_t s_rebuildCount = 0;

}  // namespace

void Graphic::SetMaterial(Ref<Material> material) {
  if (Assign(_material, std::move(material))) Screen::MarkChanged();
}

void Graphic::SetTint(Color tint) {
  if (Assign(_tint, tint)) Screen::MarkChanged();
}

void Graphic::SetVerticesDirty() {
  // The flag is set only when the graphic is queued as well. Set on an inactive one, it would
  // block every later request; OnEnable queues it instead.
  if (IsActiveAndEnabled() && !std::exchange(_awaitsMesh, true)) s_pending.emplace_back(this);
}

void Graphic::SetLayoutDirty() {
  if (IsActiveAndEnabled()) Layout::MarkDirty(GetUIRect());
}

bool Graphic::Covers(Vector2 screenPoint, const Ref<Camera>& camera) const {
  const UIRect& rect = GetUIRect();
  const glm::mat4& matrix = rect.LocalToWorld();
  // A rectangle scaled to nothing on an axis has a zero cross product, and the point is then not
  // mapped back.
  const bool hasArea = Cross(Vector2(matrix[0]), Vector2(matrix[1])) != 0;
  return hasArea && rect.GetRect().Contains(ScreenPointToLocal(rect, screenPoint, camera));
}

void Graphic::RebuildPending() {
  // A round that is not empty means that a rebuild has called back in here. Graphics marked
  // meanwhile join s_pending and wait for the next call.
  if (!s_round.empty()) return;
  s_round.swap(s_pending);
  for (const Ref<Graphic>& graphic : s_round) {
    if (graphic) RunReported([&] { graphic->Rebuild(); });
  }
  s_round.clear();
}

std::size_t Graphic::RebuildCount() { return s_rebuildCount; }

void Graphic::PopulateMesh(Mesh& mesh) {
  mesh.AddRect(GetUIRect().GetRect(), Color32::From(_color), {0, 1, 1, -1});
}

void Graphic::OnEnable() {
  GetUIRect().parts.graphic = this;
  SetVerticesDirty();
  SetLayoutDirty();
}

void Graphic::OnDisable() {
  Layout::MarkDirty(GetUIRect());
  Screen::MarkChanged();
}

void Graphic::Rebuild() {
  // Cleared before the mesh is filled, so that a change made meanwhile queues the graphic again.
  _awaitsMesh = false;
  if (!IsActiveAndEnabled()) return;
  ++s_rebuildCount;
  Screen::MarkChanged();
  _mesh.Clear();
  PopulateMesh(_mesh);
  const auto& components = GetSceneObject().Components();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (MeshEffect* effect = IfRunning(components[i].As<MeshEffect>())) effect->ModifyMesh(_mesh);
  }
}

}  // namespace Engine

/*
 * Walks the tree of each canvas that sorts itself, parents before children, and hands the running
 * graphics it reaches to a visitor together with what they inherit. Drawing and hit testing share
 * this walk, so both follow the same clips and the same hidden branches. Canvases come from back
 * to front, which is the order of drawing; hit testing turns its finds round.
 */
#include "engine/ui/canvas/canvas_walk.h"

#include <algorithm>

#include "engine/render/screen.h"
#include "engine/ui/canvas/canvas_group.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {
namespace {

// What a graphic inherits from the objects above it.
struct Surroundings {
  const Canvas* root = nullptr;
  // Stays the identity for a root without a camera, whose world units are pixels already.
  glm::mat4 worldToScreen{1};
  Rect clip = Screen::Area();
  float alpha = 1;
  bool takesRaycasts = true;

  void Join(const Ref<CanvasGroup>& candidate) {
    const CanvasGroup* group = IfRunning(candidate);
    if (!group) return;
    // Nested groups multiply: 0.5 inside 0.5 gives 0.25. For raycasts, a single refusal holds for
    // all below.
    alpha *= group->Alpha();
    takesRaycasts &= group->blocksRaycasts;
  }

  void ClipTo(const UIRect& rect) {
    // Starting from the opposite corners keeps the result from turning negative. With a clip from
    // 0 to 100 and a rectangle from 150 to 200, both edges come out at 100, a width of 0.
    Vector2 min = clip.Max();
    Vector2 max = clip.Min();
    for (const Vector3& corner : rect.WorldCorners()) {
      const Vector2 point(worldToScreen * Vector4(corner, 1));
      min = glm::min(min, point);
      max = glm::max(max, point);
    }
    clip = Rect::FromCorners(glm::max(min, clip.Min()), glm::min(max, clip.Max()));
  }
};

template <class Visit>
void WalkTree(Transform& node, const Canvas& top, const Surroundings& outer, const Visit& visit) {
  if (!node.GetSceneObject().IsActiveInHierarchy()) return;
  // A copy, so that what one branch adds doesn't reach its siblings.
  Surroundings inner = outer;
  if (const UIRect* rect = UIRect::From(&node)) {
    const Canvas* canvas = rect->parts.canvas.Get();
    // A disabled canvas hides its branch, and one that sorts itself gets its own walk, so entering
    // it here would visit it twice. `top` is exempt, being the one walked now.
    if (canvas && canvas != &top && (!canvas->IsEnabled() || canvas->SortsItself())) return;
    inner.Join(rect->parts.group);
    if (IfRunning(rect->parts.clip)) inner.ClipTo(*rect);
    // An empty clip ends the whole branch, since clips only shrink on the way down.
    if (!(inner.clip.width > 0 && inner.clip.height > 0)) return;
    if (Graphic* graphic = IfRunning(rect->parts.graphic)) visit(*graphic, inner);
  }
  for (const Ref<Transform>& child : node.Children()) WalkTree(*child, top, inner, visit);
}

template <class Visit>
void WalkCanvas(const Canvas& canvas, Surroundings surroundings, const Visit& visit) {
  // Begins at the parent because `WalkTree` joins the canvas's own group; joining it here too
  // would apply its alpha twice. Clips above are left out on purpose of the sorting rule, but
  // groups and disabled canvases above still count.
  for (Transform* above = canvas.GetTransform().Parent(); above; above = above->Parent()) {
    const UIRect* rect = UIRect::From(above);
    if (!rect) continue;
    if (rect->parts.canvas && !rect->parts.canvas->IsEnabled()) return;
    surroundings.Join(rect->parts.group);
  }
  surroundings.root = Canvas::RootOf(canvas.GetTransform());
  if (!surroundings.root) return;
  if (const auto& camera = surroundings.root->worldCamera) {
    surroundings.worldToScreen = camera->WorldToScreen();
  }
  WalkTree(canvas.GetTransform(), canvas, surroundings, visit);
}

}  // namespace

void DrawCanvases(DrawList& list) {
  list.Clear();
  for (const Canvas* canvas : Canvas::Sorted()) {
    // An inner canvas gets the factor of its root.
    const float scaleFactor = canvas->ScaleFactor();
    WalkCanvas(*canvas, {}, [&](const Graphic& graphic, const Surroundings& around) {
      list.Add(graphic.GetMesh(),
               {.toScreen = around.worldToScreen * graphic.GetTransform().LocalToWorld(),
                .texture = graphic.MainTexture(),
                .material = graphic.GetMaterial().Get(),
                .tint = graphic.Tint() * Color{1, 1, 1, around.alpha},
                .clip = around.clip,
                .scaleFactor = scaleFactor,
                .snapsToPixels = graphic.SnapsToPixels()});
    });
  }
}

void FindGraphicsAt(Vector2 screenPoint, std::vector<Ref<Graphic>>& found) {
  found.clear();
  for (const Canvas* canvas : Canvas::Sorted()) {
    // Only the canvas's own graphics are skipped; inner canvases that sort themselves are asked
    // separately.
    if (!canvas->TakesRaycasts()) continue;
    WalkCanvas(*canvas, {}, [&](Graphic& graphic, const Surroundings& around) {
      // The plain tests come first, so `Covers` runs only for graphics that pass them.
      if (around.takesRaycasts && graphic.raycastTarget && around.clip.Contains(screenPoint) &&
          graphic.Covers(screenPoint, around.root->worldCamera)) {
        found.emplace_back(&graphic);
      }
    });
  }
  // The frontmost graphic comes first from here on.
  std::ranges::reverse(found);
}

}  // namespace Engine

// Any bytes as the markup of a live rich text: it is built, laid out, placed and clicked, and all
// of its geometry stays finite.
#include <cmath>
#include <cstdlib>

#include "engine/assets/sprite.h"
#include "engine/async/frame_loop.h"
#include "engine/core/console.h"
#include "engine/scene/view_template.h"
#include "framework/ui/rich_text/rich_text.h"
#include "player/modules.h"

using namespace DODuzuvozav;

namespace {

// The resolver answers key "s" with an 8x8 sprite and the other key with a small Text view, so
// markup can name both a picture and an object.
Ref<RichText> MakeRichText() {
  Player::LoadModules();
  Console::SetEnabled(false);
  const auto build = [](std::string_view yaml, const AssetResolver& assets) {
    return BuildViewTemplate(DataNode::ParseYaml(yaml, "fuzz"), "fuzz", assets);
  };
  const auto view = build(
      "components: [RichText: {}, AssetHolder: {_keys: [s, t], _objects: [!asset s, !asset t]}]",
      [&](std::string_view key, const TypeInfo&) -> Ref<Object> {
        if (key == "s") return Sprite::Create(*Make<Texture>(8, 8));
        return build("components: [Text: {}]", {});
      });
  return SceneObject::Instantiate(*view)->GetComponent<RichText>();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Building the view costs far more than one input, so a single text serves every run, and
  // no_destroy keeps its destructor from running at exit. State left by one input therefore
  // carries into the next.
  [[clang::no_destroy]] static const Ref<RichText> s_text = MakeRichText();
  s_text->SetText(std::string(reinterpret_cast<const char*>(data), size));
  FrameLoop::Step(0.02);
  FrameLoop::Step(0.02);
  s_text->OnPointerClick(*Make<PointerEvent>());

  for (const Ref<Graphic>& graphic : s_text->GetSceneObject().GetComponentsInChildren<Graphic>()) {
    for (const Vertex& vertex : graphic->GetMesh().vertices) {
      const Vector3 point = graphic->GetTransform().TransformPoint(vertex.position);
      // One test covers both coordinates, because an infinity or NaN in either makes the sum
      // non-finite; opposite infinities add up to NaN.
      if (!std::isfinite(point.x + point.y)) std::abort();
    }
  }
  if (AnyUncaughtError()) std::abort();
  return 0;
}

// The tags of rich text's markup, and reading them:
//
//   <image id=… asset=… scale=… margin=… />     <text id=… asset=… size=… >words</text>
//   <prefab id=… asset=… scale=… margin=… />    <link id=… content=… >words</link>
//
// An attribute's value runs up to white space, which must also follow the last one. The markup may
// be whatever another player typed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/scene/scene_object.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

enum class RichTextType { Image = 1, Prefab = 2, Text = 3, HyperLink = 4 };

struct RichTextNode {
  // ---- From the markup ----
  RichTextType type = RichTextType::Image;
  // The bytes of the whole tag.
  std::size_t begin = 0;
  std::size_t end = 0;
  std::optional<std::string> id;
  std::string assetKey;
  float scale = 1;
  // Added to the width of the placeholder.
  float margin = 0;
  // 0 for `fontSize`.
  int textSize = 0;
  std::string innerText;
  std::string hyperLinkContent;

  // ---- From building the display text ----
  Ref<SceneObject> sceneObject;
  int fontSize = 0;
  // Its glyphs: the placeholder, or those of a link's words.
  std::size_t index = 0;
  std::size_t glyphCount = 0;

  // ---- From the mesh, in the text's own space ----
  // The centre of the placeholder; none when the mesh does not show it.
  std::optional<Vector2> position;
  // One for each line of a link.
  std::vector<Rect> hyperLinkBoundRects;
};

struct RichTextMarkup {
  static constexpr std::size_t MaxNodes = 1000;

  static RichTextMarkup Parse(std::string_view markup);

  // In the order of the markup.
  std::vector<RichTextNode> nodes;
  // Whether any tag is left as plain text: one that overlaps an earlier one, or one too many.
  bool hasPlainTags = false;
};

}  // namespace DODuzuvozav

/*
 * Turns markup into display text and embedded objects, and keeps the two aligned. `Rebuild` parses
 * the markup into nodes, creates their objects hidden, and writes a display text with a
 * placeholder for each object. `PopulateMesh` then finds where the glyphs of each node landed, and
 * `OnLateFrame` moves and shows the objects. Creating or destroying objects may run scripts that
 * call back into this class, so `_generation` tells a running build that its nodes were cleared
 * meanwhile.
 */
#include "framework/ui/rich_text/rich_text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas/canvas.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/text/markup.h"
#include "framework/kernel/logging/kq_logger.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

namespace {

constinit ClassLogger s_logger("RichText");

constexpr std::size_t VerticesPerGlyph = 4;
// A placeholder stands on the baseline; its object is lowered by this share of the font size.
constexpr float Drop = 1 / 7.f;

Rect Union(Rect a, Rect b) {
  return Rect::FromCorners(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

// From its lower left corner to its upper right.
Rect GlyphBox(const Mesh& mesh, std::size_t glyph) {
  const Vertex* corners = &mesh.vertices[glyph * VerticesPerGlyph];
  return Rect::FromCorners(corners[3].position, corners[1].position);
}

// Gives one box per line, so that a link broken over two lines is not clickable in the space
// between. A new line starts where a glyph is both lower and no further right than the one before:
// after x 90 and centre 0, a glyph at x 0 and centre -20 opens one. A glyph that is merely lower
// stays on its line.
std::vector<Rect> LineBoxes(const Mesh& mesh, std::size_t firstGlyph, std::size_t endGlyph) {
  std::vector<Rect> lines;
  Rect previous;
  for (std::size_t glyph = firstGlyph; glyph < endGlyph; ++glyph) {
    const Rect box = GlyphBox(mesh, glyph);
    if (lines.empty() || (box.x <= previous.x && box.Center().y < previous.Center().y)) {
      lines.push_back(box);
    } else {
      lines.back() = Union(lines.back(), box);
    }
    previous = box;
  }
  return lines;
}

// A text counts with the width its words need, not with that of its rect. Depends on the scale and
// words that `CreateObject` has set.
float ScaledWidth(const Ref<SceneObject>& object) {
  if (!object) return 0;
  const UIRect& rect = UIRect::Of(*object);
  const auto text = object->GetComponent<Text>();
  return rect.LocalScale().x * (text ? text->PreferredWidth() : rect.Size().x);
}

void FillTextBlock(Text& block, const RichTextNode& node) {
  // Reads the template's own font size, so it must come before the next line replaces it.
  block.SetAlignment(block.FontSize() != 0 ? TextAnchor::MiddleCenter : TextAnchor::UpperCenter);
  block.SetFontSize(node.textSize != 0 ? node.textSize : node.fontSize);
  block.SetText(node.innerText);
}

}  // namespace

void RichText::SetText(std::string markup) {
  // The same markup is skipped only once built; after `SetStoredText` it still has to be shown.
  if (markup == _originText && !_awaitsBuild) return;
  _originText = std::move(markup);
  Show();
}

Ref<SceneObject> RichText::GetEmbeddedObject(std::string_view id) const {
  const auto found =
      std::ranges::find_if(_nodeList, [id](const RichTextNode& node) { return node.id == id; });
  return found == _nodeList.end() ? nullptr : found->sceneObject;
}

void RichText::Rebuild() {
  // The value expected after the one clear below. From 4 it is 5; a script that clears again while
  // objects are destroyed makes it 6, and this build gives way.
  const unsigned generation = _generation + 1;
  ClearNodes();
  if (generation != _generation) return;

  auto [nodes, hasPlainTags] = RichTextMarkup::Parse(_originText);
  if (hasPlainTags) {
    s_logger->Warn("'{}' shows tags as plain text: they overlap, or are more than {}.", Name(),
                   RichTextMarkup::MaxNodes);
  }
  for (RichTextNode& node : nodes) {
    node.fontSize = FontSize();
    node.sceneObject = CreateObject(node);
    if (generation != _generation) return;
  }
  // Stored only when every object exists, so a script run during the build finds no nodes yet.
  _nodeList = std::move(nodes);
  BuildDisplayText();
  // Other markup may give the same display text.
  SetVerticesDirty();
}

void RichText::ClearNodes() {
  ++_generation;
  _displayText.clear();
  _nodeList.clear();
  // The list is emptied before the first object is destroyed, so a nested call does not walk the
  // same objects again.
  for (const Ref<SceneObject>& object : std::exchange(_nodeObjects, {})) {
    if (object) object->Destroy();
  }
}

void RichText::OnPointerClick(PointerEvent& event) {
  // Brings the click into the space of the mesh, in which the link boxes are measured. The first
  // node with a box around the point wins.
  const Vector2 point = ScreenPointToLocal(GetUIRect(), event.position, event.pressCamera);
  for (const RichTextNode& node : _nodeList) {
    if (std::ranges::any_of(node.hyperLinkBoundRects,
                            [&](Rect line) { return line.Contains(point); })) {
      return LuaFunctionHelper::Call(_hyperLinkHandler, node.id, node.innerText,
                                     node.hyperLinkContent);
    }
  }
}

// Only records the markup; `OnWake` builds from it.
void RichText::SetStoredText(std::string markup) {
  _originText = std::move(markup);
  _awaitsBuild = true;
}

void RichText::Show() {
  _awaitsBuild = false;
  Rebuild();
  // Scripts run by the build may have destroyed this text. The qualified call is needed, since the
  // override would take the display text for markup.
  if (!IsBeingDestroyed()) Text::SetText(_displayText);
}

// The result is kept until disposal, even an empty one, so a missing holder is warned of once and
// not for every node.
const AssetHolder::Dictionary& RichText::AssetMap() {
  if (_assetMap) return *_assetMap;
  if (const auto holder = GetComponent<AssetHolder>())
    return _assetMap.emplace(holder->GetAssetDict());
  s_logger->Warn(
      "Missing `AssetHolder` Component would result in insanity. Ignore if you dont need "
      "AssetHolder.");
  return _assetMap.emplace();
}

// Returns none for a node without an asset key, for an unknown key, and for an asset of the wrong
// kind: an image needs a sprite, and the other types a view template.
Ref<SceneObject> RichText::CreateObject(const RichTextNode& node) {
  if (node.assetKey.empty()) return nullptr;
  const auto found = AssetMap().find(node.assetKey);
  if (found == AssetMap().end()) return nullptr;

  const unsigned generation = _generation;
  Ref<SceneObject> object;
  if (node.type != RichTextType::Image) {
    if (const auto view = found->second.As<SceneObject>())
      object = SceneObject::Instantiate(*view, &GetTransform());
  } else if (const auto sprite = found->second.As<Sprite>()) {
    object = SceneObject::New("", &GetTransform());
    const auto image = object->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetNativeSize();
    // Lets clicks on the image reach what lies behind it.
    image->raycastTarget = false;
  }
  // A script cleared the nodes while the object was waking. It was not yet in `_nodeObjects`, so
  // that clear missed it and it is destroyed here.
  if (object && generation != _generation) object->Destroy();
  if (!object) return nullptr;

  // Recorded before it is filled, so that a later clear finds it. The test before hiding it covers
  // a clear that happens in between.
  _nodeObjects.push_back(object);
  object->name = node.id.value_or("");
  UIRect& rect = UIRect::Of(*object);
  rect.SetLocalScale({node.scale, node.scale, 1});
  rect.SetAnchorMin(Vector2(0.5f));
  rect.SetAnchorMax(Vector2(0.5f));
  const auto block = object->GetComponent<Text>();
  if (block && node.type == RichTextType::Text) FillTextBlock(*block, node);
  if (object) object->SetActive(false);
  return object;
}

// Copies the markup between the nodes and replaces each node with its words or a placeholder. The
// nodes must be in order and must not overlap, since `read` only moves forward. Relies on
// `ClearNodes` having emptied the display text.
void RichText::BuildDisplayText() {
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::size_t read = 0;
  for (const RichTextNode& node : _nodeList) {
    _displayText.append(_originText, read, node.begin - read);
    const std::size_t begin = _displayText.size();
    if (node.type == RichTextType::HyperLink) {
      _displayText += node.innerText;
    } else {
      // A width of 30.2 with a margin of 2 gives 33. A node without an object still takes up its
      // margin.
      const float width = std::ceil(ScaledWidth(node.sceneObject)) + node.margin;
      _displayText += fmt::format("<quad width={} height={} />", width, node.fontSize);
    }
    spans.emplace_back(begin, _displayText.size());
    read = node.end;
  }
  _displayText.append(_originText, read);
  if (_nodeList.empty()) return;

  // Asked of the engine, which alone knows what it takes for a tag.
  const std::vector<std::size_t> glyphs = FindGlyphOffsets(_displayText, SupportRichText());
  // Counts the glyphs that start before an offset. With glyphs at 0, 1, 2 and 3, a span from 1 to
  // 3 gets index 1 and count 2.
  const auto glyphsBefore = [&](std::size_t offset) {
    return std::ranges::lower_bound(glyphs, offset) - glyphs.begin();
  };
  for (std::size_t i = 0; i < _nodeList.size(); ++i) {
    _nodeList[i].index = glyphsBefore(spans[i].first);
    _nodeList[i].glyphCount = glyphsBefore(spans[i].second) - _nodeList[i].index;
  }
}

// The nodes follow every new mesh: a change of the rect or the font moves them too.
void RichText::PopulateMesh(Mesh& mesh) {
  GenerateMesh(_displayText, GenerationSettings(), mesh);
  const std::size_t shown = mesh.vertices.size() / VerticesPerGlyph;
  for (RichTextNode& node : _nodeList) {
    // The mesh may hold fewer glyphs than the text. A link cut off entirely gets no boxes, and an
    // object no position, which hides it.
    const std::size_t end = std::min(node.index + node.glyphCount, shown);
    if (node.type == RichTextType::HyperLink) {
      node.hyperLinkBoundRects = LineBoxes(mesh, node.index, end);
    } else {
      const auto position =
          node.index < end ? std::optional(GlyphBox(mesh, node.index).Center()) : std::nullopt;
      if (Assign(node.position, position)) _needUpdateNodePosition = true;
    }
  }
}

void RichText::OnWake() {
  if (_awaitsBuild) Show();
}

void RichText::OnLateFrame() {
  // The flag is cleared first, so that a change made during the loop asks for another pass.
  if (!std::exchange(_needUpdateNodePosition, false)) return;
  // By index, since activating an object may run a script.
  for (std::size_t i = 0; i < _nodeList.size(); ++i) {
    const RichTextNode& node = _nodeList[i];
    if (!node.sceneObject) continue;
    UIRect& rect = UIRect::Of(*node.sceneObject);
    // At font size 28 the object is lowered by 4.
    const Vector2 centre = node.position.value_or(Vector2(0)) - Vector2(0, node.fontSize * Drop);
    // The position set is that of the pivot, so it is shifted to bring the middle onto the centre.
    // An unscaled object of 40 by 20 with its pivot at (0, 0) moves by (-20, -10).
    rect.SetLocalPosition({centre + (rect.Pivot() - 0.5f) * rect.Size(), 0});
    // Comes last, so that the object appears in its new place, and because a script run here may
    // clear the list that `node` refers to.
    node.sceneObject->SetActive(node.position.has_value());
  }
}

// The objects are anchored to the rect's middle, which may move while their placeholders stay.
void RichText::OnRectSizeChanged() {
  Text::OnRectSizeChanged();
  _needUpdateNodePosition = true;
}

void RichText::OnDispose() {
  Text::OnDispose();
  ClearNodes();
  _assetMap.reset();
  _hyperLinkHandler = {};
}

}  // namespace DODuzuvozav

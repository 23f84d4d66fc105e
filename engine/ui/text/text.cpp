#include "engine/ui/text/text.h"

#include <algorithm>

#include "engine/core/console.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {
namespace {

// Whether the glyphs shown were more than the largest atlas holds, when it was last reset.
bool s_isShort = false;
// Once a run is enough.
bool s_hasWarned = false;

}  // namespace

HorizontalWrapMode Text::HorizontalOverflow() const {
  return _settings.wraps ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow;
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
  ChangeShape(_settings.wraps, mode == HorizontalWrapMode::Wrap);
}

VerticalWrapMode Text::VerticalOverflow() const {
  return _settings.truncates ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow;
}

void Text::SetVerticalOverflow(VerticalWrapMode mode) {
  ChangeLook(_settings.truncates, mode == VerticalWrapMode::Truncate);
}

TextSettings Text::GenerationSettings() const {
  TextSettings settings = _settings;
  settings.color = GetColor();
  settings.area = GetUIRect().GetRect();
  settings.pixelsPerUnit = PixelsPerUnit();
  return settings;
}

float Text::PreferredWidth() const {
  if (!_preferredWidth) _preferredWidth = PreferredWidthOf(_text);
  return *_preferredWidth;
}

float Text::PreferredWidthOf(std::string_view content) const {
  TextSettings settings = _settings;
  settings.wraps = false;
  return MeasureText(content, settings).x;
}

float Text::PreferredHeight() const {
  const float width = GetUIRect().Size().x;
  if (_measuredAtWidth != width) {
    _preferredHeight = MeasureText(_text, GenerationSettings()).y;
    _measuredAtWidth = width;
  }
  return _preferredHeight;
}

Texture* Text::MainTexture() const { return &GlyphAtlas::Shared().GetTexture(); }

std::optional<float> Text::PreferredSize(int axis) const {
  return axis == AxisX ? PreferredWidth() : PreferredHeight();
}

// Forgetting the glyphs that are no longer shown comes first; only then does the atlas grow. When
// even the largest cannot hold the glyphs shown, those left over stay blank, and it is started over
// again only once half of what it holds is shown by no text: before that, another start would find
// little more room, and every frame that lays out a text would pay for all of them.
void Text::MakeRoomForGlyphs() {
  GlyphAtlas& atlas = GlyphAtlas::Shared();
  const bool overflowed = GlyphAtlas::TakeOverflow();
  if (s_isShort ? !atlas.IsHalfIdle() : !overflowed) return;
  for (int side = atlas.GetTexture().Width(); side <= GlyphAtlas::MaxSide; side *= 2) {
    atlas.Reset(side);
    for (const Ref<Text>& text : Scene::FindAll<Text>()) text->SetVerticesDirty();
    RebuildPending();
    if (!GlyphAtlas::TakeOverflow()) {
      s_isShort = false;
      return;
    }
  }
  s_isShort = true;
  if (!std::exchange(s_hasWarned, true)) {
    Console::Warn("The glyph atlas cannot hold every glyph shown; those left over are blank");
  }
}

void Text::PopulateMesh(Mesh& mesh) {
  const TextSettings settings = GenerationSettings();
  _settings.pixelsPerUnit = settings.pixelsPerUnit;
  GenerateMesh(_text, settings, mesh);
}

void Text::GenerateMesh(std::string_view content, const TextSettings& settings, Mesh& mesh) {
  [[clang::no_destroy]] static std::vector<std::uint64_t> s_glyphs;
  s_glyphs.clear();
  GenerateText(content, settings, mesh, &s_glyphs);
  std::ranges::sort(s_glyphs);
  s_glyphs.erase(std::ranges::unique(s_glyphs).begin(), s_glyphs.end());
  // Shown first, so that a glyph that it keeps never counts as idle.
  GlyphAtlas::Shared().Show(s_glyphs);
  GlyphAtlas::Shared().Hide(_glyphs);
  _glyphs.swap(s_glyphs);
}

void Text::OnDisable() {
  Graphic::OnDisable();
  GlyphAtlas::Shared().Hide(_glyphs);
  _glyphs.clear();
}

void Text::OnParentChanged() {
  if (IsActiveAndEnabled() && PixelsPerUnit() != _settings.pixelsPerUnit) SetVerticesDirty();
}

float Text::PixelsPerUnit() const {
  const Canvas* canvas = Canvas::RootOf(GetTransform());
  return canvas ? canvas->ScaleFactor() : 1;
}

}  // namespace Engine

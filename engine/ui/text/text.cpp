#include "engine/ui/text/text.h"

#include "engine/scene/scene.h"
#include "engine/ui/canvas/canvas.h"
#include "engine/ui/text/glyph_atlas.h"

namespace Engine {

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

// Forgetting the glyphs that are no longer shown comes first; only then does the atlas grow.
void Text::MakeRoomForGlyphs() {
  for (int growth = 1; GlyphAtlas::TakeOverflow(); growth = 2) {
    const int side = GlyphAtlas::Shared().GetTexture().Width() * growth;
    if (side > GlyphAtlas::MaxSide) return;
    GlyphAtlas::Shared().Reset(side);
    for (const Ref<Text>& text : Scene::FindAll<Text>()) text->SetVerticesDirty();
    RebuildPending();
  }
}

void Text::PopulateMesh(Mesh& mesh) {
  const TextSettings settings = GenerationSettings();
  _settings.pixelsPerUnit = settings.pixelsPerUnit;
  GenerateText(_text, settings, mesh);
}

void Text::OnParentChanged() {
  if (IsActiveAndEnabled() && PixelsPerUnit() != _settings.pixelsPerUnit) SetVerticesDirty();
}

float Text::PixelsPerUnit() const {
  const Canvas* canvas = Canvas::RootOf(GetTransform());
  return canvas ? canvas->ScaleFactor() : 1;
}

}  // namespace Engine

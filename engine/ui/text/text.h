// A graphic that shows text. See markup.h for its tags and text_layout.h for its mesh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphics/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap, Overflow };

enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic {
 public:
  const std::string& GetText() const { return _text; }
  virtual void SetText(std::string text) { ChangeShape(_text, std::move(text)); }

  // What documents and copies hold, for a class that derives its text from something else.
  virtual const std::string& StoredText() const { return _text; }
  virtual void SetStoredText(std::string text) { SetText(std::move(text)); }

  // None stands for the default font.
  const Ref<Font>& GetFont() const { return _settings.font; }
  void SetFont(Ref<Font> font) { ChangeShape(_settings.font, std::move(font)); }
  int FontSize() const { return _settings.fontSize; }
  void SetFontSize(int size) { ChangeShape(_settings.fontSize, size); }
  FontStyle GetFontStyle() const { return _settings.fontStyle; }
  void SetFontStyle(FontStyle style) { ChangeShape(_settings.fontStyle, style); }
  float LineSpacing() const { return _settings.lineSpacing; }
  void SetLineSpacing(float spacing) { ChangeShape(_settings.lineSpacing, spacing); }
  bool SupportRichText() const { return _settings.richText; }
  void SetSupportRichText(bool on) { ChangeShape(_settings.richText, on); }
  TextAnchor Alignment() const { return _settings.alignment; }
  void SetAlignment(TextAnchor alignment) { ChangeLook(_settings.alignment, alignment); }

  HorizontalWrapMode HorizontalOverflow() const;
  void SetHorizontalOverflow(HorizontalWrapMode mode);
  VerticalWrapMode VerticalOverflow() const;
  void SetVerticalOverflow(VerticalWrapMode mode);

  // What its mesh is generated with, as things stand.
  TextSettings GenerationSettings() const;

  // All three are in the rect's own units. The widths are those without wrapping, and the height
  // is the one at the rect's present width.
  float PreferredWidth() const;
  float PreferredWidthOf(std::string_view content) const;
  float PreferredHeight() const;

  Texture* MainTexture() const override;
  bool SnapsToPixels() const override { return true; }
  std::optional<float> PreferredSize(int axis) const override;

  // After the meshes are built: when glyphs found no room, renews the atlas and all texts.
  static void MakeRoomForGlyphs();

 protected:
  void PopulateMesh(Mesh& mesh) override;
  // `GenerateText`, for a class that shows other text than its own. The atlas counts on it.
  void GenerateMesh(std::string_view content, const TextSettings& settings, Mesh& mesh);
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  template <class T>
  void ChangeShape(T& field, T value) {
    if (!Assign(field, std::move(value))) return;
    _preferredWidth.reset();
    _measuredAtWidth.reset();
    SetVerticesDirty();
    SetLayoutDirty();
  }
  float PixelsPerUnit() const;

  std::string _text;
  // Its colour and area are not kept, and its pixels per unit are those of the present mesh.
  TextSettings _settings;
  mutable std::optional<float> _preferredWidth;
  mutable std::optional<float> _measuredAtWidth;
  mutable float _preferredHeight = 0;
  // The atlas's keys of the glyphs in its mesh, each once and in order.
  std::vector<std::uint64_t> _glyphs;
};

}  // namespace Engine

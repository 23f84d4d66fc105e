/*
 * Makes the text component and its enums known to the reflection module by name. Its members are
 * bound to the getters and setters of `Text` and not to its data, so a write that comes in by a
 * name marks the mesh, and where needed the layout, dirty just as a call from C++ does.
 */
#include "engine/reflect/module.h"
#include "engine/ui/text/text.h"

namespace Engine {

void DeclareText(Module& module) {
  module.Enum<FontStyle>("FontStyle")
      .Value("Normal", FontStyle::Normal)
      .Value("Bold", FontStyle::Bold)
      .Value("Italic", FontStyle::Italic)
      .Value("BoldAndItalic", FontStyle::BoldAndItalic);

  module.Enum<HorizontalWrapMode>("HorizontalWrapMode")
      .Value("Wrap", HorizontalWrapMode::Wrap)
      .Value("Overflow", HorizontalWrapMode::Overflow);

  module.Enum<VerticalWrapMode>("VerticalWrapMode")
      .Value("Truncate", VerticalWrapMode::Truncate)
      .Value("Overflow", VerticalWrapMode::Overflow);

  // Two entries share the name "text". The field goes through the virtual `StoredText` pair, so a
  // class that derives its text keeps the source of it, while the property goes through `GetText`
  // and `SetText`.
  module.Class<Text, Graphic>("Text")
      .PublicField<&Text::GetFont, &Text::SetFont>("font")
      .PublicField<&Text::FontSize, &Text::SetFontSize>("fontSize")
      .PublicField<&Text::GetFontStyle, &Text::SetFontStyle>("fontStyle")
      .PublicField<&Text::LineSpacing, &Text::SetLineSpacing>("lineSpacing")
      .PublicField<&Text::SupportRichText, &Text::SetSupportRichText>("supportRichText")
      .PublicField<&Text::Alignment, &Text::SetAlignment>("alignment")
      .PublicField<&Text::HorizontalOverflow, &Text::SetHorizontalOverflow>("horizontalOverflow")
      .PublicField<&Text::VerticalOverflow, &Text::SetVerticalOverflow>("verticalOverflow")
      .Field<&Text::StoredText, &Text::SetStoredText>("text")
      .Property<&Text::GetText, &Text::SetText>("text")
      .Property<&Text::PreferredWidth>("preferredWidth")
      .Property<&Text::PreferredHeight>("preferredHeight");
}

}  // namespace Engine

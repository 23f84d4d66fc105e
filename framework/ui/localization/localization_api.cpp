/*
 * Registers the localization components and the font manager with a reflection module. Two generic
 * lambdas describe the members that the property components have in common, so each component
 * needs one line. The fields are private, and are reachable here because their classes name this
 * function a friend.
 */
#include "engine/reflect/module.h"
#include "framework/ui/localization/font_manager.h"
#include "framework/ui/localization/localization_property.h"
#include "framework/ui/localization/localize_text.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareLocalization(Module& module) {
  // Describes the stored data alone. `T` is deduced from the builder, which is why the calls on it
  // need the word `template`.
  const auto withFields = []<class T>(ClassBuilder<T> property) {
    return property.template Field<&T::_originValue>("_originValue")
        .template Field<&T::_emptyValue>("_emptyValue")
        .template Field<&T::_type>("_type")
        .template Field<&T::_languages>("_languages")
        .template Field<&T::_values>("_values");
  };
  // Adds the readers to the fields, for components whose values scripts may ask for at any time.
  const auto withMembers = [&]<class T>(ClassBuilder<T> property) {
    withFields(property)
        .template Method<&T::GetLanguageValue>("GetLanguageValue")
        .template Method<&T::GetValue>("GetValue")
        .template Property<&T::Type>("type");
  };
  withMembers(module.Class<LocalizationFloat, Behaviour>("LocalizationFloat"));
  withMembers(module.Class<LocalizationVector2, Behaviour>("LocalizationVector2"));
  withMembers(module.Class<LocalizationVector3, Behaviour>("LocalizationVector3"));
  // Only the fields are described here: scripts receive the sprite through the call made as the
  // component wakes, not by asking for it.
  withFields(module.Class<LocalizationSprite, Behaviour>("LocalizationSprite"));

  module.Class<LocalizeText, Behaviour>("LocalizeText")
      .Field<&LocalizeText::_key>("_key")
      .Field<&LocalizeText::_fontName>("_fontName")
      .Property<&LocalizeText::FontName>("fontName");

  module.Class<LocalizationFonts, Asset>("LocalizationFonts")
      .Field<&LocalizationFonts::_fontNames>("_fontNames")
      .Field<&LocalizationFonts::_fonts>("_fonts");
  module.Class<FontManager, KQComponent>("FontManager")
      .StaticProperty<&FontManager::Instance>("Instance")
      .Method<&FontManager::LoadFonts>("LoadFonts")
      .Method("SetFont",
              [](FontManager& self, Ref<Text> text, std::optional<std::string_view> name) {
                // An omitted name becomes an empty one, which `SetFont` ignores, so the text keeps
                // its font.
                self.SetFont(text, name.value_or(""));
              });
}

}  // namespace DODuzuvozav

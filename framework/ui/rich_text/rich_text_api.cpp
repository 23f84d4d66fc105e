/*
 * Registers the rich text with a reflection module, giving its lookup of embedded objects the name
 * `GetSceneObject`.
 */
#include "engine/reflect/module.h"
#include "framework/ui/rich_text/rich_text.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareRichText(Module& module) {
  module.Class<RichText, Text>("RichText")
      .Field<&RichText::_nodeObjects>("_nodeObjects")
      .Method<&RichText::GetOriginalText>("GetOriginalText")
      .Method("GetSceneObject",
              [](RichText& self, std::optional<std::string_view> id) {
                // An omitted id becomes an empty string, which does not match nodes without an id,
                // as theirs is none.
                return self.GetEmbeddedObject(id.value_or(""));
              })
      .Method<&RichText::Rebuild>("Rebuild")
      .Method<&RichText::ClearNodes>("ClearNodes")
      .Method<&RichText::RegHyperLinkHandler>("RegHyperLinkHandler");
}

}  // namespace DODuzuvozav

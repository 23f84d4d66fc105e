#include "engine/reflect/module.h"
#include "framework/ui/ui_module.h"
#include "framework/ui/utility/ui_utility.h"

namespace DODuzuvozav {

void DeclareUIUtility(Module& module) {
  using namespace Utility;
  module.Namespace("Utility")
      .Method<&GetReferenceSafeArea>("GetReferenceSafeArea")
      .Method<&GetScreenAdaptiverCanvasSize>("GetScreenAdaptiverCanvasSize")
      .Method<&ForceRebuildLayoutImmediate>("ForceRebuildLayoutImmediate")
      .Method<&ScreenPointToLocalPoint>("ScreenPointToLocalPoint")
      .Method<&ScreenPointToLocalPoints>("ScreenPointToLocalPoints")
      .Method<&SetOverrideSorting>("SetOverrideSorting")
      .Method<&ResetOverrideSorting>("ResetOverrideSorting")
      .Method<&GetOrAddCanvasGroup>("GetOrAddCanvasGroup")
      .Method<&GetTextPreferredWidth>("GetTextPreferredWidth")
      .Method<&SetTextAlignment>("SetTextAlignment")
      .Method<&GetWorldCorners>("GetWorldCorners")
      .Method<&GetAtlasSprites>("GetAtlasSprites")
      .Method<&SetMaterial>("SetMaterial");
}

}  // namespace DODuzuvozav

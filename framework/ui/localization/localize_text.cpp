/*
 * Sets the font first and then calls the script function, skipping either step when its manager
 * does not exist.
 */
#include "framework/ui/localization/localize_text.h"

#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"
#include "framework/ui/localization/font_manager.h"

namespace DODuzuvozav {

void LocalizeText::OnWake() {
  // May be none: `SetFont` then does nothing, yet the script function is still called.
  const Ref<Text> text = GetComponent<Text>();
  if (const auto& fonts = FontManager::Instance()) fonts->SetFont(text, _fontName);
  if (const auto& host = LuaManager::Instance()) {
    LuaFunctionHelper::Call(host->GetFunction("OnLocalizeText"), text, _key);
  }
}

}  // namespace DODuzuvozav

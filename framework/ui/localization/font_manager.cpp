/*
 * Loads a table of fonts through the asset manager and hands out its fonts by name. A load ends in
 * `Finish` by one of two ways: the asset manager's callback when it completes, or a waiting
 * routine when it fails.
 */
#include "framework/ui/localization/font_manager.h"

#include <algorithm>

#include "framework/content/assets/asset_manager.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

namespace {

[[clang::no_destroy]] constinit Ref<FontManager> s_instance;

}  // namespace

Ref<Font> LocalizationFonts::Find(std::string_view fontName) const {
  const std::size_t i = std::ranges::find(_fontNames, fontName) - _fontNames.begin();
  // The two lists run in parallel and may differ in length. With three names and two fonts, the
  // third name gives none, as does an unknown name, whose index equals the number of names.
  return i < _fontNames.size() && i < _fonts.size() ? _fonts[i] : nullptr;
}

const Ref<FontManager>& FontManager::Instance() { return s_instance; }

void FontManager::LoadFonts(const std::string& path, LuaFunctionRef callback) {
  _request = AssetManager::Instance()->LoadAsset<LocalizationFonts>(
      path, [self = Ref(this), callback](const std::vector<Ref<Object>>& assets) {
        if (!self) return;
        self->Finish(assets.empty() ? nullptr : assets.front().As<LocalizationFonts>(), callback);
      });
  StartRoutine(FinishOnFailure(_request, std::move(callback)));
}

void FontManager::SetFont(const Ref<Text>& text, std::string_view fontName) const {
  if (!text || fontName.empty() || !_fonts) return;
  if (const Ref<Font> font = _fonts->Find(fontName)) text->SetFont(font);
}

void FontManager::Restart() {
  StopAllRoutines();
  if (_request) _request->Unload();
  _fonts = nullptr;
}

// The table is set before the call, so the script can already set fonts from inside its callback.
// The function is then disposed of.
void FontManager::Finish(Ref<LocalizationFonts> fonts, const LuaFunctionRef& callback) {
  _fonts = std::move(fonts);
  LuaFunctionHelper::Call(callback);
  LuaFunctionHelper::Dispose(callback);
}

// The asset manager is silent about a failed load, and a game that waits for its fonts would hang.
Routine FontManager::FinishOnFailure(Ref<AssetGroupRequest> request, LuaFunctionRef callback) {
  // After a completed load the routine just ends, leaving `Finish` to the asset manager's
  // callback.
  co_await WaitUntil([&] { return request->IsLoadComplete() || request->HasFailed(); });
  if (!request->HasFailed()) co_return;
  request->Unload();
  Finish(nullptr, callback);
}

void FontManager::OnWake() { s_instance = this; }

}  // namespace DODuzuvozav

// Loads the game's table of fonts, and gives texts their fonts by name.
#pragma once

#include <string>
#include <vector>

#include "engine/script/lua_ref.h"
#include "engine/ui/text/text.h"
#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class AssetGroupRequest;

class LocalizationFonts final : public Asset {
 public:
  // None for a name that it lacks.
  Ref<Font> Find(std::string_view fontName) const;

 private:
  friend void DeclareLocalization(Module& module);

  std::vector<std::string> _fontNames;
  std::vector<Ref<Font>> _fonts;
};

class FontManager final : public KQComponent {
 public:
  static const Ref<FontManager>& Instance();

  // Calls back also when the path gives no table; there is then none.
  void LoadFonts(const std::string& path, LuaFunctionRef callback);
  // A text keeps its font until a table is loaded, and when that lacks the name.
  void SetFont(const Ref<Text>& text, std::string_view fontName) const;

  void Restart() override;

 private:
  void Finish(Ref<LocalizationFonts> fonts, const LuaFunctionRef& callback);
  Routine FinishOnFailure(Ref<AssetGroupRequest> request, LuaFunctionRef callback);

  void OnWake() override;
  void OnDestroy() override { Restart(); }

  Ref<AssetGroupRequest> _request;
  Ref<LocalizationFonts> _fonts;
};

}  // namespace DODuzuvozav

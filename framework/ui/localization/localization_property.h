// Components that hold one property of a view for each language. As one wakes it hands the current
// language's value to the script function "OnSetLocalizationProperty", which applies it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/scene/behaviour.h"
#include "framework/kernel/game_settings/localization_settings.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/lua_manager.h"

namespace DODuzuvozav {

template <class T>
class LocalizationProperty : public Behaviour {
 public:
  // The kind of property, in the scripts' own words. Empty or "None" switches the component off.
  const std::string& Type() const { return _type; }

  T GetLanguageValue(std::string_view language, T defaultValue) const {
    const std::size_t i = std::ranges::find(_languages, language) - _languages.begin();
    const bool isSet = i < _languages.size() && i < _values.size() && _values[i] != _emptyValue;
    return isSet ? _values[i] : defaultValue;
  }

  T GetValue() const {
    return GetLanguageValue(LocalizationSettings::CurrentLanguage(), _originValue);
  }

 private:
  friend void DeclareLocalization(Module& module);

  void OnWake() override {
    const Ref<LuaManager>& host = LuaManager::Instance();
    if (_type.empty() || _type == "None" || !host) return;
    LuaFunctionHelper::Call(host->GetFunction("OnSetLocalizationProperty"), Ref<Behaviour>(this),
                            _type, GetValue());
  }

  T _originValue{};
  // Marks a language's entry as unset.
  T _emptyValue{};
  std::string _type;
  std::vector<std::string> _languages;
  std::vector<T> _values;
};

class LocalizationFloat final : public LocalizationProperty<float> {};
class LocalizationVector2 final : public LocalizationProperty<Vector2> {};
class LocalizationVector3 final : public LocalizationProperty<Vector3> {};
class LocalizationSprite final : public LocalizationProperty<Ref<Sprite>> {};

}  // namespace DODuzuvozav

#include "framework/ui/holders/template_options.h"

namespace DODuzuvozav {

std::map<std::string, bool> TemplateOptions::GetOptions() const {
  std::map<std::string, bool> options;
  for (std::size_t i = 0; i < Count(); ++i) options[_boolKeys[i]] = _boolValues[i];
  return options;
}

void TemplateOptions::CopyToLuaTable(const LuaTableRef& table) const {
  for (const auto& [key, value] : GetOptions()) table.Set(key, value);
}

bool TemplateOptions::GetBoolValue(std::string_view key, bool defaultValue) const {
  for (std::size_t i = 0; i < Count(); ++i) {
    if (_boolKeys[i] == key) return _boolValues[i];
  }
  return defaultValue;
}

}  // namespace DODuzuvozav

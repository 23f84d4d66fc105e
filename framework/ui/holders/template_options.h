// Named switches that a view template carries for its script.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class TemplateOptions : public Behaviour {
 public:
  // Of a key that is listed twice, these two give the last value and `GetBoolValue` the first.
  std::map<std::string, bool> GetOptions() const;
  void CopyToLuaTable(const LuaTableRef& table) const;

  bool GetBoolValue(std::string_view key, bool defaultValue) const;

 private:
  friend void DeclareObjectHolders(Module& module);

  std::size_t Count() const { return std::min(_boolKeys.size(), _boolValues.size()); }

  std::vector<std::string> _boolKeys;
  std::vector<bool> _boolValues;
};

class ViewOptions final : public TemplateOptions {};

}  // namespace DODuzuvozav

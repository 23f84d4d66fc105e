// Reads the table of extra entries that a script passes with something to track. A malformed entry
// raises an error that names its key.
#pragma once

#include "engine/script/lua_ref.h"
#include "engine/services/attribution_records.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Plugin::DZR {

// The shortest exact form, never with an exponent.
std::string DecimalText(double number);

struct ExtraEntry {
  // Those with a text for a key, in the table's own order; none for an empty handle.
  static std::vector<ExtraEntry> AllOf(const LuaTableRef& table);

  std::string Text() const;
  std::int32_t Integer() const;
  // From a table with the amount at 1, and perhaps the currency at 2.
  TrackedRevenue Revenue() const;
  // From a table with the option's name at 0 and its value at 1.
  TrackedSharing::Option SharingOption() const;

  // "Callback_" before the name makes a callback parameter; "Partner_", or nothing, a partner one.
  void AddTo(TrackedParameters& parameters) const;

  std::string key;
  LuaValue value;
};

}  // namespace DODuzuvozav::Plugin::DZR

// How SQL arguments come from scripts, and how results go back.
#pragma once

#include <cstdint>

#include "engine/script/marshal.h"
#include "framework/content/database/sql_database.h"

namespace DODuzuvozav {

// What one statement of a batch did.
struct SqlCommandResult {
  int affectedRows = 0;
  std::int64_t lastInsertRowID = 0;
};

}  // namespace DODuzuvozav

namespace Engine {

// Any script value is taken here; one that cannot be bound fails later, through the callback.
template <>
struct Marshal<DODuzuvozav::SqlArgument> {
  static bool Matches(LuaStack, int, Fit) { return true; }
  static DODuzuvozav::SqlArgument Read(LuaStack stack, int index);
};

// A sequence of tables from column name to value.
template <>
struct Marshal<DODuzuvozav::SqlRows> {
  static void Push(LuaStack stack, const DODuzuvozav::SqlRows& rows);
};

template <>
struct Marshal<DODuzuvozav::SqlCommandResult> {
  static void Push(LuaStack stack, const DODuzuvozav::SqlCommandResult& result);
};

}  // namespace Engine

#include "framework/content/database/sql_marshal.h"

#include <vector>

namespace Engine {

using namespace DODuzuvozav;

namespace {

// Each 64-bit integer would cost a call into Lua, so those of a whole result are made in one:
// a list of them, in the order in which they stand in the rows.
std::vector<std::int64_t> IntegersOf(const SqlRows& rows) {
  std::vector<std::int64_t> integers;
  for (const SqlValue& value : rows.values) {
    if (const auto* integer = std::get_if<std::int64_t>(&value)) integers.push_back(*integer);
  }
  return integers;
}

struct ValuePusher {
  void operator()(std::monostate) { stack.PushNil(); }
  void operator()(std::int64_t) { stack.PushItem(integers, ++madeIntegers); }
  void operator()(const auto& value) { Push(stack, value); }

  LuaStack stack;
  int integers = 0;
  int madeIntegers = 0;
};

}  // namespace

SqlArgument Marshal<SqlArgument>::Read(LuaStack stack, int index) {
  using Type = LuaStack::Type;
  switch (stack.TypeAt(index)) {
    case Type::Nil:
      return {};
    case Type::Boolean:
      return {std::int64_t{stack.ReadBoolean(index)}};
    case Type::Number:
      return {stack.ReadNumber(index)};
    case Type::Int64:
      return {Marshal<std::int64_t>::Read(stack, index)};
    case Type::String:
      return {Marshal<std::string>::Read(stack, index)};
    case Type::Bytes:
      return {Marshal<ByteArray>::Read(stack, index)};
    default:
      return {.unbindableType = stack.Describe(index)};
  }
}

void Marshal<SqlRows>::Push(LuaStack stack, const SqlRows& rows) {
  const int width = static_cast<int>(rows.columns.size());
  const int count = width == 0 ? 0 : static_cast<int>(rows.values.size() / width);
  stack.PushTable(count, 0);
  const int list = stack.Top();
  // The names wait on the stack, so that each is looked up among Lua's strings only once.
  for (const std::string& name : rows.columns) stack.PushString(name);
  stack.PushInt64List(IntegersOf(rows));
  ValuePusher pusher{stack, stack.Top()};
  auto value = rows.values.begin();
  for (int row = 1; row <= count; ++row) {
    stack.PushTable(0, width);
    for (int column = 1; column <= width; ++column) {
      stack.PushCopy(list + column);
      std::visit(pusher, *value++);
      stack.SetEntry(-3);
    }
    stack.SetItem(list, row);
  }
  stack.Pop(width + 1);
}

void Marshal<SqlCommandResult>::Push(LuaStack stack, const SqlCommandResult& result) {
  stack.PushTable(0, 2);
  stack.PushString("affectedRows");
  stack.PushNumber(result.affectedRows);
  stack.SetEntry(-3);
  stack.PushString("lastInsertRowID");
  stack.PushInt64(result.lastInsertRowID);
  stack.SetEntry(-3);
}

}  // namespace Engine

// The Lua stack, in the engine's own types. It keeps Lua's headers out of the binding templates.
// Nothing here runs a script's metamethods.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/script/script_function.h"

namespace Engine {

class LuaStack {
 public:
  // The values that are tables of numbers to a script.
  enum class Shape { Vector2, Vector3, Color, Color32, Rect };

  enum class Type {
    Nil,
    Boolean,
    Number,
    Int64,
    String,
    Bytes,
    Table,
    Function,
    Object,
    Other,
  };

  explicit LuaStack(lua_State* state) : _state(state) {}

  lua_State* Raw() const { return _state; }
  int Top() const;
  void Pop(int count = 1) const;
  int Absolute(int index) const { return index > 0 ? index : Top() + 1 + index; }

  // A position past the top holds nil.
  Type TypeAt(int index) const;
  bool IsNil(int index) const;
  // The class of an object or a value, else Lua's name for the type.
  std::string Describe(int index) const;

  void LimitArguments(int most) const;
  // Raises an argument error. A positive `index` is named as the argument's position.
  [[noreturn, gnu::cold]] void Reject(int index, std::string_view expected) const;

  // Each `Read` raises an argument error for a value of another type.
  bool ReadBoolean(int index) const;
  double ReadNumber(int index) const;
  // Cuts off a fraction.
  std::int64_t ReadInteger(int index, std::int64_t least, std::int64_t most) const;
  std::int64_t ReadEnum(int index, const TypeInfo& type) const;
  // The views last as long as the value stays on the stack.
  std::string_view ReadString(int index) const;
  std::string_view ReadBytes(int index) const;
  void ReadShape(int index, Shape shape, std::span<float> numbers) const;
  Object& ReadObject(int index, const TypeInfo& type) const;
  // Null for nil and for a destroyed object.
  Object* ReadOptionalObject(int index, const TypeInfo& type) const;
  const TypeInfo& ReadClass(int index) const;

  bool IsInteger(int index, Fit fit) const;
  bool IsShape(int index, Shape shape, Fit fit) const;
  // Whether the value was made by that shape's own `New`, rather than only having its fields.
  bool HasShapeClass(int index, Shape shape) const;
  // Also true for one that has been destroyed.
  bool IsObject(int index, const TypeInfo& type) const;
  bool IsClass(int index) const;

  void PushCopy(int index) const;
  void PushNil() const;
  void PushBoolean(bool value) const;
  void PushNumber(double value) const;
  void PushInt64(std::int64_t value) const;
  // A sequence of them, made in one call into Lua rather than one for each.
  void PushInt64List(std::span<const std::int64_t> values) const;
  void PushString(std::string_view text) const;
  void PushBytes(std::string_view bytes) const;
  void PushShape(Shape shape, std::span<const float> numbers) const;
  // Nil for none and for a destroyed one.
  void PushObject(Object* object) const;
  void PushClass(const TypeInfo& type) const;
  // `name` goes before the messages of the function's errors. It finds `context` with `Context`.
  void PushFunction(ScriptFunction function, std::string_view name,
                    Object* context = nullptr) const;
  Object& Context() const;

  void PushTable(int items, int entries) const;
  int Length(int table) const;
  void PushItem(int table, int position) const;
  // These two take their operands off the top: a value, or a key and a value.
  void SetItem(int table, int position) const;
  void SetEntry(int table) const;
  // With a key on top, replaces it by the next key, a copy of that key and its value; at the end
  // only takes it off. The copy may be read as a string without disturbing the walk.
  bool NextEntry(int table) const;

 private:
  lua_State* _state;
};

}  // namespace Engine

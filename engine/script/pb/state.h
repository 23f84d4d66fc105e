// One set of schemas and options, which is what `pb.state` swaps, and a call's access to it.
#pragma once

#include <string_view>

#include <lua.hpp>

#include "engine/script/pb/schema.h"

namespace Engine::Pb {

enum class Int64Form { Number, Decimal, Hexadecimal };
enum class DefaultsForm { Automatic, None, Values, Metatable };

struct Options {
  // False for an unknown name.
  bool Set(std::string_view name);

  Int64Form int64Form = Int64Form::Number;
  DefaultsForm defaultsForm = DefaultsForm::Automatic;
  bool enumAsValue = false;
  bool encodeDefaultValues = false;
  bool decodeDefaultArray = false;
  bool decodeDefaultMessage = false;
  bool encodeOrder = false;
  bool decodeHooks = false;
  bool encodeHooks = false;
};

struct State {
  static constexpr const char* ClassName = "pb.State";

  // Pushes the current state, which is made when it is first needed.
  static State& PushCurrent(lua_State* lua);
  static Options CurrentOptions(lua_State* lua);
  // `pb.state`.
  static int Swap(lua_State* lua);

  Schema schema;
  Options options;
  // Kept from one encoding to the next for its memory.
  Writer spareWriter;
};

// The script values that a state keeps for its types.
enum class Shelf { Defaults = -1, DecodeHooks = -2, EncodeHooks = -3 };

// The state that was current when a call began. It takes two places on the stack, so the call's
// optional arguments must be in their places first.
class Context {
 public:
  // What `pb.defaults` calls "*array" and "*map", as slots on the shelf of defaults.
  static constexpr int ArraySlot = -1;
  static constexpr int MapSlot = -2;

  explicit Context(lua_State* lua);

  Name MakeName(std::string_view text) const;
  void Push(const Name& name) const { lua_rawgeti(lua, _store, name.slot); }

  // `slot` is that of the type's name. False when it pushed nil.
  bool PushFrom(Shelf shelf, int slot) const;
  // Takes the value off the top.
  void PutOn(Shelf shelf, int slot) const;
  void EmptyShelves() const;

  // Passes the value on top through the type's hook, if it has one.
  void RunHook(Shelf shelf, const Type& type) const;

  lua_State* const lua;
  State& state;
  const Options& options;

 private:
  const Schema::Pin _pin;
  // The state's table of names (both slot to text and text to slot) and of shelves.
  int _store;
};

}  // namespace Engine::Pb

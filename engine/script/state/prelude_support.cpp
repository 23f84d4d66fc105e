/*
 * Supplies the native functions that the Lua side of the binding is built on, as two tables: one
 * for the prelude, and one for the wait functions once there is a host for routines. Member lookup
 * turns type descriptions into callable functions on demand. Waiting works the other way round: a
 * native routine drives the script's coroutine, resuming it after each thing it asked to wait for.
 */
#include "engine/script/state/prelude_support.h"

#include "engine/core/console.h"
#include "engine/reflect/type_info.h"
#include "engine/scene/behaviour.h"
#include "engine/script/lua_awaitable.h"
#include "engine/script/registry.h"
#include "engine/script/state/lua_state.h"
#include "engine/script/thunk.h"

namespace Engine {
namespace {

// An Object, so that a script function can carry it as its context. It points into the type
// descriptions, which must outlive it.
struct Overloads final : Object {
  std::vector<const ScriptMember*> members;
};

int CallOverloaded(lua_State* state) {
  const LuaStack stack(state);
  const auto* overloads = dynamic_cast<const Overloads*>(&stack.Context());
  if (!overloads) Raise(ErrorKind::InvalidOperation, "the method has lost its overloads");
  // The exact pass covers the whole list before the loose one starts, so an exact fit further down
  // wins over a loose fit above it. Within a pass the order of the descriptions decides.
  for (const Fit fit : {Fit::Exact, Fit::Loose}) {
    for (const ScriptMember* member : overloads->members) {
      if (member->matches(state, fit)) return member->call(state);
    }
  }
  std::string given;
  for (int index = 1; index <= stack.Top(); ++index) {
    given += (index > 1 ? ", " : "") + stack.Describe(index);
  }
  Raise(ErrorKind::Argument, "no overload takes ({})", given);
}

// (description, kind, name) -> the member's function, or nothing. A class hides its bases' members
// of the same name. Functions are made on first use, so binding a class costs next to nothing.
int FindMember(lua_State* state) {
  const LuaStack stack(state);
  const auto& type = *static_cast<const TypeInfo*>(lua_touserdata(state, 1));
  const auto kind = static_cast<ScriptMember::Kind>(lua_tointeger(state, 2));
  // Checked by type, because Lua would otherwise convert a number key such as 1 to a string.
  if (stack.TypeAt(3) != LuaStack::Type::String) return 0;
  const std::string_view name = stack.ReadString(3);

  std::vector<const ScriptMember*> found;
  // Stops at the first class that has the name, so overloads of a base are not joined with those
  // of a derived class.
  for (const TypeInfo* owner = &type; owner && found.empty(); owner = owner->base) {
    for (const ScriptMember& member : owner->scriptMembers) {
      if (member.kind == kind && member.name == name) found.push_back(&member);
    }
  }
  if (found.empty()) return 0;

  // Named after the type that was asked, even if a base owns the member.
  const std::string fullName = fmt::format("{}.{}", type.name, name);
  if (found.size() == 1) {
    stack.PushFunction(found.front()->call, fullName);
  } else {
    const auto overloads = Make<Overloads>();
    overloads->members = std::move(found);
    stack.PushFunction(&CallOverloaded, fullName, overloads.Get());
  }
  return 1;
}

int CollectProxy(lua_State* state) {
  // Lua frees a userdata without running C++ destructors, so the handle must be emptied by hand.
  // Other values are ignored.
  if (Proxy* proxy = Proxy::At(state, 1)) proxy->object = {};
  return 0;
}

int IsAlive(lua_State* state) {
  const Proxy* proxy = Proxy::At(state, 1);
  // False as well for a value that is no proxy, and for one whose handle Forget has emptied.
  lua_pushboolean(state, proxy && proxy->object);
  return 1;
}

int BytesToString(lua_State* state) {
  const LuaStack stack(state);
  stack.PushString(stack.ReadBytes(1));
  return 1;
}

int CountBytes(lua_State* state) {
  const LuaStack stack(state);
  stack.PushNumber(static_cast<double>(stack.ReadBytes(1).size()));
  return 1;
}

// Gives back its argument; the conversion happens as Thunk reads the parameter and pushes the
// result.
ByteArray NewByteArray(ByteArray bytes) { return bytes; }

// `step` resumes the script's coroutine and gives what it waits for next: a number of seconds, a
// routine, a task, true for the next frame, or nil at its end.
Routine Drive(LuaFunctionRef step) {
  while (step) {
    // A local of the coroutine, so its reference to an awaited object is held until the wait is
    // over.
    const auto wanted = step.Call<LuaValue>();
    const auto* object = std::get_if<Ref<Object>>(&wanted);
    if (const auto* seconds = std::get_if<double>(&wanted)) {
      co_await WaitSeconds(*seconds);
    } else if (object && object->As<LuaAwaitable>()) {
      co_await object->As<LuaAwaitable>()->Finish();
    } else if (object) {
      // An object that is no LuaAwaitable is taken for a routine here; CheckAwaitable is the test
      // that rejects other kinds.
      co_await object->As<RunningRoutine>();
    } else if (std::holds_alternative<bool>(wanted)) {
      // Either boolean waits one frame. Nil, or a value of a kind not handled here, ends the
      // routine.
      co_await NextFrame();
    } else {
      break;
    }
  }
}

RoutineHandle StartRoutine(LuaFunctionRef step) {
  // The function is moved into the coroutine, which takes it by value because it outlives this
  // call.
  return LuaState::Current().RoutineHost().StartRoutine(Drive(std::move(step)));
}

int CheckAwaitable(lua_State* state) {
  const LuaStack stack(state);
  if (!stack.IsObject(1, TypeOf<LuaAwaitable>()) && !stack.IsObject(1, TypeOf<RunningRoutine>())) {
    stack.Reject(1, "task or routine");
  }
  return 0;
}

int TakeResult(lua_State* state) {
  const LuaStack stack(state);
  // A routine yields no result, so nothing is returned for it; a task pushes one value.
  if (!stack.IsObject(1, TypeOf<LuaAwaitable>())) return 0;
  Marshal<LuaAwaitable>::Read(stack, 1).PushResult(stack);
  return 1;
}

// `key` is where the Lua code finds the function in the table on top, while `name` is what error
// messages show. The two differ where a helper works on behalf of a script-facing function, as
// "takeResult" does for "Routine.Await".
void AddFunction(lua_State* state, const char* key, ScriptFunction function,
                 std::string_view name) {
  LuaStack(state).PushFunction(function, name);
  lua_setfield(state, -2, key);
}

void AddSlot(lua_State* state, const char* key, Slot slot) {
  PushSlot(state, slot);
  lua_setfield(state, -2, key);
}

}  // namespace

void PushPreludeSupport(lua_State* state) {
  lua_newtable(state);
  // These are the registry's own tables and not copies, so what the prelude changes in them is
  // seen by the native side too.
  AddSlot(state, "objects", Slot::Objects);
  AddSlot(state, "classes", Slot::Classes);
  AddSlot(state, "byteArray", Slot::ByteArray);
  AddFunction(state, "findMember", &FindMember, "findMember");
  AddFunction(state, "collect", &CollectProxy, "collect");
  AddFunction(state, "isAlive", &IsAlive, "IsAlive");
  AddFunction(state, "print", &Thunk<&Console::Print>::Run, "print");
  AddFunction(state, "newBytes", &Thunk<&NewByteArray>::Run, "ByteArray.New");
  AddFunction(state, "bytesToString", &BytesToString, "ByteArray");
  AddFunction(state, "countBytes", &CountBytes, "ByteArray");
}

void PushWaitSupport(lua_State* state) {
  lua_newtable(state);
  AddFunction(state, "start", &Thunk<&StartRoutine>::Run, "Routine.Start");
  AddFunction(state, "checkAwaitable", &CheckAwaitable, "Routine.Await");
  AddFunction(state, "takeResult", &TakeResult, "Routine.Await");
}

}  // namespace Engine

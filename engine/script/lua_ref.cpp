/*
 * Keeps Lua values alive for native code by storing them in the Lua registry, and enters Lua
 * through nested LuaCall scopes that the state links together. Copies of a handle share one
 * LuaReference, whose slot turns to LUA_NOREF once it is given back. A LuaCall finds the state
 * through the handle, pushes the value, runs it under an error handler and cuts the stack back
 * when it ends. Scopes must end in the reverse order of their start, since each puts its
 * predecessor back as the innermost.
 */
#include "engine/script/lua_ref.h"

#include "engine/async/threads.h"
#include "engine/script/registry.h"
#include "engine/script/state/lua_state.h"

namespace Engine {

class LuaReference final : public Object {
 public:
  LuaReference(lua_State* stack, int index)
      : state(&LuaState::Current()), identity(lua_topointer(stack, index)) {
    // luaL_ref pops what it stores, so it gets a copy and the caller's stack stays as it was.
    lua_pushvalue(stack, index);
    slot = luaL_ref(stack, LUA_REGISTRYINDEX);
  }

  // The last copy of a handle may go on any thread, but the registry is touched on the main one.
  // The posted task captures the state and slot by value, because this object is gone when it
  // runs.
  ~LuaReference() override {
    if (slot == LUA_NOREF) return;
    if (MainThread::IsCurrent()) {
      GiveBack(state, slot);
    } else {
      MainThread::Post([state = state, slot = slot] { GiveBack(state, slot); });
    }
  }

  static void GiveBack(const Ref<LuaState>& state, int slot) {
    if (state && !state->IsBeingDestroyed()) luaL_unref(state->Raw(), LUA_REGISTRYINDEX, slot);
  }

  const Ref<LuaState> state;
  // Address of the value. While the slot holds the value, the collector cannot reuse that address,
  // so two references to one table match although their slots differ.
  const void* const identity;
  int slot;
};

namespace {

// Each level holds native frames, and LuaJIT sets no limit of its own on those.
constexpr int MaxCallDepth = 200;

// Gives null for an empty handle, a slot already given back and a closed state alike, so callers
// need one test.
LuaReference* IfUsable(const Ref<LuaReference>& handle) {
  auto* reference = static_cast<LuaReference*>(handle.Identity());
  return reference && reference->slot != LUA_NOREF && reference->state ? reference : nullptr;
}

LuaState& StateOf(const Ref<LuaReference>& handle) {
  const LuaReference* reference = IfUsable(handle);
  if (!reference) [[unlikely]] {
    Raise(ErrorKind::InvalidOperation, "the script function or table is missing or released");
  }
  return static_cast<LuaState&>(*reference->state.Identity());
}

[[noreturn]] void RaiseScriptError(lua_State* state) {
  constexpr std::string_view Marker = "\nstack traceback:";
  const char* raw = lua_tostring(state, -1);
  // Copied before the throw, because unwinding through ~LuaCall drops the message from the Lua
  // stack.
  const std::string text = raw ? std::string(raw, lua_objlen(state, -1)) : "unknown error";
  // Splits at the last marker, so a traceback quoted inside the message stays with it.
  // "boom\nstack traceback:\n..." gives the message "boom" and a trace from "stack traceback:" on;
  // without a marker the whole text is the message.
  const std::size_t split = text.rfind(Marker);
  throw Error(ErrorKind::Script, text.substr(0, split),
              split == text.npos ? "" : text.substr(split + 1));
}

template <class T>
bool ReadIfMadeAs(LuaStack stack, int index, LuaStack::Shape shape, LuaValue& value) {
  if (!stack.HasShapeClass(index, shape)) return false;
  value = Marshal<T>::Read(stack, index);
  return true;
}

LuaValue ReadTable(LuaStack stack, int index) {
  using enum LuaStack::Shape;
  LuaValue value;
  // Decided by metatable, not by fields: a plain {x = 1, y = 2} stays a table reference. Color and
  // Color32 both become a Color.
  const bool isValue = ReadIfMadeAs<Engine::Vector2>(stack, index, Vector2, value) ||
                       ReadIfMadeAs<Engine::Vector3>(stack, index, Vector3, value) ||
                       ReadIfMadeAs<Engine::Color>(stack, index, Color, value) ||
                       ReadIfMadeAs<Engine::Color>(stack, index, Color32, value) ||
                       ReadIfMadeAs<Engine::Rect>(stack, index, Rect, value);
  return isValue ? value : LuaTableRef(stack, index);
}

}  // namespace

LuaRef::LuaRef(LuaStack stack, int index) : _reference(Make<LuaReference>(stack.Raw(), index)) {}

LuaRef::operator bool() const { return IfUsable(_reference); }

void LuaRef::Release() const {
  if (LuaReference* reference = IfUsable(_reference)) {
    // The exchange marks the shared reference first, so every copy tests false and the destructor
    // does not free the slot again.
    LuaReference::GiveBack(reference->state, std::exchange(reference->slot, LUA_NOREF));
  }
}

bool LuaRef::operator==(const LuaRef& other) const {
  const LuaReference* mine = IfUsable(_reference);
  const LuaReference* theirs = IfUsable(other._reference);
  // Two unusable handles are both null here and count as equal; a usable one never equals an
  // unusable one.
  return mine && theirs ? mine->identity == theirs->identity : mine == theirs;
}

void LuaRef::Push(LuaStack stack) const {
  const LuaReference* reference = IfUsable(_reference);
  reference ? lua_rawgeti(stack.Raw(), LUA_REGISTRYINDEX, reference->slot) : stack.PushNil();
}

// Calls always run on the state's main thread of execution, never on the Lua coroutine that handed
// the function over: that one may have ended since.
LuaCall::LuaCall(LuaState& state)
    : _state(state), _stack(state.Raw()), _outer(state._innermostCall) {
  // An outermost call uses the handler already at index 1. A nested call, or one made while
  // closing, pushes its own: with 5 values on the stack, `_top` is 5 and the handler lies at 6.
  if (_outer || state._isClosing) {
    _depth = _outer ? _outer->_depth + 1 : 1;
    if (_depth > MaxCallDepth) [[unlikely]] {
      Raise(ErrorKind::Script, "stack overflow: too many nested calls between scripts and engine");
    }
    _top = lua_gettop(_stack.Raw());
    _handler = _top + 1;
    PushSlot(_stack.Raw(), Slot::Traceback);
  }
  // Comes last, because no destructor would undo it if the depth check raised.
  state._innermostCall = this;
}

LuaCall::LuaCall(const LuaRef& subject) : LuaCall(StateOf(subject._reference)) {
  const auto* reference = static_cast<const LuaReference*>(subject._reference.Identity());
  // The shared reference, not the value: IsRunning compares it, so a call through a separately
  // taken handle to the same function does not count.
  _subject = reference;
  lua_rawgeti(_stack.Raw(), LUA_REGISTRYINDEX, reference->slot);
}

LuaCall::~LuaCall() {
  lua_settop(_stack.Raw(), _top);
  _state._innermostCall = _outer;
  // A state that died during calls is kept until the outermost scope ends, which then completes
  // the closing.
  if (!_outer && !_state.IsAlive()) [[unlikely]] {
    _state.FinishClosing();
  }
}

void LuaCall::RunPushed(int arguments, int results) {
  if (lua_pcall(_stack.Raw(), arguments, results, _handler) != 0) [[unlikely]] {
    RaiseScriptError(_stack.Raw());
  }
}

void LuaCall::Index() {
  PushSlot(_stack.Raw(), Slot::Index);
  // Turns table, key, function into function, table, key, the order that a call needs.
  lua_insert(_stack.Raw(), -3);
  RunPushed(2, 1);
}

bool LuaCall::IsRunning(const LuaRef& subject) {
  const LuaReference* reference = IfUsable(subject._reference);
  if (!reference) return false;
  for (const LuaCall* call = reference->state->_innermostCall; call; call = call->_outer) {
    if (call->_subject == reference) return true;
  }
  return false;
}

int LuaTableRef::Length() const { return LuaCall(*this).Stack().Length(-1); }

std::vector<std::pair<LuaValue, LuaValue>> LuaTableRef::Entries() const {
  const LuaCall call(*this);
  const LuaStack stack = call.Stack();
  const int table = stack.Top();
  std::vector<std::pair<LuaValue, LuaValue>> entries;
  // NextEntry leaves the key, its copy and the value. Pop(2) keeps the key, from which the next
  // step goes on.
  for (stack.PushNil(); stack.NextEntry(table); stack.Pop(2)) {
    entries.emplace_back(Marshal<LuaValue>::Read(stack, -2), Marshal<LuaValue>::Read(stack, -1));
  }
  return entries;
}

// Turns the table on top into method, table, so the table becomes the first argument; hence the
// extra 1 in CallMethod's count. The steps are: table, table, name; then table, method; then
// method, table.
bool LuaTableRef::PrepareMethod(LuaCall& call, std::string_view name) {
  const LuaStack stack = call.Stack();
  lua_pushvalue(stack.Raw(), -1);
  stack.PushString(name);
  call.Index();
  lua_insert(stack.Raw(), -2);
  return stack.TypeAt(-2) == LuaStack::Type::Function;
}

LuaValue Marshal<LuaValue>::Read(LuaStack stack, int index) {
  using Type = LuaStack::Type;
  switch (stack.TypeAt(index)) {
    case Type::Nil:
      return {};
    case Type::Boolean:
      return stack.ReadBoolean(index);
    case Type::Number:
      return stack.ReadNumber(index);
    case Type::Int64:
      return Marshal<std::int64_t>::Read(stack, index);
    case Type::String:
      return std::string(stack.ReadString(index));
    case Type::Bytes:
      return Marshal<ByteArray>::Read(stack, index);
    case Type::Table:
      return ReadTable(stack, index);
    case Type::Function:
      return LuaFunctionRef(stack, index);
    case Type::Object:
      return Marshal<Ref<Object>>::Read(stack, index);
    case Type::Other:
      break;
  }
  stack.Reject(index, "plain value, table, function or object");
}

void Marshal<LuaValue>::Push(LuaStack stack, const LuaValue& value) {
  std::visit(
      [stack]<class T>(const T& held) {
        if constexpr (std::is_same_v<T, std::monostate>) {
          stack.PushNil();
        } else {
          Engine::Push(stack, held);
        }
      },
      value);
}

}  // namespace Engine

/*
 * Forwards static calls to functions that are looked up by name and signature in a type given at
 * run time. Each hook keeps one function pointer, which Setup fills and a call goes through. The
 * hooks are shared by the whole program, and another Setup replaces what they point to.
 */
#include "framework/script_host/binding_hooks.h"

namespace DODuzuvozav {
namespace {

using Delegate = Ref<LuaDelegate>;

// A function of the game module, found by its name and its signature.
template <class Signature>
class Hook {
 public:
  constexpr explicit Hook(std::string_view name) : _name(name) {}

  // The signature takes part in the lookup, so two hooks can share the name "CreateDelegate" and
  // still stand for different overloads.
  void Setup(const TypeInfo& type) { _function = type.GetFunction<Signature>(_name); }

  template <class... Args>
  auto operator()(Args&&... args) const {
    if (!_function) Raise(ErrorKind::InvalidOperation, "no game module supplies {}", _name);
    return _function(std::forward<Args>(args)...);
  }

 private:
  // A view, so the text has to outlive the hook, as the literals below do.
  std::string_view _name;
  Signature* _function = nullptr;
};

// Constant initialization has the hooks ready before any dynamic initializer runs, so no later
// constructor can wipe out a pointer that Setup has stored.
constinit Hook<void(LuaState&)> s_bind("Bind");
constinit Hook<Delegate(const TypeInfo&, LuaFunctionRef)> s_createMethod1("CreateDelegate");
constinit Hook<Delegate(const TypeInfo&, LuaFunctionRef, LuaTableRef)> s_createMethod2(
    "CreateDelegate");
constinit Hook<Delegate(Delegate, LuaFunctionRef)> s_removeMethod1("RemoveDelegate");
constinit Hook<Delegate(Delegate, Delegate)> s_removeMethod2("RemoveDelegate");
constinit Hook<void()> s_initMethod("Init");

}  // namespace

void LuaBinder::Setup(const TypeInfo& type) { s_bind.Setup(type); }

void LuaBinder::Bind(LuaState& state) { s_bind(state); }

void DelegateFactory::Setup(const TypeInfo& type) {
  s_createMethod1.Setup(type);
  s_createMethod2.Setup(type);
  s_removeMethod1.Setup(type);
  s_removeMethod2.Setup(type);
  s_initMethod.Setup(type);
}

void DelegateFactory::Init() { s_initMethod(); }

Delegate DelegateFactory::CreateDelegate(const TypeInfo& type, LuaFunctionRef function) {
  return s_createMethod1(type, std::move(function));
}

Delegate DelegateFactory::CreateDelegate(const TypeInfo& type, LuaFunctionRef function,
                                         LuaTableRef self) {
  return s_createMethod2(type, std::move(function), std::move(self));
}

Delegate DelegateFactory::RemoveDelegate(Delegate delegate, LuaFunctionRef function) {
  return s_removeMethod1(std::move(delegate), std::move(function));
}

Delegate DelegateFactory::RemoveDelegate(Delegate delegate, Delegate other) {
  return s_removeMethod2(std::move(delegate), std::move(other));
}

}  // namespace DODuzuvozav

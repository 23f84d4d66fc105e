#include "engine/reflect/module.h"
#include "framework/script_host/binding_hooks.h"
#include "game/game_module.h"

// The game decides what its scripts see. The kernel's start-up knows these two classes by their
// names, which must therefore be outside any namespace.
struct LuaBinder {
  static void Bind(Engine::LuaState& state) {
    for (const Engine::ModuleInfo* module : Engine::Modules::All()) state.Bind(*module);
  }
};

struct DelegateFactory {
  using Delegate = Engine::Ref<Engine::LuaDelegate>;

  static void Init() {
    Engine::LuaDelegate::SetMaker(&DODuzuvozav::DelegateFactory::CreateDelegate);
  }

  // One kind of delegate serves every signature, so the type is not needed.
  static Delegate ForFunction(const Engine::TypeInfo& type, Engine::LuaFunctionRef function) {
    return ForMethod(type, std::move(function), {});
  }
  static Delegate ForMethod(const Engine::TypeInfo&, Engine::LuaFunctionRef function,
                            Engine::LuaTableRef self) {
    return Engine::Make<Engine::LuaDelegate>(std::move(function), std::move(self));
  }

  static Delegate WithoutFunction(Delegate delegate, Engine::LuaFunctionRef function) {
    return delegate && delegate->function == function ? nullptr : delegate;
  }
  static Delegate WithoutDelegate(Delegate delegate, Delegate other) {
    return delegate && other && delegate->HasSameTarget(*other) ? nullptr : delegate;
  }
};

namespace Game {

void DeclareScriptBinding(Module& module) {
  module.Record<::LuaBinder>("LuaBinder").Function<&::LuaBinder::Bind>("Bind");
  module.Record<::DelegateFactory>("DelegateFactory")
      .Function<&::DelegateFactory::ForFunction>("CreateDelegate")
      .Function<&::DelegateFactory::ForMethod>("CreateDelegate")
      .Function<&::DelegateFactory::WithoutFunction>("RemoveDelegate")
      .Function<&::DelegateFactory::WithoutDelegate>("RemoveDelegate")
      .Function<&::DelegateFactory::Init>("Init");
}

}  // namespace Game

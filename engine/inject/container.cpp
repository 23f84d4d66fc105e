/*
 * Stores bindings and turns a request for a contract into an object. `Resolve` and `ResolveAll`
 * pick the bindings, and `Provide` returns the instance that the scope keeps or makes one, by the
 * factory or by `Construct` and `Inject`. Those two call `Resolve` again for each dependency, so
 * one request walks down the whole graph, with `_depth` counting the levels.
 */
#include "engine/inject/container.h"

#include <algorithm>

#include "engine/core/scope_exit.h"
#include "engine/reflect/modules.h"

namespace Engine {
namespace {

constexpr std::string_view InjectionError = "InjectionError";

// Real graphs are a few levels deep; only a cycle gets this far.
constexpr int MaxDepth = 64;

}  // namespace

Binding& Binding::WithId(std::string id) {
  _id = std::move(id);
  return *this;
}

Binding& Binding::In(Scope scope) {
  _scope = scope;
  return *this;
}

Binding& Binding::Eager() {
  _isEager = true;
  return *this;
}

Binding& Binding::FromFactory(Factory factory) {
  _factory = std::move(factory);
  return *this;
}

Binding& Binding::OnCreated(std::function<void(Container&, Object&)> callback) {
  _onCreated = std::move(callback);
  return *this;
}

Binding& Container::Bind(std::vector<const TypeInfo*> contracts, const TypeInfo& concrete) {
  for (const TypeInfo* contract : contracts) {
    // Checked before anything is stored, so a refused contract leaves no binding behind.
    if (!concrete.IsA(*contract)) {
      Raise(InjectionError, "{} cannot be bound as {}", concrete.name, contract->name);
    }
  }
  // A `std::list` never moves its elements, so this reference and the pointers from `BindingsOf`
  // stay valid while more bindings are added.
  return _bindings.emplace_back(std::move(contracts), concrete);
}

Binding& Container::BindSelfAndInterfaces(const TypeInfo& type) {
  auto contracts = type.AllInterfaces();
  contracts.insert(contracts.begin(), &type);
  return Bind(std::move(contracts), type);
}

void Container::BindEach(const TypeInfo& contract,
                         const std::function<void(const TypeInfo&, Binding&)>& configure) {
  for (const ModuleInfo* module : Modules::All()) {
    for (const TypeInfo* type : module->types) {
      // Each class is bound under itself alone, so these bindings do not answer a request for
      // `contract`.
      if (!type->isAbstract && type->IsA(contract)) configure(*type, Bind({type}, *type));
    }
  }
}

bool Container::HasBinding(const TypeInfo& contract, std::string_view id) const {
  return std::ranges::any_of(_bindings, [&](const Binding& binding) {
    return binding._id == id && std::ranges::count(binding._contracts, &contract) > 0;
  });
}

Ref<Object> Container::Resolve(const TypeInfo& contract, std::string_view id,
                               const TypeInfo* receiver) {
  // Answered before the bindings are searched, so neither an id nor a binding plays a part.
  if (&contract == &TypeOf<Container>()) return this;
  auto matches = BindingsOf(contract);
  // Ids must be equal: with one binding under "a" and another without an id, a plain request finds
  // just the second and is not ambiguous.
  std::erase_if(matches, [id](const Binding* binding) { return binding->_id != id; });
  if (matches.size() != 1) {
    Raise(InjectionError, "{} for {}{}{}", matches.empty() ? "no binding" : "several bindings",
          contract.name, id.empty() ? "" : fmt::format(" with the id \"{}\"", id),
          receiver ? ", needed by " + receiver->name : "");
  }
  return Provide(*matches.front(), {*this, contract, receiver});
}

std::vector<Ref<Object>> Container::ResolveAll(const TypeInfo& contract) {
  std::vector<Ref<Object>> all;
  for (Binding* binding : BindingsOf(contract)) {
    all.push_back(Provide(*binding, {*this, contract, nullptr}));
  }
  return all;
}

void Container::ResolveEager() {
  for (Binding& binding : _bindings) {
    // The result is dropped here, so the instance lives on in the container only where the scope
    // is `Cached` or `Single`.
    if (binding._isEager) Provide(binding, {*this, *binding._concrete, nullptr});
  }
}

void Container::Inject(Object& object) { InjectAs(object.GetType(), object); }

void Container::Install(const TypeInfo& installerType) {
  // `Construct` resolves the constructor's arguments only; `Run` fills the fields before it calls
  // the installer.
  const auto installer = Construct(installerType).As<Installer>();
  if (!installer) Raise(InjectionError, "{} is not an installer", installerType.name);
  Run(*installer);
}

std::vector<Binding*> Container::BindingsOf(const TypeInfo& contract) {
  std::vector<Binding*> found;
  for (Binding& binding : _bindings) {
    if (std::ranges::count(binding._contracts, &contract) > 0) found.push_back(&binding);
  }
  return found;
}

Ref<Object> Container::Provide(Binding& binding, const InjectionContext& context) {
  Ref<Object> unshared;
  // `Single` is keyed by the class, so the first of its bindings to be asked decides which factory
  // and callback run. The reference into `_singles` survives the inserts of nested calls, as an
  // `unordered_map` keeps its elements in place. A transient starts from the empty local and is
  // made each time.
  Ref<Object>& kept = binding._scope == Binding::Scope::Single   ? _singles[binding._concrete]
                      : binding._scope == Binding::Scope::Cached ? binding._instance
                                                                 : unshared;
  if (kept) return kept;

  // Set up before the count rises, so that the raise below lowers it again too. The 65th nested
  // call raises: a cycle through constructors or transients gets there, because `kept` is still
  // empty when it comes round.
  const ScopeExit leave([this] { --_depth; });
  if (++_depth > MaxDepth) {
    Raise(InjectionError, "{} depends on itself", binding._concrete->name);
  }
  // Kept before its fields are filled, so that two shared services may hold each other.
  kept = binding._factory ? binding._factory(context) : Construct(*binding._concrete);
  try {
    if (!binding._factory) Inject(*kept);
    if (binding._onCreated) binding._onCreated(*this, *kept);
  } catch (const std::exception&) {
    // Without this, the next request would be given the half-filled object.
    kept = nullptr;
    throw;
  }
  return kept;
}

Ref<Object> Container::Construct(const TypeInfo& type) {
  if (!type.createInjected) return type.Create();
  std::vector<Ref<Object>> arguments;
  for (const Dependency& dependency : type.injectedArguments) {
    arguments.push_back(Resolve(*dependency.contract, dependency.id, &type));
  }
  return type.createInjected(arguments);
}

void Container::InjectAs(const TypeInfo& type, Object& object) {
  // Going to the base first fills the fields from the root class down. The receiver passed on is
  // the object's own class at each level, not the base whose field is being filled.
  if (type.base) InjectAs(*type.base, object);
  for (const Dependency& field : type.injectedFields) {
    field.assign(object, Resolve(*field.contract, field.id, &object.GetType()));
  }
}

void Container::Run(Installer& installer) {
  Inject(installer);
  installer.InstallBindings(*this);
}

}  // namespace Engine

// The dependency-injection container. Main thread only.
//
// A binding says which class serves which contracts. The container makes that class as its
// description says (`InjectConstructor`, else without arguments) and fills its `Inject` fields.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/reflect/type_info.h"

namespace Engine {

class Container;

struct InjectionContext {
  Container& container;
  // The contract that was asked for.
  const TypeInfo& requested;
  // The class of the object being injected; null for a plain `Resolve`.
  const TypeInfo* receiver;
};

class Binding {
 public:
  enum class Scope {
    // A new instance for each request.
    Transient,
    // One instance for the binding.
    Cached,
    // One instance of the class, shared with the class's other single bindings.
    Single,
  };
  using Factory = std::function<Ref<Object>(const InjectionContext&)>;

  Binding(std::vector<const TypeInfo*> contracts, const TypeInfo& concrete)
      : _contracts(std::move(contracts)), _concrete(&concrete) {}

  // Only a request with the same id finds it, or a `ResolveAll`.
  Binding& WithId(std::string id);
  Binding& In(Scope scope);
  // Made by `Container::ResolveEager`, rather than on the first request.
  Binding& Eager();
  // The factory's result is handed out as it is, without injection.
  Binding& FromFactory(Factory factory);
  // Runs once for each instance, after it has been injected.
  Binding& OnCreated(std::function<void(Container&, Object&)> callback);

 private:
  friend class Container;

  std::vector<const TypeInfo*> _contracts;
  const TypeInfo* _concrete;
  std::string _id;
  Scope _scope = Scope::Transient;
  bool _isEager = false;
  Factory _factory;
  std::function<void(Container&, Object&)> _onCreated;
  Ref<Object> _instance;
};

// A class whose job is to add bindings. Its own `Inject` fields are filled first.
class Installer : public Object {
 public:
  virtual void InstallBindings(Container& container) = 0;
};

// What a service may implement for a driver of the container to call.
struct IInitializable {
  virtual void Initialize() = 0;

 protected:
  ~IInitializable() = default;
};

struct IDisposable {
  virtual void Dispose() = 0;

 protected:
  ~IDisposable() = default;
};

struct ITickable {
  virtual void Tick() = 0;

 protected:
  ~ITickable() = default;
};

// A container resolves `Container` to itself.
class Container final : public Object {
 public:
  Binding& Bind(std::vector<const TypeInfo*> contracts, const TypeInfo& concrete);
  Binding& BindSelfAndInterfaces(const TypeInfo& type);

  template <class T>
  Binding& Bind() {
    return Bind({&TypeOf<T>()}, TypeOf<T>());
  }

  // Binds to itself each concrete class of the loaded modules that implements `contract`, and lets
  // `configure` finish each binding.
  void BindEach(const TypeInfo& contract,
                const std::function<void(const TypeInfo&, Binding&)>& configure);

  bool HasBinding(const TypeInfo& contract, std::string_view id = {}) const;

  // Raises an error unless exactly one binding matches.
  Ref<Object> Resolve(const TypeInfo& contract, std::string_view id = {},
                      const TypeInfo* receiver = nullptr);

  template <class T>
  Ref<T> Resolve(std::string_view id = {}) {
    return Resolve(TypeOf<T>(), id).template As<T>();
  }

  // One instance from each binding of the contract, whatever its id, in binding order.
  template <class T>
  std::vector<Ref<T>> ResolveAll() {
    std::vector<Ref<T>> all;
    for (const Ref<Object>& each : ResolveAll(TypeOf<T>())) all.push_back(each.As<T>());
    return all;
  }

  void ResolveEager();

  // Fills the `Inject` fields of an object made elsewhere, its bases' first.
  void Inject(Object& object);

  void Install(const TypeInfo& installerType);

  template <class T, class... Args>
  void Install(Args&&... args) {
    Run(*Make<T>(std::forward<Args>(args)...));
  }

 private:
  std::vector<Ref<Object>> ResolveAll(const TypeInfo& contract);
  std::vector<Binding*> BindingsOf(const TypeInfo& contract);
  Ref<Object> Provide(Binding& binding, const InjectionContext& context);
  Ref<Object> Construct(const TypeInfo& type);
  void InjectAs(const TypeInfo& type, Object& object);
  void Run(Installer& installer);

  std::list<Binding> _bindings;
  std::unordered_map<const TypeInfo*, Ref<Object>> _singles;
  int _depth = 0;
};

}  // namespace Engine

/*
 * Fills the container from a scan of the declarations. The fixed installers go first, then the
 * root installers that the scan found, the plugin manager, and last the component classes. For
 * each component class, the helpers turn its attribute into contracts, a scope, an id and
 * eagerness, and log the binding.
 */
#include "framework/kernel/startup/kq_runtime_installer.h"

#include "engine/inject/signal_bus.h"
#include "framework/kernel/logging/kq_logger_installer.h"
#include "framework/kernel/plugins/kq_plugin_manager.h"
#include "framework/kernel/settings/kq_settings.h"

namespace DODuzuvozav {
namespace {

using BindMethod = KQComponentAttribute::BindMethod;
using BindScope = KQComponentAttribute::BindScope;

constinit ClassLogger s_logger("KQRuntimeInstaller");

// The types under which the class is bound. With `TO_SELF_ALL`, a class with two interfaces gives
// three contracts, itself first. A method that is not handled here gives none.
std::vector<const TypeInfo*> ContractsOf(const TypeInfo& type, const KQComponentAttribute& wish) {
  if (wish.Method == BindMethod::TO_SELF) return {&type};
  if (wish.Method == BindMethod::TO_CONCRETE) return wish.ConcreteBindTypes;
  if (wish.Method != BindMethod::TO_SELF_ALL) return {};
  auto contracts = type.AllInterfaces();
  contracts.insert(contracts.begin(), &type);
  return contracts;
}

// Any scope but the first two becomes transient. The name is only for the log.
std::pair<Binding::Scope, std::string_view> ScopeAndName(BindScope scope) {
  if (scope == BindScope::SINGLE) return {Binding::Scope::Single, "single"};
  if (scope == BindScope::CACHE) return {Binding::Scope::Cached, "cached"};
  return {Binding::Scope::Transient, "transient"};
}

void BindComponent(Container& container, const TypeInfo& type, const KQComponentAttribute& wish) {
  const auto contracts = ContractsOf(type, wish);
  const auto [scope, scopeName] = ScopeAndName(wish.Scope);
  Binding& binding = container.Bind(contracts, type).WithId(wish.Id).In(scope);
  if (!wish.IsLazy) binding.Eager();

  // For a class `Foo` bound as itself and `IFoo`, single, without an id and not lazy, the logged
  // line ends in "Foo As [Foo,IFoo] single NonLazy".
  std::string names;
  for (const TypeInfo* contract : contracts) names += (names.empty() ? "" : ",") + contract->name;
  s_logger->Info(">> Auto bind KQComponent -> {} As [{}]{} {}{}", type.name, names,
                 wish.Id.empty() ? "" : fmt::format(" withId \"{}\"", wish.Id), scopeName,
                 wish.IsLazy ? "" : " NonLazy");
}

}  // namespace

void KQRuntimeInstaller::InstallBindings(Container& container) {
  container.Install<SignalBusInstaller>();
  container.Install<KQLogger::Installer>();
  container.Install<KQSettingsInstaller>();
  for (const TypeInfo* installer : _scan.rootInstallers) container.Install(*installer);
  container.BindSelfAndInterfaces(TypeOf<KQPluginManager>()).In(Binding::Scope::Single);
  for (const auto& [type, wish] : _scan.componentClasses) BindComponent(container, *type, wish);
}

}  // namespace DODuzuvozav

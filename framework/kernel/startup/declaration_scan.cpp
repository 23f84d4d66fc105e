#include "framework/kernel/startup/declaration_scan.h"

#include "engine/core/console.h"
#include "engine/reflect/modules.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view GameModulePrefix = "Game";
constexpr std::string_view FrameworkModulePrefix = "com.veltrano.";

std::vector<const TypeInfo*> ScannedTypes() {
  std::vector<const TypeInfo*> types;
  for (const ModuleInfo* module : Modules::All()) {
    const std::string& name = module->name;
    if (name.starts_with(GameModulePrefix) || name.starts_with(FrameworkModulePrefix)) {
      types.insert(types.end(), module->types.begin(), module->types.end());
    }
  }
  return types;
}

void CollectMethods(const TypeInfo& type, DeclarationScan& scan) {
  for (const FunctionInfo& method : type.functions) {
    if (const auto* hook = method.declarations.Find<KQLifecycleStartupAttribute>()) {
      Console::Log("<< KQLifecycleStartup >> -- " + type.name);
      scan.startupMethods.push_back({&type, &method, hook->Order});
    }
    if (const auto* hook = method.declarations.Find<KQLifecycleShutdownAttribute>()) {
      Console::Log("<< KQLifecycleShutdown >> -- " + type.name);
      scan.shutdownMethods.push_back({&type, &method, hook->Order});
    }
  }
}

void CollectClass(const TypeInfo& type, DeclarationScan& scan) {
  if (type.declarations.Find<KQRootInstallerAttribute>()) scan.rootInstallers.push_back(&type);
  if (const auto* installer = type.declarations.Find<KQComponentInstallerAttribute>()) {
    scan.installers.emplace_back(&type, *installer);
  }
  if (const auto* component = type.declarations.Find<KQComponentAttribute>()) {
    scan.componentClasses.emplace_back(&type, *component);
  }
}

}  // namespace

DeclarationScan DeclarationScan::Run() {
  const auto types = ScannedTypes();
  std::vector<const KQClassHookAttribute*> classHooks;
  for (const TypeInfo* type : types) {
    if (const auto* hook = type->declarations.Find<KQClassHookAttribute>()) {
      classHooks.push_back(hook);
    }
  }

  DeclarationScan scan;
  for (const TypeInfo* type : types) {
    CollectMethods(*type, scan);
    // Records, enumerations and namespaces have no instances.
    if (type->isInstance && !type->isAbstract) CollectClass(*type, scan);
    for (const KQClassHookAttribute* hook : classHooks) {
      if (type->FullName() == hook->fullName) hook->setup(*type);
    }
  }
  return scan;
}

}  // namespace DODuzuvozav

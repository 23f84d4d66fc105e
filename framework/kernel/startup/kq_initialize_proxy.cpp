#include "framework/kernel/startup/kq_initialize_proxy.h"

#include <algorithm>

#include "engine/async/task.h"
#include "engine/core/console.h"
#include "engine/device/application.h"
#include "engine/net/web_request.h"
#include "framework/kernel/plugins/kq_plugin_manager.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/kernel/startup/kq_runtime_installer.h"
#include "framework/kernel/threading/kq_async_utils.h"

namespace DODuzuvozav::KQInitializeProxy {
namespace {

bool s_isStarted = false;
[[clang::no_destroy]] constinit Ref<Engine::Container> s_container;
// The services of an earlier start-up live on, with whoever holds them.
[[clang::no_destroy]] std::vector<Ref<Engine::Container>> s_earlierContainers;
[[clang::no_destroy]] std::vector<LifecycleMethodInfo> s_shutdownMethods;

void Invoke(const LifecycleMethodInfo& hook, std::string_view marker) {
  const std::string name = fmt::format("{}.{}", hook.methodOwnerType->name, hook.method->name);
  Console::Log(fmt::format("{} [{}] -> {}", marker, hook.order, name));
  const auto* function = std::any_cast<void (*)()>(&hook.method->pointer);
  if (!function) {
    Raise(ErrorKind::InvalidOperation,
          "the hook {} must be static and have no parameters or result", name);
  }
  (*function)();
}

void FillContainer(DeclarationScan& scan) {
  // Installing into the same container again would make every binding ambiguous.
  if (s_container) s_earlierContainers.push_back(s_container);
  s_container = Make<Engine::Container>();
  s_container->Install<KQRuntimeInstaller>(scan);

  std::ranges::stable_sort(scan.installers, {}, [](const auto& each) { return each.second.Order; });
  for (const auto& [installer, declaration] : scan.installers) {
    Console::Log(">> Install KQComponentInstaller -> " + installer->name);
    s_container->Install(*installer);
  }
}

}  // namespace

void RuntimeInitialize() {
  MainThread::Claim();
  if (s_isStarted) Shutdown();
  Startup();
}

void SdkInitialize() {
  TaskScheduler::Attach();
  WebRequest::Initialize();
  Console::Log("Persist path: " + Application::PersistentDataPath());
}

void Startup() {
  s_isStarted = true;
  KQAsyncUtils::MainThreadID = CurrentThreadId();
  Console::Log("DODuzuvozav startup ...");
  Console::Log("Asset Layout Type -> Asset Type First");

  DeclarationScan scan = DeclarationScan::Run();
  s_shutdownMethods = scan.shutdownMethods;
  std::ranges::stable_sort(scan.startupMethods, {}, &LifecycleMethodInfo::order);
  for (const LifecycleMethodInfo& hook : scan.startupMethods) {
    if (hook.order < 0) Invoke(hook, ">> Invoke StartupEvent");
  }

  FillContainer(scan);
  // The context comes first, so that an eager service may already resolve through it.
  s_container->Resolve<KQContext>();
  s_container->ResolveEager();
  s_container->Resolve<KQPluginManager>()->Initialize();

  for (const LifecycleMethodInfo& hook : scan.startupMethods) {
    if (hook.order >= 0) Invoke(hook, ">> Startup event");
  }
}

void Shutdown() {
  s_isStarted = false;
  Console::Log("DODuzuvozav shutdown ...");
}

Ref<Engine::Container>& Container() { return s_container; }

const std::vector<LifecycleMethodInfo>& ShutdownMethods() { return s_shutdownMethods; }

}  // namespace DODuzuvozav::KQInitializeProxy

#include "framework/kernel/startup/kq_lifecycle_proxy.h"

#include <climits>
#include <mutex>
#include <random>

#include "engine/core/console.h"
#include "engine/device/device_profile.h"

namespace DODuzuvozav {
namespace {

constexpr std::string_view MomentNames[] = {"OnReset", "OnAwake",    "OnEnabled",
                                            "OnStart", "OnDisabled", "OnDestroyed"};

[[clang::no_destroy]] constinit Ref<KQLifecycleProxy> s_proxy;
// Recursive, because a handler may add or remove handlers.
constinit std::recursive_mutex s_mutex;
[[clang::no_destroy]] constinit Event<> s_events[std::size(MomentNames)];

}  // namespace

void KQLifecycleProxy::Startup() {
  Console::Log("DODuzuvozav Startup");
  const std::string name = fmt::format("KQLifecycleProxy[{}]", std::random_device()() % INT_MAX);
  s_proxy = SceneObject::New(name)->AddComponent<KQLifecycleProxy>();
}

void KQLifecycleProxy::Shutdown() {
  Console::Log("DODuzuvozav Shutdown");
  if (const auto proxy = std::exchange(s_proxy, nullptr)) proxy->Destroy();
}

Ref<KQLifecycleProxy> KQLifecycleProxy::Instance() { return s_proxy; }

ListenerId KQLifecycleProxy::AddHandler(Moment moment, std::function<void()> handler) {
  const std::scoped_lock lock(s_mutex);
  return s_events[static_cast<int>(moment)].Add(std::move(handler));
}

void KQLifecycleProxy::RemoveHandler(ListenerId id) {
  const std::scoped_lock lock(s_mutex);
  for (Event<>& event : s_events) event.Remove(id);
}

void KQLifecycleProxy::OnAttach() {
  Console::Log(Name() + "KQLifecycleProxy created ");
  if (Device::IsEditor()) Relay(Moment::OnReset);
}

void KQLifecycleProxy::Relay(Moment moment) const {
  const int index = static_cast<int>(moment);
  Console::Log(fmt::format("{}KQLifecycleProxy {}", Name(), MomentNames[index]));
  try {
    const std::scoped_lock lock(s_mutex);
    s_events[index].Invoke();
  } catch (const std::exception& error) {
    Console::Error(fmt::format("{}: {}", KindOf(error), error.what()));
  }
}

}  // namespace DODuzuvozav

/*
 * Keeps the one proxy behaviour and, apart from it, a list of handlers for each moment. The
 * engine's callbacks on the proxy lead to `Relay`, which loads the moment's current list and calls
 * its handlers in the order they were added. Since the lists do not belong to the proxy, handlers
 * outlast `Shutdown` and are called again for the next proxy that `Startup` makes.
 */
#include "framework/kernel/startup/kq_lifecycle_proxy.h"

#include <atomic>
#include <climits>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/console.h"
#include "engine/device/device_profile.h"

namespace DODuzuvozav {
namespace {

// In the order of `Moment`, whose value is the index: `OnStart` is 3 and finds the fourth name.
constexpr std::string_view MomentNames[] = {"OnReset", "OnAwake",    "OnEnabled",
                                            "OnStart", "OnDisabled", "OnDestroyed"};

struct Handler {
  ListenerId id;
  std::function<void()> call;
};
using Handlers = std::vector<Handler>;
using HandlerList = std::atomic<std::shared_ptr<const Handlers>>;

[[clang::no_destroy]] constinit Ref<KQLifecycleProxy> s_proxy;
// Each list is replaced whole, never changed in place, so that a moment being relayed walks the
// list it began with, and no thread waits for another's handlers.
[[clang::no_destroy]] constinit HandlerList s_handlers[std::size(MomentNames)];

// Copies the list, changes the copy and swaps it in. If another thread was quicker, the exchange
// reloads `seen` and the round starts again. `change` may thus run several times and must not use
// up what it captured, which is why `AddHandler` copies its handler instead of moving it.
template <class Change>
void Replace(HandlerList& list, const Change& change) {
  std::shared_ptr<const Handlers> seen = list.load();
  std::shared_ptr<const Handlers> next;
  do {
    auto changed = seen ? std::make_shared<Handlers>(*seen) : std::make_shared<Handlers>();
    change(*changed);
    next = std::move(changed);
  } while (!list.compare_exchange_weak(seen, next));
}

}  // namespace

void KQLifecycleProxy::Startup() {
  Console::Log("DODuzuvozav Startup");
  const std::string name = fmt::format("KQLifecycleProxy[{}]", std::random_device()() % INT_MAX);
  s_proxy = SceneObject::New(name)->AddComponent<KQLifecycleProxy>();
}

void KQLifecycleProxy::Shutdown() {
  Console::Log("DODuzuvozav Shutdown");
  // The reference is emptied first, so `Instance` gives nothing while the proxy is being
  // destroyed, and a second call finds nothing to destroy.
  if (const auto proxy = std::exchange(s_proxy, nullptr)) proxy->Destroy();
}

Ref<KQLifecycleProxy> KQLifecycleProxy::Instance() { return s_proxy; }

ListenerId KQLifecycleProxy::AddHandler(Moment moment, std::function<void()> handler) {
  const ListenerId id = NextListenerId();
  Replace(s_handlers[static_cast<int>(moment)], [&](Handlers& handlers) {
    handlers.push_back({id, handler});
  });
  return id;
}

void KQLifecycleProxy::RemoveHandler(ListenerId id) {
  // The id does not tell its moment, so each list is searched. A relay already under way may still
  // call the handler.
  for (HandlerList& list : s_handlers) {
    Replace(list, [id](Handlers& handlers) {
      std::erase_if(handlers, [id](const Handler& each) { return each.id == id; });
    });
  }
}

void KQLifecycleProxy::OnAttach() {
  Console::Log(Name() + "KQLifecycleProxy created ");
  // Outside the editor, handlers of `OnReset` are not called at all.
  if (Device::IsEditor()) Relay(Moment::OnReset);
}

void KQLifecycleProxy::Relay(Moment moment) const {
  const int index = static_cast<int>(moment);
  Console::Log(fmt::format("{}KQLifecycleProxy {}", Name(), MomentNames[index]));
  const auto handlers = s_handlers[index].load();
  if (!handlers) return;
  try {
    for (const Handler& handler : *handlers) handler.call();
  } catch (const std::exception& error) {
    Console::Error(fmt::format("{}: {}", KindOf(error), error.what()));
  }
}

}  // namespace DODuzuvozav

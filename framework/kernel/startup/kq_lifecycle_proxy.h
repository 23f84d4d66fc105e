// Relays the moments of a behaviour's life to plain handlers. The framework does not start it.
#pragma once

#include <functional>

#include "engine/scene/behaviour.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class KQLifecycleProxy final : public Behaviour {
 public:
  enum class Moment { OnReset, OnAwake, OnEnabled, OnStart, OnDisabled, OnDestroyed };

  static void Startup();
  static void Shutdown();
  // Empty unless it is started.
  static Ref<KQLifecycleProxy> Instance();

  // Any thread may call these, also before `Startup`, and none waits for a handler that is running.
  // One added while a moment is relayed is first called at the next. An error from a handler is
  // written to the console, and ends that moment's calls.
  static ListenerId AddHandler(Moment moment, std::function<void()> handler);
  static void RemoveHandler(ListenerId id);

 private:
  void OnAttach() override;
  void OnWake() override { Relay(Moment::OnAwake); }
  void OnEnable() override { Relay(Moment::OnEnabled); }
  void OnStart() override { Relay(Moment::OnStart); }
  void OnDisable() override { Relay(Moment::OnDisabled); }
  void OnDestroy() override { Relay(Moment::OnDestroyed); }

  void Relay(Moment moment) const;
};

}  // namespace DODuzuvozav

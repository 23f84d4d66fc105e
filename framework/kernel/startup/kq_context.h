// The way to services and settings records for code that is not itself injected.
#pragma once

#include "engine/inject/container.h"
#include "engine/inject/signal_bus.h"
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

class KQContext final : public Object, public IInitializable, public IDisposable, public ITickable {
 public:
  // The context made last; empty before the start-up.
  static const Ref<KQContext>& Instance();

  // Raises an error before the start-up, and for a class that is not bound. Main thread only.
  template <class T>
  static Ref<T> Resolve() {
    return Resolve(TypeOf<T>()).template As<T>();
  }

  KQContext();

  void Initialize() override;
  void Dispose() override;
  void Tick() override;

  Ref<IKQLogger> logger;
  Ref<Engine::Container> Container;
  Ref<Engine::SignalBus> SignalBus;
  // The frame of the last `Tick`.
  int FrameCount = 0;

 private:
  static Ref<Object> Resolve(const TypeInfo& contract);
};

}  // namespace DODuzuvozav

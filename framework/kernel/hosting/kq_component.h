// The base of the framework's long-lived services that need the frame callbacks.
#pragma once

#include "engine/scene/behaviour.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {

struct IKQComponent {
  // The game restarts in place: drop the script callbacks and the state of the run.
  virtual void Restart() = 0;

 protected:
  ~IKQComponent() = default;
};

class KQComponent : public Behaviour, public IKQComponent {
 public:
  void Restart() override {}

 protected:
  KQComponent() = default;

  // Runs once, after the constructor and before the wake.
  virtual void OnInitialize() {}

  // Tagged with the name of the concrete class. It is there from `OnInitialize` on.
  Ref<IKQLogger> Logger;

 private:
  void OnAttach() final {
    Logger = KQLogger::GetLogger(*this);
    OnInitialize();
  }
};

}  // namespace DODuzuvozav

// Gives each object that asks the container for an `IKQLogger` a new one, named after its class.
#pragma once

#include "engine/inject/container.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav {

class KQLogger::Installer final : public Engine::Installer {
 public:
  void InstallBindings(Container& container) override {
    container.Bind<IKQLogger>().FromFactory([](const InjectionContext& context) -> Ref<Object> {
      const TypeInfo* receiver = context.receiver;
      if (!receiver) return GetLogger("");
      const auto logger = GetLogger(receiver->name);
      return receiver->nameSpace.starts_with("DODuzuvozav") ? logger->WithPrefixKQTag() : logger;
    });
  }
};

}  // namespace DODuzuvozav

#include "framework/kernel/startup/kq_context.h"

#include "engine/async/clock.h"

namespace DODuzuvozav {
namespace {

[[clang::no_destroy]] constinit Ref<KQContext> s_instance;

}  // namespace

const Ref<KQContext>& KQContext::Instance() { return s_instance; }

Ref<Object> KQContext::Resolve(const TypeInfo& contract) {
  if (!s_instance) {
    Raise(ErrorKind::InvalidOperation, "{} cannot be resolved before the kernel has started",
          contract.name);
  }
  return s_instance->Container->Resolve(contract);
}

KQContext::KQContext() { s_instance = this; }

void KQContext::Initialize() { logger->Info("initialize"); }

void KQContext::Dispose() { logger->Info("dispose"); }

void KQContext::Tick() { FrameCount = Time::FrameCount(); }

}  // namespace DODuzuvozav

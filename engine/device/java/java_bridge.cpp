/*
 * Turns away calls from unattached threads before `JavaStandIn` sees them, so they leave no trace
 * in its log.
 */
#include "engine/device/java/java_bridge.h"

#include "engine/async/threads.h"
#include "engine/device/java/java_stand_in.h"

namespace Engine::JavaBridge {
namespace {

// A flag and not a count: one detach undoes any number of attaches. The main thread passes
// whatever its flag says.
thread_local bool s_attached = false;

}  // namespace

void AttachCurrentThread() { s_attached = true; }

void DetachCurrentThread() { s_attached = false; }

bool IsCurrentThreadAttached() { return s_attached || MainThread::IsCurrent(); }

JavaValue CallStatic(std::string_view className, std::string_view method,
                     const std::vector<JavaValue>& arguments) {
  if (!IsCurrentThreadAttached()) {
    Raise(JavaError, "{}.{} was called on a thread that is not attached", className, method);
  }
  return JavaStandIn::Answer(className, method, arguments);
}

}  // namespace Engine::JavaBridge

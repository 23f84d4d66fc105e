/*
 * Counts the attachments of each worker thread, so that only the outermost pair reaches the Java
 * bridge: after two attaches, the first detach only lowers the count to 1.
 */
#include "framework/kernel/threading/kq_android_jni_utils.h"

#include "engine/device/java/java_bridge.h"
#include "framework/kernel/threading/kq_async_utils.h"

namespace DODuzuvozav::KQAndroidJniUtils {
namespace {

thread_local int s_jniInvokingCount = 0;

}  // namespace

void AttachJNI() {
  if (KQAsyncUtils::IsInMainThread()) return;
  if (s_jniInvokingCount++ == 0) JavaBridge::AttachCurrentThread();
}

void DetachJNI() {
  if (KQAsyncUtils::IsInMainThread()) return;
  if (--s_jniInvokingCount == 0) JavaBridge::DetachCurrentThread();
}

}  // namespace DODuzuvozav::KQAndroidJniUtils

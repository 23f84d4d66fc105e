/*
 * Polls for the Escape key, which is how Android's back key arrives, once a frame.
 */
#include "platform/system/android_back_dispatcher.h"

#include "engine/device/device_profile.h"
#include "engine/input/input.h"
#include "framework/script_host/lua_manager.h"

namespace DODuzuvozav {

void AndroidBackDispatcher::OnStart() {
  // The editor keeps the component, so Escape on a keyboard can trigger the call there.
  if (Device::Platform() != RuntimePlatform::Android && !Device::IsEditor()) Destroy();
}

void AndroidBackDispatcher::OnFrame() {
  if (Input::KeyWentDown(Key::Escape)) LuaManager::Instance()->CallFunction("OnAndroidBackTouched");
}

}  // namespace DODuzuvozav

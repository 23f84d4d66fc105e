// Forwards what any finger does, anywhere on the screen, to the methods of one script table:
// "onFingerDown", "onFingerUp", "onFingerTap" and "onFingerSwipe". It must have all four.
#pragma once

#include <array>

#include "engine/script/lua_ref.h"
#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class TouchBridge final : public KQComponent {
 public:
  static const Ref<TouchBridge>& Instance();

  // The table takes the place of an earlier one.
  void Initialize(LuaTableRef touchManager);
  void OnManagerDestroy();
  void Restart() override { OnManagerDestroy(); }

 private:
  void Forward(std::string_view method, auto... arguments) const;

  void OnWake() override;
  void OnDestroy() override { OnManagerDestroy(); }

  LuaTableRef _touchManager;
  ListenerId _down = 0;
  ListenerId _up = 0;
  ListenerId _tap = 0;
  ListenerId _swipe = 0;
};

}  // namespace DODuzuvozav

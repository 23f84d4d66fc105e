// Turns a press of the back key into a call of the script function "OnAndroidBackTouched". It
// removes itself on a platform without that key.
#pragma once

#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class AndroidBackDispatcher final : public KQComponent {
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace DODuzuvozav

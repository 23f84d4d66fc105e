// One binding of a script function to one event of one control. It lasts until it is destroyed.
#pragma once

#include <functional>
#include <string_view>

#include "engine/scene/scene_object.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

namespace ControlEventListenerType {
inline constexpr std::string_view ButtonOnClick = "Button.onClick";
inline constexpr std::string_view InputFieldOnValueChanged = "InputField.onValueChanged";
inline constexpr std::string_view InputFieldOnEndEdit = "InputField.onEndEdit";
inline constexpr std::string_view ScrollRectOnValueChanged = "ScrollRect.onValueChanged";
inline constexpr std::string_view ToggleOnValueChanged = "Toggle.onValueChanged";
inline constexpr std::string_view SliderOnValueChanged = "Slider.onValueChanged";
inline constexpr std::string_view DropdownValueChanged = "Dropdown.onValueChanged";
}  // namespace ControlEventListenerType

class ControlEventListener final : public Object {
 public:
  // An unknown type, or an object without that control, gives a binding that hears nothing.
  ControlEventListener(std::string_view type, SceneObject& object, LuaFunctionRef function);

  // Read anew at each event.
  LuaFunctionRef listener;

 private:
  template <class Control, class ControlEvent>
  void Subscribe(SceneObject& object, const Ref<ControlEvent> Control::*member);

  void OnDispose() override;

  std::function<void()> _removeAction;
};

}  // namespace DODuzuvozav

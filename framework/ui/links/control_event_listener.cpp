#include "framework/ui/links/control_event_listener.h"

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {

template <class Control, class ControlEvent>
void ControlEventListener::Subscribe(SceneObject& object,
                                     const Ref<ControlEvent> Control::*member) {
  const Ref<Control> control = object.GetComponent<Control>();
  if (!control) return;
  const Ref<ControlEvent> event = *control.*member;
  const ListenerId id = event->Add([self = Ref(this)](const auto&... value) {
    LuaFunctionHelper::Call(self->listener, value...);
  });
  _removeAction = [event, id] { event->Remove(id); };
}

ControlEventListener::ControlEventListener(std::string_view type, SceneObject& object,
                                           LuaFunctionRef function)
    : listener(std::move(function)) {
  using namespace ControlEventListenerType;
  if (type == ButtonOnClick) Subscribe(object, &Button::onClick);
  if (type == InputFieldOnValueChanged) Subscribe(object, &InputField::onValueChanged);
  if (type == InputFieldOnEndEdit) Subscribe(object, &InputField::onEndEdit);
  if (type == ScrollRectOnValueChanged) Subscribe(object, &ScrollView::onValueChanged);
  if (type == ToggleOnValueChanged) Subscribe(object, &Toggle::onValueChanged);
  if (type == SliderOnValueChanged) Subscribe(object, &Slider::onValueChanged);
  if (type == DropdownValueChanged) Subscribe(object, &Dropdown::onValueChanged);
}

void ControlEventListener::OnDispose() {
  if (const auto remove = std::exchange(_removeAction, nullptr)) remove();
  listener = {};
}

}  // namespace DODuzuvozav

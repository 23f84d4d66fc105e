/*
 * Passes pointer events to the script function stored for their kind, dropping drag events from
 * any pointer other than the recorded one.
 */
#include "game/input/ui_event_notifier.h"

#include "framework/script_host/lua_function_helper.h"

namespace Game {

void UIEventNotifier::OnInitializePotentialDrag(PointerEvent& eventData) {
  // Must be recorded first, as NotifyDrag compares against it and would otherwise drop this event.
  _dragPointerID = eventData.pointerId;
  NotifyDrag(InitializePotentialDrag, eventData);
}

void UIEventNotifier::Notify(Kind kind, const PointerEvent& eventData) const {
  LuaFunctionHelper::Call(_functions[kind], eventData.position);
}

void UIEventNotifier::NotifyDrag(Kind kind, const PointerEvent& eventData) const {
  if (eventData.pointerId != _dragPointerID) return;
  LuaFunctionHelper::Call(_functions[kind], eventData.position, eventData.delta);
}

}  // namespace Game

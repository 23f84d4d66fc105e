/*
 * Registers three input components with the script module, so that scripts can install their
 * callbacks and also call the pointer handlers of two of them directly.
 */
#include "engine/reflect/module.h"
#include "game/game_module.h"
#include "game/input/holdable_button.h"
#include "game/input/pinch_dispatcher.h"
#include "game/input/ui_event_notifier.h"

namespace Game {

void DeclareInputRelays(Module& module) {
  // The two events are bound as the references themselves, so a script can put another event
  // object in their place; the button tests each for null before invoking it.
  module.Class<HoldableButton, Button>("HoldableButton")
      .PublicField<&HoldableButton::holdSeconds>("holdSeconds")
      .Property<&HoldableButton::onNormalClick>("onNormalClick")
      .Property<&HoldableButton::onHold>("onHold")
      .Method<&HoldableButton::RegLuaOnNormalClickEvent>("RegLuaOnNormalClickEvent")
      .Method<&HoldableButton::RegLuaOnHoldEvent>("RegLuaOnHoldEvent")
      .Method<&HoldableButton::GetButtonState>("GetButtonState")
      .Method<&HoldableButton::OnPointerDown>("OnPointerDown")
      .Method<&HoldableButton::OnPointerUp>("OnPointerUp");

  // Only the registration functions are offered, since the dispatcher gets its input from
  // listeners it adds itself.
  module.Class<PinchDispatcher, Behaviour>("PinchDispatcher")
      .Method<&PinchDispatcher::RegLuaOnMove>("RegLuaOnMove")
      .Method<&PinchDispatcher::RegLuaOnPinch>("RegLuaOnPinch")
      .Method<&PinchDispatcher::RegLuaOnWheel>("RegLuaOnWheel");

  using N = UIEventNotifier;
  // Each instantiation of Reg is a separate member function that fills one slot of the function
  // array. The Kind in the template argument must therefore match the event in the script name, or
  // a script's function would be called for a different event.
  module.Class<N, Behaviour>("UIEventNotifier")
      .Method<&N::Reg<N::InitializePotentialDrag>>("RegOnInitializePotentialDrag")
      .Method<&N::Reg<N::BeginDrag>>("RegOnBeginDrag")
      .Method<&N::Reg<N::EndDrag>>("RegOnEndDrag")
      .Method<&N::Reg<N::Drag>>("RegOnDrag")
      .Method<&N::Reg<N::Click>>("RegOnPointerClick")
      .Method<&N::Reg<N::Down>>("RegOnPointerDown")
      .Method<&N::Reg<N::Up>>("RegOnPointerUp")
      .Method<&N::OnInitializePotentialDrag>("OnInitializePotentialDrag")
      .Method<&N::OnBeginDrag>("OnBeginDrag")
      .Method<&N::OnEndDrag>("OnEndDrag")
      .Method<&N::OnDrag>("OnDrag")
      .Method<&N::OnPointerClick>("OnPointerClick")
      .Method<&N::OnPointerDown>("OnPointerDown")
      .Method<&N::OnPointerUp>("OnPointerUp");
}

}  // namespace Game

/*
 * Turns pointer and wheel input into calls on the handlers of scene objects. A pointer has a Press
 * from its down to its up; Follow takes it out of the list, finds what is under the pointer, and
 * runs Enter, Begin, Move and End as needed, in that order. The first system in `s_enabled` acts
 * on input, and the others listen but return at once. The objects for click, press and drag are
 * chosen when the pointer goes down and need not be the same one.
 */
#include "engine/ui/events/event_system.h"

#include <algorithm>

#include "engine/ui/canvas/canvas_walk.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {
namespace {

constexpr float DragThresholdPixels = 10;

[[clang::no_destroy]] std::vector<EventSystem*> s_enabled;

template <class Handler>
Handler* AsHandler(const Ref<Component>& component) {
  auto* handler = dynamic_cast<Handler*>(component.Get());
  const auto* behaviour = handler ? dynamic_cast<Behaviour*>(component.Get()) : nullptr;
  return behaviour && behaviour->IsActiveAndEnabled() ? handler : nullptr;
}

// The nearest object at or above `start` with an enabled handler that passes `test`.
template <class Handler, class Test>
Ref<SceneObject> FindHandler(const Ref<SceneObject>& start, const Test& test) {
  for (Transform* node = start ? &start->GetTransform() : nullptr; node; node = node->Parent()) {
    SceneObject& object = node->GetSceneObject();
    // By index, with the size read anew, since `test` may run a component's code that changes the
    // list.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
      Handler* handler = AsHandler<Handler>(object.Components()[i]);
      if (handler && test(*handler)) return &object;
    }
  }
  return nullptr;
}

template <class Handler>
Ref<SceneObject> FindHandler(const Ref<SceneObject>& start) {
  return FindHandler<Handler>(start, [](Handler&) { return true; });
}

template <class Handler, class Argument>
void Send(const Ref<SceneObject>& target, void (Handler::*method)(Argument),
          std::type_identity_t<Argument> argument) {
  if (!target) return;
  // A copy, since a handler may add or remove components. Whether one is enabled is asked just
  // before its call, so a handler can switch off a later one.
  for (const Ref<Component>& component : std::vector(target->Components())) {
    Handler* handler = AsHandler<Handler>(component);
    if (handler) RunReported([&] { (handler->*method)(argument); });
  }
}

}  // namespace

Ref<EventSystem> EventSystem::Current() { return s_enabled.empty() ? nullptr : s_enabled.front(); }

EventSystem& EventSystem::Provide() {
  // OnEnable must have run by the time AddComponent returns, since it fills the list that is read
  // next.
  if (s_enabled.empty()) SceneObject::New("EventSystem")->AddComponent<EventSystem>();
  return *s_enabled.front();
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastHit>& hits) {
  hits.clear();
  FindGraphicsAt(screenPoint, _candidates);
  for (const Ref<Graphic>& graphic : _candidates) {
    const RaycastHit hit{&graphic->GetSceneObject(),
                         Canvas::RootOf(graphic->GetTransform())->worldCamera};
    const auto refuses = [&](IRaycastFilter& filter) {
      return !filter.IsRaycastLocationValid(screenPoint, hit.camera);
    };
    // One refusing filter, on the graphic's object or above it, is enough to drop the hit.
    if (!FindHandler<IRaycastFilter>(hit.sceneObject, refuses)) hits.push_back(hit);
  }
  _candidates.clear();
}

void EventSystem::SetSelected(Ref<SceneObject> object) {
  if (object == _selected) return;
  // The new selection is stored before the old one is told. If that handler selects something
  // else, the check below keeps `object` from hearing that it is selected.
  Send(std::exchange(_selected, object), &ISelectHandler::OnSelectionChanged, false);
  if (object == _selected) Send(object, &ISelectHandler::OnSelectionChanged, true);
}

RaycastHit EventSystem::TopHit(Vector2 screenPoint) {
  RaycastAll(screenPoint, _hits);
  const RaycastHit top = _hits.empty() ? RaycastHit() : _hits.front();
  _hits.clear();
  return top;
}

void EventSystem::Follow(const PointerChange& change) {
  if (Current().Get() != this) return;
  using Kind = PointerChange::Kind;
  // Out of the list while its handlers run, since they may do anything to this object.
  Press press;
  const auto found = std::ranges::find_if(
      _presses, [&](const Press& each) { return each.event->pointerId == change.pointerId; });
  if (found != _presses.end()) {
    press = std::move(*found);
    _presses.erase(found);
  }
  if (change.kind == Kind::Down) {
    press = {Make<PointerEvent>()};
    press.event->pointerId = change.pointerId;
    press.event->position = press.event->pressPosition = change.position;
  }
  // Movement of a pointer that is not down has no press, so nothing is entered by hovering.
  if (!press.event) return;
  press.event->delta = change.position - std::exchange(press.event->position, change.position);

  const RaycastHit hit = TopHit(change.position);
  // Before Begin, so that a control already counts the pointer as inside when it hears of the
  // press, as Selectable::IsPressed needs.
  Enter(press, hit.sceneObject);
  if (change.kind == Kind::Down) Begin(press, hit);
  if (press.event->delta != Vector2(0)) Move(press);
  change.kind == Kind::Up ? End(press, hit) : _presses.push_back(std::move(press));
}

void EventSystem::Begin(Press& press, const RaycastHit& hit) {
  PointerEvent& event = *press.event;
  event.pressCamera = hit.camera;
  press.clicked = FindHandler<IPointerClickHandler>(hit.sceneObject);
  press.pressed = FindHandler<IPointerDownHandler>(hit.sceneObject);
  if (!press.pressed) press.pressed = FindHandler<IPointerUpHandler>(hit.sceneObject);
  press.dragged = FindHandler<IDragHandler>(hit.sceneObject);

  // A press where nothing can be selected clears the selection.
  SetSelected(FindHandler<ISelectHandler>(hit.sceneObject));
  Send(press.pressed, &IPointerDownHandler::OnPointerDown, event);
  Send(press.dragged, &IInitializePotentialDragHandler::OnInitializePotentialDrag, event);
}

void EventSystem::Move(Press& press) {
  PointerEvent& event = *press.event;
  if (!press.dragged) return;
  if (!event.dragging) {
    // From the press, not the last step: two steps of 6 pixels the same way make 12 and start the
    // drag.
    const float distance = glm::distance(event.position, event.pressPosition);
    if (event.useDragThreshold && distance < DragThresholdPixels) return;
    event.dragging = true;
    Send(press.dragged, &IBeginDragHandler::OnBeginDrag, event);
    // A drag on another object cancels the click, so dragging a list by one of its buttons does
    // not click that button. An object that handles both keeps its click.
    if (press.clicked != press.dragged) press.clicked = nullptr;
    if (press.pressed != press.dragged) {
      // Forgotten as it is told, so End does not send a second release.
      Send(std::exchange(press.pressed, nullptr), &IPointerUpHandler::OnPointerUp, event);
    }
  }
  Send(press.dragged, &IDragHandler::OnDrag, event);
}

void EventSystem::End(Press& press, const RaycastHit& hit) {
  PointerEvent& event = *press.event;
  Send(press.pressed, &IPointerUpHandler::OnPointerUp, event);
  // Released over another object it is no click. When neither is found both are null, and Send
  // ignores that.
  if (press.clicked == FindHandler<IPointerClickHandler>(hit.sceneObject)) {
    Send(press.clicked, &IPointerClickHandler::OnPointerClick, event);
  }
  if (event.dragging) Send(press.dragged, &IEndDragHandler::OnEndDrag, event);
  event.dragging = false;
  Enter(press, nullptr);
}

void EventSystem::Enter(Press& press, const Ref<SceneObject>& object) {
  if (object && !press.entered.empty() && press.entered.front() == object) return;
  const auto before = std::exchange(press.entered, {});
  // Lists the object and all its ancestors, innermost first. From one button to its neighbour in
  // the same panel, the first is left and the second entered, and the panel hears nothing.
  for (Transform* node = object ? &object->GetTransform() : nullptr; node; node = node->Parent()) {
    press.entered.emplace_back(&node->GetSceneObject());
  }
  for (const Ref<SceneObject>& each : before) {
    if (std::ranges::count(press.entered, each) > 0) continue;
    Send(each, &IPointerExitHandler::OnPointerExit, *press.event);
  }
  for (const Ref<SceneObject>& each : press.entered) {
    if (std::ranges::count(before, each) > 0) continue;
    Send(each, &IPointerEnterHandler::OnPointerEnter, *press.event);
  }
}

void EventSystem::Scroll(Vector2 position, float delta) {
  if (Current().Get() != this) return;
  const auto event = Make<PointerEvent>();
  event->position = position;
  event->scrollDelta = delta;
  Send(FindHandler<IScrollHandler>(TopHit(position).sceneObject), &IScrollHandler::OnScroll,
       *event);
}

void EventSystem::OnEnable() {
  s_enabled.push_back(this);
  _pointerListener = Input::PointerChanged().Add(std::bind_front(&EventSystem::Follow, this));
  _wheelListener = Input::WheelTurned().Add(std::bind_front(&EventSystem::Scroll, this));
}

// Open presses end with an empty hit, so controls get their release and exit but no click.
void EventSystem::OnDisable() {
  std::erase(s_enabled, this);
  Input::PointerChanged().Remove(_pointerListener);
  Input::WheelTurned().Remove(_wheelListener);
  // Nothing may be left pressed or dragged for ever.
  for (Press& press : std::exchange(_presses, {})) End(press, {});
}

}  // namespace Engine

// What the event system tells components about a pointer, and the interfaces by which they ask.
//
// An event goes to the nearest object, from the graphic that was hit upwards, with an enabled
// component that handles it. Entering and leaving go to every object on that way.
#pragma once

#include "engine/render/camera.h"

namespace Engine {

enum class PointerButton { Left, Right, Middle };

// One record serves a pointer from its press to its release. Positions are in screen pixels.
class PointerEvent final : public Object {
 public:
  int pointerId = 0;
  PointerButton button = PointerButton::Left;
  Vector2 position{};
  // Since the pointer's previous event.
  Vector2 delta{};
  Vector2 pressPosition{};
  float scrollDelta = 0;
  // The camera of the canvas that was pressed, if it has one.
  Ref<Camera> pressCamera;
  bool dragging = false;
  // Clear it at the start of a drag to have the drag begin with the first move.
  bool useDragThreshold = true;
};

struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEvent& event) = 0;
};

struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEvent& event) = 0;
};

struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEvent& event) = 0;
};

// Heard by the object that took the press; early, when another object's drag begins.
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEvent& event) = 0;
};

// A press and a release on the same object, with no other object's drag between them.
struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEvent& event) = 0;
};

// The three other drag events go to the object that has this one.
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEvent& event) = 0;
};

// At the press.
struct IInitializePotentialDragHandler {
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEvent& event) = 0;
};

struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEvent& event) = 0;
};

struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEvent& event) = 0;
};

struct IScrollHandler {
  virtual ~IScrollHandler() = default;
  virtual void OnScroll(PointerEvent& event) = 0;
};

// An object is selected from a press on it to a press elsewhere.
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelectionChanged(bool selected) = 0;
};

// Can let a pointer pass through the graphics at and below its object.
struct IRaycastFilter {
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, Ref<Camera> camera) = 0;
};

}  // namespace Engine

/*
 * Writes the values of a clip's curves into a scene and delivers its events to components.
 * `Sample` finds each track's object by its path from the root, evaluates the curve and sets the
 * field through reflection. `SendTo` looks up a receiver by name in the type of each component.
 * Setters and receivers run other code in between, so objects and components are tested again
 * before they are used.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/reflect/fields.h"

namespace Engine {
namespace {

// Searches the type and then its bases, so a derived class's receiver wins over an inherited one.
// The pointer form of `any_cast` gives null for another signature, which passes over such a
// function even if the name fits.
AnimationEvent::Receiver* FindReceiver(const TypeInfo* type, std::string_view name) {
  if (!type) return nullptr;
  for (const FunctionInfo& function : type->functions) {
    const auto* found = std::any_cast<AnimationEvent::Receiver*>(&function.pointer);
    if (found && function.name == name) return *found;
  }
  return FindReceiver(type->base, name);
}

// False when `object` has no such field.
bool Write(SceneObject& object, const AnimationTrack& track, float value) {
  std::string_view name = track.field;
  int part = 0;
  if (name.size() > 2 && name[name.size() - 2] == '.') {
    // The position modulo 4 is the part: "color.a" finds 'a' at 7 and gives 3, "localScale.x"
    // gives 0.
    const std::size_t letter = std::string_view("xyzwrgba").find(name.back());
    if (letter == name.npos) return false;
    part = static_cast<int>(letter % 4);
    name.remove_suffix(2);
  }
  for (const Ref<Component>& component : object.Components()) {
    // The first component of that class decides; if it lacks the field, later ones are not tried.
    if (!component || !component->GetType().IsNamed(track.component)) continue;
    const FieldInfo* field = FindField(component->GetType(), name);
    if (!field || !field->setNumber) return false;
    field->setNumber(component.Identity(), part, value);
    return true;
  }
  return false;
}

}  // namespace

void AnimationEvent::SendTo(SceneObject& object) const {
  // Goes over a copy, since a receiver may add or remove components.
  for (const Ref<Component>& component : std::vector(object.Components())) {
    if (!component) continue;
    if (Receiver* receiver = FindReceiver(&component->GetType(), function)) {
      RunReported([&] { receiver(*component, parameter); });
    }
  }
}

float AnimationClip::Length() const {
  if (length) return *length;
  // The events are sorted, so the last is the latest. With an event at 1.5 and a curve that ends
  // at 2, the length is 2.
  float last = _events.empty() ? 0 : _events.back().time;
  for (const AnimationTrack& track : tracks) {
    if (track.curve) last = std::max(last, track.curve->EndTime());
  }
  return last;
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
  _events = std::move(events);
  // Stable, so events with the same time keep the order they were given in.
  std::ranges::stable_sort(_events, {}, &AnimationEvent::time);
}

void AnimationClip::Sample(SceneObject& root, float time) const {
  for (const AnimationTrack& track : tracks) {
    // The root is tested for each track, because what an earlier one set off may have destroyed
    // it.
    const Ref<SceneObject> object = root.IsAlive() ? root.Find(track.path) : nullptr;
    if (!object || !track.curve) continue;
    const float value = track.curve->Evaluate(time);
    if (track.component.empty()) {
      // A curve from 0 to 1 switches the object on at the halfway value.
      if (track.field == "active") object->SetActive(value >= 0.5f);
    } else if (Write(*object, track, value) && object) {
      object->SendAnimatedProperties();
    }
  }
}

}  // namespace Engine

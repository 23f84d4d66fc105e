// Curves that drive the fields of an object and of those below it, and events on the way.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/animation_curve.h"
#include "engine/scene/scene_object.h"

namespace Engine {

struct AnimationTrack {
  // From the animated object; empty for itself.
  std::string path;
  // The name of a class, and a numeric field of it: "alpha", "localScale.x" or "color.a". Without
  // a class the only field is "active", the object's own.
  std::string component;
  std::string field;
  Ref<AnimationCurve> curve;
};

struct AnimationEvent {
  // How a component lists a receiver, with `ClassBuilder::Function`.
  using Receiver = void(Component& component, const std::string& parameter);

  // Calls the receiver of that name on each component of `object` that has one.
  void SendTo(SceneObject& object) const;

  float time = 0;
  std::string function;
  std::string parameter;
};

class AnimationClip final : public Asset {
 public:
  // As it was set, or else the time of its last key or event.
  float Length() const;

  // In the order of their times.
  const std::vector<AnimationEvent>& Events() const { return _events; }
  void SetEvents(std::vector<AnimationEvent> events);

  // Writes the values of that moment. A track whose field is not there is passed over.
  void Sample(SceneObject& root, float time) const;

  std::optional<float> length;
  bool loop = false;
  std::vector<AnimationTrack> tracks;

 private:
  std::vector<AnimationEvent> _events;
};

}  // namespace Engine

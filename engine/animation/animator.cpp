/*
 * Runs one state on each layer of a controller. `SetController` enters the first state of each
 * layer and `Play` enters one by name; `Update` then advances the playheads, samples the clips,
 * sends the events on the way and follows `next` at the end. Events can change the controller, the
 * state or the object in the middle of a step, so each entry has a number by which the step
 * notices.
 */
#include "engine/animation/animator.h"

#include "engine/core/console.h"

namespace Engine {

void Animator::SetController(Ref<AnimatorController> controller) {
  _controller = std::move(controller);
  // Drops the old entries, whose state pointers lie in the previous controller. A layer without
  // states keeps a null one, and `On` treats it as missing.
  _layers.assign(_controller ? _controller->layers.size() : 0, {});
  for (std::size_t layer = 0; layer < _layers.size(); ++layer) {
    const auto& states = _controller->layers[layer].states;
    if (!states.empty()) Enter(layer, states.front(), 0);
  }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (On(layer)) {
    for (const AnimatorState& each : _controller->layers[layer].states) {
      if (each.name == state) return Enter(layer, each, normalizedTime);
    }
  }
  Console::Warn(fmt::format("'{}' has no state '{}' on layer {}", Name(), state, layer));
}

void Animator::Update(float seconds) {
  // The size and the object's life are read again on each turn, since events of one layer may
  // change both.
  for (std::size_t layer = 0; layer < _layers.size() && IsAlive(); ++layer) {
    if (On(static_cast<int>(layer))) UpdateLayer(layer, seconds * speed);
  }
}

std::string Animator::StateName(int layer) const { return On(layer) ? On(layer)->state->name : ""; }

float Animator::NormalizedTime(int layer) const {
  return On(layer) ? static_cast<float>(On(layer)->playhead.NormalizedTime()) : 0;
}

const Animator::Playing* Animator::On(int layer) const {
  const bool exists = _controller && layer >= 0 && layer < std::ssize(_layers);
  return exists && _layers[layer].state ? &_layers[layer] : nullptr;
}

void Animator::Enter(std::size_t layer, const AnimatorState& state, float normalizedTime) {
  const double length = state.clip ? state.clip->Length() : 0;
  // Turns a fraction into seconds: 0.5 of a 2 s clip starts at 1 s. Entering the same state again
  // still takes a new number.
  _layers[layer] = {
      &state, {length, state.clip && state.clip->loop, normalizedTime * length}, ++_entries};
}

void Animator::UpdateLayer(std::size_t layer, float seconds) {
  // Keeps the controller alive for the whole step, because `state` refers into it and an event may
  // replace it.
  const Ref<AnimatorController> held = _controller;
  const AnimatorState& state = *_layers[layer].state;
  // Both speeds multiply: 2 on the animator and 0.5 on the state play at normal rate.
  const Playhead::Stride stride = _layers[layer].playhead.Advance(seconds * state.speed);
  const auto goesOn = [this, layer, entry = _layers[layer].entry] {
    return IsAlive() && layer < _layers.size() && _layers[layer].entry == entry;
  };

  if (const Ref<AnimationClip> clip = state.clip) {
    const auto& events = clip->Events();
    // Sampling comes first, so receivers find the object already posed for this step.
    clip->Sample(GetSceneObject(), static_cast<float>(_layers[layer].playhead.TimeInRound()));
    stride.ForEach(events, [&](const AnimationEvent& event) {
      // Tested before the event, as sampling may have ended this entry, and after it, as the
      // receiver may have.
      if (goesOn()) event.SendTo(GetSceneObject());
      return goesOn();
    });
  }
  // An event that played something else takes precedence over `next`.
  if (goesOn() && !state.next.empty() && _layers[layer].playhead.HasEnded()) {
    Play(state.next, static_cast<int>(layer));
  }
}

void Animator::OnDisable() {
  // Disabling the component alone keeps its place; the restart is for an object that went
  // inactive.
  if (!GetSceneObject().IsActiveInHierarchy()) SetController(_controller);
}

}  // namespace Engine

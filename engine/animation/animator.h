// Plays the clips of named states on its object: one state at a time on each layer.
#pragma once

#include <string_view>

#include "engine/animation/animation_clip.h"
#include "engine/animation/playhead.h"
#include "engine/scene/behaviour.h"

namespace Engine {

struct AnimatorState {
  std::string name;
  Ref<AnimationClip> clip;
  float speed = 1;
  // The state that follows when the clip has ended.
  std::string next;
};

struct AnimatorLayer {
  // It begins in the first.
  std::vector<AnimatorState> states;
};

class AnimatorController final : public Asset {
 public:
  // Where two drive the same field, the later wins.
  std::vector<AnimatorLayer> layers;
};

class Animator final : public Behaviour {
 public:
  const Ref<AnimatorController>& Controller() const { return _controller; }
  // Every layer begins again, as it does when the object has been inactive.
  void SetController(Ref<AnimatorController> controller);

  // It shows from the next step. A state that the layer lacks is refused with a warning.
  void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
  void Update(float seconds);

  // Empty and 0 for a layer that is not there. The time counts on past 1, also in a loop.
  std::string StateName(int layer) const;
  float NormalizedTime(int layer) const;

  float speed = 1;

 private:
  struct Playing {
    // It lies in the controller, and is null in a layer without states.
    const AnimatorState* state = nullptr;
    Playhead playhead;
    // Tells a step that one of its events has played something else.
    unsigned entry = 0;
  };

  const Playing* On(int layer) const;
  void Enter(std::size_t layer, const AnimatorState& state, float normalizedTime);
  void UpdateLayer(std::size_t layer, float seconds);

  void OnAnimationStep() override { Update(Time::Delta()); }
  void OnDisable() override;

  Ref<AnimatorController> _controller;
  std::vector<Playing> _layers;
  unsigned _entries = 0;
};

}  // namespace Engine

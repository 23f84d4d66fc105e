// The components that play a skeleton's animations, in the world and in the UI. Neither is drawn.
#pragma once

#include "engine/animation/skeleton_state.h"
#include "engine/ui/graphics/graphic.h"

namespace Engine {

// What the two have in common, on top of their own base.
template <class Base>
class SkeletonPlayer : public Base {
 public:
  const Ref<SkeletonData>& GetSkeletonData() const { return _data; }
  // Once it has woken, this ends what is playing.
  void SetSkeletonData(Ref<SkeletonData> data) {
    _data = std::move(data);
    if (_awake) BuildState();
  }

  // None until it has woken with skeleton data.
  const Ref<SkeletonState>& State() const { return _state; }
  // Raises an error while there is none.
  SkeletonState& RequireState() const {
    if (_state) return *_state;
    Raise(ErrorKind::InvalidOperation, "'{}' has no animation state yet", this->Name());
  }

  // What track 0 plays when the state is built, if the data has it.
  std::string animationName;
  bool loop = false;
  float timeScale = 1;

 private:
  void BuildState() {
    if (_state) _state->Destroy();
    _state = _data ? Make<SkeletonState>(_data) : nullptr;
    if (_data && _data->FindAnimation(animationName)) _state->SetAnimation(0, animationName, loop);
  }

  void OnWake() override {
    Base::OnWake();
    _awake = true;
    BuildState();
  }
  void OnAnimationStep() override {
    if (_state) _state->Advance(Time::Delta() * timeScale);
  }
  void OnDestroy() override {
    if (_state) _state->Destroy();
    Base::OnDestroy();
  }

  Ref<SkeletonData> _data;
  Ref<SkeletonState> _state;
  bool _awake = false;
};

class SkeletalAnimation final : public SkeletonPlayer<Behaviour> {};

class SkeletalUIAnimation final : public SkeletonPlayer<Graphic> {
 private:
  void PopulateMesh(Mesh&) override {}
};

}  // namespace Engine

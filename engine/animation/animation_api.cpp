/*
 * Declares curves, clips, animators and timelines to a reflection module, and defines how a
 * curve's key is read from data and written back. Most entries bind a name straight to a member or
 * a getter and setter; lambdas step in where arguments may be left out. The names are spelled
 * apart from the C++ members, so renaming a member leaves them as they are, while changing a
 * string changes what users of the module must write.
 */
#include "engine/animation/animator.h"
#include "engine/animation/timeline_director.h"
#include "engine/engine_module.h"
#include "engine/reflect/module.h"

namespace Engine {

// [time, value], [time, value, slope] or [time, value, inSlope, outSlope].
template <>
struct Codec<CurveKey> {
  // Turns [1, 5] into a key without slopes, [1, 5, 2] into one with slope 2 on both sides, and [1,
  // 5, 2, 3] into one that arrives with 2 and leaves with 3.
  static void Load(const DataNode& node, CurveKey& key, const DataContext&) {
    // The elements are optional so that a slope can be left empty; the check below refuses an
    // empty time or value.
    const auto numbers = Decode<std::vector<std::optional<float>>>(node);
    // The size is tested first, since the later conditions read the first two elements.
    if (numbers.size() < 2 || numbers.size() > 4 || !numbers[0] || !numbers[1]) {
      node.Reject("expected [time, value] and at most two slopes");
    }
    key = {*numbers[0], *numbers[1]};
    // With three numbers, `numbers.back()` is `numbers[2]` again, which gives both sides the same
    // slope.
    if (numbers.size() > 2) key = {key.time, key.value, numbers[2], numbers.back()};
  }
  // Writes four entries even where slopes are missing, so a key read from [1, 5] is saved in the
  // long form, which `Load` accepts as well.
  static DataNode Save(const CurveKey& key) {
    return Codec<std::vector<std::optional<float>>>::Save(
        {key.time, key.value, key.inSlope, key.outSlope});
  }
};

namespace {

void DeclareClips(Module& module) {
  using Slope = std::optional<float>;
  // Loaded keys pass through `SetKeys`, which sorts them and refuses times or values that are not
  // finite.
  module.Class<AnimationCurve, Asset>("AnimationCurve")
      .Embedded()
      .Field<&AnimationCurve::Keys, &AnimationCurve::SetKeys>("keys")
      .Constructor<>()
      .Method("AddKey",
              [](AnimationCurve& self, float time, float value, Slope in, Slope out) {
                // A single slope serves both sides. If only the outgoing one is given, the
                // incoming one stays missing.
                self.AddKey({time, value, in, out ? out : in});
              })
      .Method<&AnimationCurve::Evaluate>("Evaluate");

  module.Record<AnimationTrack>("AnimationTrack")
      .Field<&AnimationTrack::path>("path")
      .Field<&AnimationTrack::component>("component")
      .Field<&AnimationTrack::field>("field")
      .Field<&AnimationTrack::curve>("curve");

  module.Record<AnimationEvent>("AnimationEvent")
      .Field<&AnimationEvent::time>("time")
      .Field<&AnimationEvent::function>("function")
      .Field<&AnimationEvent::parameter>("parameter");

  // "length" stands for two things: the field is the optional value as it was set, the property
  // the result of `Length()`, which falls back on the last key or event. Events load through their
  // setter, which puts them in order.
  module.Class<AnimationClip, Asset>("AnimationClip")
      .Field<&AnimationClip::length>("length")
      .Field<&AnimationClip::loop>("loop")
      .Field<&AnimationClip::tracks>("tracks")
      .Field<&AnimationClip::Events, &AnimationClip::SetEvents>("events")
      .Property<&AnimationClip::Length>("length");
}

void DeclareAnimator(Module& module) {
  module.Record<AnimatorState>("AnimatorState")
      .Field<&AnimatorState::name>("name")
      .Field<&AnimatorState::clip>("clip")
      .Field<&AnimatorState::speed>("speed")
      .Field<&AnimatorState::next>("next");

  module.Record<AnimatorLayer>("AnimatorLayer").Field<&AnimatorLayer::states>("states");

  module.Class<AnimatorController, Asset>("AnimatorController")
      .Field<&AnimatorController::layers>("layers");

  using Layer = std::optional<int>;
  // The controller is bound to its setter, because assigning it has to start the first state of
  // each layer.
  module.Class<Animator, Behaviour>("Animator")
      .PublicField<&Animator::Controller, &Animator::SetController>("controller")
      .PublicField<&Animator::speed>("speed")
      .Method("Play",
              [](Animator& self, std::string_view state, Layer layer, std::optional<float> time) {
                // Left out, the layer is 0 and the state starts from its beginning.
                self.Play(state, layer.value_or(0), time.value_or(0));
              })
      .Method<&Animator::Update>("Update")
      .Method("GetCurrentState", [](Animator& self, Layer layer) {
        return std::pair(self.StateName(layer.value_or(0)), self.NormalizedTime(layer.value_or(0)));
      });
}

void DeclareTimeline(Module& module) {
  module.Record<TimelineClip>("TimelineClip")
      .Field<&TimelineClip::start>("start")
      .Field<&TimelineClip::path>("path")
      .Field<&TimelineClip::clip>("clip");

  module.Class<TimelineAsset, Asset>("TimelineAsset")
      .Field<&TimelineAsset::duration>("duration")
      .Field<&TimelineAsset::clips>("clips")
      .Property<&TimelineAsset::Duration>("duration");

  // "isPlaying" and "time" are bound to a getter alone; playback is steered with the methods
  // below.
  module.Class<TimelineDirector, Behaviour>("TimelineDirector")
      .PublicField<&TimelineDirector::timeline>("timeline")
      .PublicField<&TimelineDirector::playOnWake>("playOnWake")
      .PublicField<&TimelineDirector::loop>("loop")
      .Property<&TimelineDirector::IsPlaying>("isPlaying")
      .Property<&TimelineDirector::PlaybackTime>("time")
      .Method<&TimelineDirector::Play>("Play")
      .Method<&TimelineDirector::Pause>("Pause")
      .Method<&TimelineDirector::Resume>("Resume")
      .Method<&TimelineDirector::Stop>("Stop");
}

}  // namespace

void DeclareAnimation(Module& module) {
  DeclareClips(module);
  DeclareAnimator(module);
  DeclareTimeline(module);
}

}  // namespace Engine

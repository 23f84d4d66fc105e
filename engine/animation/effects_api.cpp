/*
 * Declares skeletal animation, particles and the position constraint to a reflection module.
 * `DeclareEffects` is the entry point: it calls one function for skeletons and one for particles,
 * then adds the constraint itself. The two skeleton players share a template, since they offer the
 * same members on different base classes.
 */
#include "engine/animation/particle_system.h"
#include "engine/animation/position_constraint.h"
#include "engine/animation/skeletal_animation.h"
#include "engine/engine_module.h"
#include "engine/reflect/module.h"

namespace Engine {
namespace {

// `T` needs the members `animationName`, `loop`, `timeScale`, `GetSkeletonData`, `SetSkeletonData`
// and `State`. The `template` keywords are required because the type of the builder depends on `T`
// and `Base`.
template <class T, class Base>
void DeclareSkeletonPlayer(Module& module, std::string_view name, std::string_view animationKey) {
  // The data comes last, since setting it starts the animation that the others name.
  module.Class<T, Base>(name)
      .template PublicField<&T::animationName>(animationKey)
      .template PublicField<&T::loop>("loop")
      .template PublicField<&T::timeScale>("timeScale")
      .template PublicField<&T::GetSkeletonData, &T::SetSkeletonData>("skeletonData")
      .template Property<&T::State>("state");
}

// The records nest: a `SkeletonData` lists its animations, and a `SkeletonClip` carries its name,
// duration and events. The two player classes come last, through the template.
void DeclareSkeletons(Module& module) {
  module.Record<SkeletonEvent>("SkeletonEvent")
      .Field<&SkeletonEvent::time>("time")
      .Field<&SkeletonEvent::name>("name");

  module.Record<SkeletonClip>("SkeletonClip")
      .Field<&SkeletonClip::name>("name")
      .Field<&SkeletonClip::duration>("duration")
      .Field<&SkeletonClip::events>("events");

  module.Class<SkeletonData, Asset>("SkeletonData").Field<&SkeletonData::animations>("animations");

  // Declared without a base and with properties alone, so it has no fields of data. `timeScale` is
  // bound by its own name, like the fields of the players.
  module.Class<TrackEntry>("TrackEntry")
      .Property<&TrackEntry::AnimationName>("animationName")
      .Property<&TrackEntry::Loop>("loop")
      .Property<&TrackEntry::TrackTime>("trackTime")
      .Property<&TrackEntry::timeScale>("timeScale");

  module.Class<SkeletonState>("SkeletonState")
      .Method<&SkeletonState::SetAnimation>("SetAnimation")
      .Method<&SkeletonState::GetCurrent>("GetCurrent")
      .Method<&SkeletonState::ClearTrack>("ClearTrack");

  // Both players keep the name in `animationName`, but the UI one shows it as "startingAnimation".
  // Data written for one therefore does not fit the other under that key.
  DeclareSkeletonPlayer<SkeletalAnimation, Behaviour>(module, "SkeletalAnimation", "animationName");
  DeclareSkeletonPlayer<SkeletalUIAnimation, Graphic>(module, "SkeletalUIAnimation",
                                                      "startingAnimation");
}

void DeclareParticles(Module& module) {
  // The settings are public fields, while "isPlaying" and "time" are properties that report on
  // playback; `Play` and `Stop` change it.
  module.Class<ParticleSystem, Behaviour>("ParticleSystem")
      .PublicField<&ParticleSystem::duration>("duration")
      .PublicField<&ParticleSystem::loop>("loop")
      .PublicField<&ParticleSystem::playOnWake>("playOnWake")
      .PublicField<&ParticleSystem::startLifetime>("startLifetime")
      .PublicField<&ParticleSystem::startColor>("startColor")
      .PublicField<&ParticleSystem::shapeScale>("shapeScale")
      .Property<&ParticleSystem::IsPlaying>("isPlaying")
      .Property<&ParticleSystem::PlaybackTime>("time")
      .Method<&ParticleSystem::Play>("Play")
      .Method<&ParticleSystem::Stop>("Stop");

  // A class of its own on `Renderer`, apart from the `ParticleSystem`, which is a `Behaviour`.
  module.Class<ParticleRenderer, Renderer>("ParticleRenderer")
      .PublicField<&ParticleRenderer::trailMaterial>("trailMaterial");
}

}  // namespace

void DeclareEffects(Module& module) {
  DeclareSkeletons(module);
  DeclareParticles(module);

  // One element of the constraint's `sources` below: a transform together with its weight.
  module.Record<ConstraintSource>("ConstraintSource")
      .Field<&ConstraintSource::transform>("transform")
      .Field<&ConstraintSource::weight>("weight");

  // `sources` is bound to the member itself, without a setter, so assigning the list runs no code
  // of the constraint; the same holds for `offset` and `constraintActive`.
  module.Class<PositionConstraint, Behaviour>("PositionConstraint")
      .Field<&PositionConstraint::sources>("sources")
      .PublicField<&PositionConstraint::offset>("offset")
      .PublicField<&PositionConstraint::constraintActive>("constraintActive");
}

}  // namespace Engine

#include "engine/reflect/module.h"
#include "framework/ui/animation/animation_event_stub.h"
#include "framework/ui/animation/effect_utility.h"
#include "framework/ui/animation/particle_utility.h"
#include "framework/ui/animation/skeletal_animation_extensions.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {
namespace {

template <class Player>
ClassBuilder<Player> ExtendSkeleton(Module& module) {
  using Extensions = SkeletonExtensions<Player>;
  return module.Extend<Player>()
      .template Method<&Extensions::PlayAnimation>("PlayAnimation")
      .template Method<&Extensions::HasAnimation>("HasAnimation")
      .template Method<&Extensions::WaitForAnimationComplete>("WaitForAnimationComplete")
      .template Method<&Extensions::WaitForAnimationEvent>("WaitForAnimationEvent");
}

void DispatchClipEvent(Component& stub, const std::string& eventName) {
  static_cast<AnimationEventStub&>(stub).DispatchEvent(eventName);
}

void DeclareEffectUtility(Module& module) {
  using Target = Ref<SceneObject>;
  module.Namespace("Utility")
      .Method("SetMeshRenderColor",
              [](Target object, Color color) { Utility::SetMeshRenderColor(object, {color}); })
      .Method<&Utility::SetMeshRenderColor>("SetMeshRenderColor")
      .Method<&Utility::GetMeshMaterialColors>("GetMeshMaterialColors")
      .Method("MeshRendererFade",
              [](Target object, std::optional<std::vector<float>> alphas, float fadeTime,
                 std::function<void()> onComplete) {
                Utility::MeshRendererFade(object, alphas.value_or(std::vector<float>()), fadeTime,
                                          onComplete);
              })
      .Method<&Utility::SetSkeletalUIAlpha>("SetSkeletalUIAlpha")
      .Method<&Utility::SyncAnimatorState>("SyncAnimatorState")
      .Method<&Utility::GetParticleSystemLifeTime>("GetParticleSystemLifeTime")
      .Method<&Utility::PlayParticles>("PlayParticles")
      .Method<&Utility::Set3DParticlesOrder>("Set3DParticlesOrder");
}

}  // namespace

void DeclareAnimationBindings(Module& module) {
  ExtendSkeleton<SkeletalAnimation>(module);
  ExtendSkeleton<SkeletalUIAnimation>(module)
      .Method<&SkeletalUIAnimationExtensions::GetAnimationDuration>("GetAnimationDuration");

  module.Namespace("ParticleUtility")
      .Method<&ParticleUtility::SetParticleColor>("SetParticleColor")
      .Method<&ParticleUtility::SetParticleScale>("SetParticleScale")
      .Method<&ParticleUtility::SetParticleScaleX>("SetParticleScaleX")
      .Method<&ParticleUtility::SetParticleScaleY>("SetParticleScaleY")
      .Method<&ParticleUtility::GetLoop>("GetLoop")
      .Method<&ParticleUtility::SetLoop>("SetLoop")
      .Method<&ParticleUtility::GetDuration>("GetDuration")
      .Method<&ParticleUtility::SetDuration>("SetDuration")
      .Method<&ParticleUtility::SetRenderMaterial>("SetRenderMaterial")
      .Method<&ParticleUtility::SetTrailRenderMaterial>("SetTrailRenderMaterial");

  module.Class<AnimationEventStub, Behaviour>("AnimationEventStub")
      .Function<&DispatchClipEvent>("DispatchEvent")
      .Method<&AnimationEventStub::DispatchEvent>("DispatchEvent")
      .Method<&AnimationEventStub::AddListener>("AddListener")
      .Method<&AnimationEventStub::RemoveListener>("RemoveListener");

  DeclareEffectUtility(module);
}

}  // namespace DODuzuvozav

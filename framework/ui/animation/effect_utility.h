// The members of `Utility` that reach into meshes, skeletons, animators and particles. Each does
// nothing, or gives 0 or an empty list, when the object is absent or lacks the component.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::Utility {

// These three work on the mesh renderer's own copies of its materials.

// Raises an error when there are more colours than materials.
void SetMeshRenderColor(const Ref<SceneObject>& object, const std::vector<Color>& colors);
// The alpha of each.
std::vector<float> GetMeshMaterialColors(const Ref<SceneObject>& object);
// Takes one alpha for each material, or none to fade all out. `onComplete` is called for each.
void MeshRendererFade(const Ref<SceneObject>& object, const std::vector<float>& targetAlphas,
                      float fadeTime, const std::function<void()>& onComplete);

void SetSkeletalUIAlpha(const Ref<SceneObject>& object, float alpha);

// Puts `target` where `source` is, if that state is one of the names: 0 then, and 1 otherwise.
int SyncAnimatorState(Animator& source, Animator& target,
                      const std::vector<std::string>& potentialNames, int layerIndex);

// These three work on the active objects at and below `object`.

// The longest start lifetime.
float GetParticleSystemLifeTime(const Ref<SceneObject>& object);
// Plays each from its start, and calls `onEnd` after that lifetime.
void PlayParticles(const Ref<SceneObject>& object, LuaFunctionRef onEnd);
void Set3DParticlesOrder(const Ref<SceneObject>& object, int order);

}  // namespace DODuzuvozav::Utility

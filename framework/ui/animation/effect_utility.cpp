/*
 * Changes the look of renderers, skeletal graphics and particles found through a scene object, and
 * copies one animator's state to another. The mesh functions go slot by slot over the renderer's
 * materials, so a position in a list passed in or out is the position of a material. The particle
 * functions loop over what ComponentsBelow gathers, and the end of an effect is timed by the
 * longest start lifetime among its systems.
 */
#include "framework/ui/animation/effect_utility.h"

#include <algorithm>

#include "engine/animation/particle_system.h"
#include "engine/animation/skeletal_animation.h"
#include "engine/tween/material_motions.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/script_host/lua_function_helper.h"
#include "framework/script_host/utility/utility.h"

namespace DODuzuvozav::Utility {
namespace {

using SceneObjectExtensions::FindComponent;

constexpr const char* TintColor = "_TintColor";
constexpr const char* MainColor = "_Color";

// An absent object gives an empty list, so callers can loop without a check of their own.
template <class T>
std::vector<Ref<T>> ComponentsBelow(const Ref<SceneObject>& object) {
  return object ? object->GetComponentsInChildren<T>() : std::vector<Ref<T>>();
}

// The tint colour wins when a material has both; the main colour is the fallback and is not
// checked for.
const char* ColorProperty(const Material& material) {
  return material.HasColor(TintColor) ? TintColor : MainColor;
}

// Looks for the main colour first, and gives 0 for a material with neither.
float AlphaOf(const Material& material) {
  for (const char* property : {MainColor, TintColor}) {
    if (material.HasColor(property)) return material.GetColor(property).a;
  }
  return 0;
}

[[noreturn]] void RaiseMismatch(const Renderer& renderer, std::size_t values) {
  Raise(ErrorKind::OutOfRange, "'{}' has {} materials, not {}", renderer.Name(),
        renderer.sharedMaterials.size(), values);
}

}  // namespace

void SetMeshRenderColor(const Ref<SceneObject>& object, const std::vector<Color>& colors) {
  const auto renderer = FindComponent<MeshRenderer>(object);
  if (!renderer) return;
  const auto& materials = renderer->Materials();
  // Checked before the loop, so that a list that is too long changes no material. Two colours on
  // three materials set the first two and leave the third.
  if (colors.size() > materials.size()) RaiseMismatch(*renderer, colors.size());
  for (std::size_t i = 0; i < colors.size(); ++i) {
    if (materials[i]) materials[i]->SetColor(ColorProperty(*materials[i]), colors[i]);
  }
}

std::vector<float> GetMeshMaterialColors(const Ref<SceneObject>& object) {
  std::vector<float> alphas;
  if (const auto renderer = FindComponent<MeshRenderer>(object)) {
    for (const auto& material : renderer->Materials()) {
      // An empty slot still adds a 0, which keeps the list as long as the materials.
      // MeshRendererFade accepts a list of that length, so saved alphas can be handed back to it.
      alphas.push_back(material ? AlphaOf(*material) : 0);
    }
  }
  return alphas;
}

void MeshRendererFade(const Ref<SceneObject>& object, const std::vector<float>& targetAlphas,
                      float fadeTime, const std::function<void()>& onComplete) {
  const auto renderer = FindComponent<MeshRenderer>(object);
  if (!renderer) return;
  const auto& materials = renderer->Materials();
  if (!targetAlphas.empty() && targetAlphas.size() != materials.size()) {
    RaiseMismatch(*renderer, targetAlphas.size());
  }
  for (std::size_t i = 0; i < materials.size(); ++i) {
    if (!materials[i]) continue;
    Material& material = *materials[i];
    const char* property = ColorProperty(material);
    // The end colour starts from the present one, so only the alpha moves.
    Color end = material.GetColor(property);
    end.a = targetAlphas.empty() ? 0 : targetAlphas[i];
    // There is one motion for each filled slot: with three slots, one of them empty, `onComplete`
    // is called twice.
    TintMaterial(material, property, end, fadeTime)->SetHandler(MotionEvent::Complete, onComplete);
  }
}

void SetSkeletalUIAlpha(const Ref<SceneObject>& object, float alpha) {
  const auto graphic = FindComponent<SkeletalUIAnimation>(object);
  if (!graphic) return;
  Color color = graphic->GetColor();
  color.a = alpha;
  graphic->SetColor(color);
}

int SyncAnimatorState(Animator& source, Animator& target,
                      const std::vector<std::string>& potentialNames, int layerIndex) {
  const std::string state = source.StateName(layerIndex);
  if (state.empty() || std::ranges::count(potentialNames, state) == 0) return 1;
  target.Play(state, layerIndex, source.NormalizedTime(layerIndex));
  // A step of zero time, which adds nothing to the position just copied.
  target.Update(0);
  return 0;
}

float GetParticleSystemLifeTime(const Ref<SceneObject>& object) {
  float longest = 0;
  for (const auto& system : ComponentsBelow<ParticleSystem>(object)) {
    // Lifetimes of 0.5, 2 and 1.2 give 2; a system's duration plays no part.
    longest = std::max(longest, system->startLifetime);
  }
  return longest;
}

void PlayParticles(const Ref<SceneObject>& object, LuaFunctionRef onEnd) {
  for (const auto& system : ComponentsBelow<ParticleSystem>(object)) {
    system->Stop();
    system->Play();
  }
  // Scheduled even when no system was found, then with a delay of 0.
  DelayCall([onEnd = std::move(onEnd)] { LuaFunctionHelper::Call(onEnd); },
            GetParticleSystemLifeTime(object));
}

void Set3DParticlesOrder(const Ref<SceneObject>& object, int order) {
  for (const auto& renderer : ComponentsBelow<ParticleRenderer>(object)) {
    renderer->sortingOrder = order;
  }
}

}  // namespace DODuzuvozav::Utility

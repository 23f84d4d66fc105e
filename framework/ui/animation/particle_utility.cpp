/*
 * Gets and sets the properties of particle systems and their renderers for callers that may hold
 * either the scene object or the component. Every function goes through Resolve, by way of
 * GetParticle or GetParticleRenderer, and checks the result before it touches a property. Nothing
 * is stored here, so the lookup is repeated on each call.
 */
#include "framework/ui/animation/particle_utility.h"

namespace DODuzuvozav::ParticleUtility {
namespace {

// A scene object is asked for its T; anything else must be a T itself. A component of another kind
// is not traced back to its scene object, so it gives nothing even if a T sits beside it.
template <class T>
Ref<T> Resolve(const Ref<Object>& goOrComponent) {
  const auto object = goOrComponent.As<SceneObject>();
  return object ? object->GetComponent<T>() : goOrComponent.As<T>();
}

}  // namespace

Ref<ParticleSystem> GetParticle(const Ref<Object>& goOrComponent) {
  return Resolve<ParticleSystem>(goOrComponent);
}

Ref<ParticleRenderer> GetParticleRenderer(const Ref<Object>& goOrComponent) {
  return Resolve<ParticleRenderer>(goOrComponent);
}

void SetParticleColor(const Ref<Object>& goOrComponent, Color color) {
  if (const auto system = GetParticle(goOrComponent)) system->startColor = color;
}

void SetParticleScale(const Ref<Object>& goOrComponent, Vector3 scale) {
  if (const auto system = GetParticle(goOrComponent)) system->shapeScale = scale;
}

// Writes one axis and leaves the other two as they were.
void SetParticleScaleX(const Ref<Object>& goOrComponent, float x) {
  if (const auto system = GetParticle(goOrComponent)) system->shapeScale.x = x;
}

void SetParticleScaleY(const Ref<Object>& goOrComponent, float y) {
  if (const auto system = GetParticle(goOrComponent)) system->shapeScale.y = y;
}

bool GetLoop(const Ref<Object>& goOrComponent) {
  const auto system = GetParticle(goOrComponent);
  // False can mean either that the system plays once or that there is none.
  return system && system->loop;
}

void SetLoop(const Ref<Object>& goOrComponent, bool loop) {
  if (const auto system = GetParticle(goOrComponent)) system->loop = loop;
}

float GetDuration(const Ref<Object>& goOrComponent) {
  const auto system = GetParticle(goOrComponent);
  return system ? system->duration : 0;
}

void SetDuration(const Ref<Object>& goOrComponent, float seconds) {
  if (const auto system = GetParticle(goOrComponent)) system->duration = seconds;
}

void SetRenderMaterial(const Ref<Object>& goOrComponent, Ref<Material> material) {
  if (const auto renderer = GetParticleRenderer(goOrComponent)) renderer->SetMaterial(material);
}

void SetTrailRenderMaterial(const Ref<Object>& goOrComponent, Ref<Material> material) {
  if (const auto renderer = GetParticleRenderer(goOrComponent)) renderer->trailMaterial = material;
}

}  // namespace DODuzuvozav::ParticleUtility

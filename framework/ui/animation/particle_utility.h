// Reaches a particle system, or its renderer, given as itself or as its scene object. For anything
// else a setter does nothing, and a getter gives false or 0.
#pragma once

#include "engine/animation/particle_system.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav::ParticleUtility {

Ref<ParticleSystem> GetParticle(const Ref<Object>& goOrComponent);
Ref<ParticleRenderer> GetParticleRenderer(const Ref<Object>& goOrComponent);

void SetParticleColor(const Ref<Object>& goOrComponent, Color color);
// Of the emission shape.
void SetParticleScale(const Ref<Object>& goOrComponent, Vector3 scale);
void SetParticleScaleX(const Ref<Object>& goOrComponent, float x);
void SetParticleScaleY(const Ref<Object>& goOrComponent, float y);

bool GetLoop(const Ref<Object>& goOrComponent);
void SetLoop(const Ref<Object>& goOrComponent, bool loop);
float GetDuration(const Ref<Object>& goOrComponent);
void SetDuration(const Ref<Object>& goOrComponent, float seconds);

void SetRenderMaterial(const Ref<Object>& goOrComponent, Ref<Material> material);
void SetTrailRenderMaterial(const Ref<Object>& goOrComponent, Ref<Material> material);

}  // namespace DODuzuvozav::ParticleUtility

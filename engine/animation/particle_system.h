// The settings and the time of a particle effect. Its particles are not simulated or drawn.
#pragma once

#include "engine/render/renderer.h"

namespace Engine {

class ParticleSystem final : public Behaviour {
 public:
  // Does nothing while it plays, or on an inactive object.
  void Play();
  void Stop() { _playing = false; }
  // It plays for its duration, and then for the life of its last particle.
  bool IsPlaying() const { return _playing; }
  // The seconds into the duration.
  float PlaybackTime() const;

  float duration = 5;
  bool loop = true;
  bool playOnWake = true;
  float startLifetime = 5;
  Color startColor = Color::White();
  Vector3 shapeScale{1};

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnAnimationStep() override;

  bool _playing = false;
  double _time = 0;
};

class ParticleRenderer final : public Renderer {
 public:
  Ref<Material> trailMaterial;
};

}  // namespace Engine

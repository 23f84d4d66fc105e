/*
 * Makes the graphics under one object brighten and dim together, by giving them one shared
 * material and changing its brightness in every frame. Stop takes the material off them but keeps
 * it for the next PlayBreathe.
 */
#include "game/graphics/brightness_breathe.h"

#include <cmath>

namespace Game {

void BrightnessBreathe::PlayBreathe(float lower, float upper, float duration,
                                    std::string_view boxPath) {
  // Written this way round so that NaN is refused too; OnFrame divides by the duration.
  if (!(duration > 0))
    Raise(ErrorKind::Argument, "the duration must be positive, not {}", duration);
  const Ref<SceneObject> root = GetSceneObject().Find(boxPath);
  if (!root) return;

  if (!_sharedMat) _sharedMat = Make<Material>(ShaderName);
  _graphicAry = root->GetComponentsInChildren<Graphic>();
  // Graphics whose name ends in "s" are left out and keep their own material.
  std::erase_if(_graphicAry, [](const Ref<Graphic>& graphic) {
    return graphic->Name().ends_with('s') || graphic->Name().ends_with('S');
  });
  for (const Ref<Graphic>& graphic : _graphicAry) graphic->SetMaterial(_sharedMat);
  _time = 0;
  _lower = lower;
  _upper = upper;
  _duration = duration;
  _breathing = true;
}

void BrightnessBreathe::Stop() {
  _breathing = false;
  for (const Ref<Graphic>& graphic : _graphicAry) {
    if (graphic) graphic->SetMaterial(nullptr);
  }
}

void BrightnessBreathe::OnFrame() {
  if (!_breathing || !_sharedMat) return;
  _time += Time::Delta();
  const auto phase = static_cast<float>(std::fmod(_time, _duration) / _duration);
  // Rises and falls in straight lines: with a duration of 2, the brightness is halfway at 0.5
  // seconds, at the upper bound at 1 and back at the lower at 2.
  _sharedMat->SetFloat("_Brightness", Lerp(_lower, _upper, 1 - std::abs(2 * phase - 1)));
}

// Not `OnDestroy`, since a script may start it on an object that has never been active.
void BrightnessBreathe::OnDispose() {
  Behaviour::OnDispose();
  if (_sharedMat) _sharedMat->Destroy();
}

}  // namespace Game

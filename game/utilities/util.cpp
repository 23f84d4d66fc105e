/*
 * A set of independent static helpers for scripts and game code: path and number checks, material
 * and environment setters, camera conversion, hit tests and a sprite fade. They share no state of
 * their own and reach settings, preferences and the event system through global access points.
 * Many do nothing when the material or component they need is absent.
 */
#include "game/utilities/util.h"

#include <algorithm>
#include <bit>

#include "engine/animation/particle_system.h"
#include "engine/animation/position_constraint.h"
#include "engine/core/console.h"
#include "engine/render/renderer.h"
#include "engine/tween/value_motion.h"
#include "engine/ui/events/event_system.h"
#include "framework/kernel/extensions/scene_object_extensions.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "framework/kernel/settings/asset_bundle_setting.h"
#include "plugins/dzr/dzr_prefs_key.h"

namespace Game {

using SceneObjectExtensions::FindComponent;

// Compares case as written, so an extension in other capitals than those listed does not match.
bool Util::IsTexturePath(std::string_view path) {
  return std::ranges::any_of(
      Const::TextureExt, [path](std::string_view extension) { return path.ends_with(extension); });
}

// Plain prefix tests: the folder names are appended to the resources path without adding a
// separator.
bool Util::IsValidAssetPath(std::string_view path) {
  const AssetBundleSetting& setting = *AssetBundleSetting::Instance();
  return path.starts_with(setting.gameAssetsPath) ||
         path.starts_with(setting.gameResourcesPath + setting.effectFolder) ||
         path.starts_with(setting.gameResourcesPath + setting.developingFolder);
}

// A power of two has one bit set: 8 is 1000 in binary and passes, 6 is 110 and fails. The sign
// test matters because the lowest int, cast to unsigned, also has a single bit.
bool Util::IsPOT(int value) {
  return value > 0 && std::has_single_bit(static_cast<unsigned>(value));
}

void Util::SetMatInt(const Ref<Material>& mat, std::string_view name, int value) {
  if (mat) mat->SetInt(name, value);
}

void Util::SetMatFloat(const Ref<Material>& mat, std::string_view name, float value) {
  if (mat) mat->SetFloat(name, value);
}

void Util::SetMatVector4(const Ref<Material>& mat, std::string_view name, float x, float y, float z,
                         float w) {
  if (mat) mat->SetVector(name, {x, y, z, w});
}

void Util::SetEnv(const std::string& envName) {
  GameSettings::Instance()->SetEnvironmentName(envName);
}

bool Util::IsEnv(std::string_view envName) {
  return GameSettings::Instance()->EnvironmentName() == envName;
}

// Goes through screen space, so the result is where `toCam` shows the point that `fromCam` shows
// at the same place on the screen.
Vector3 Util::TransPosBetweenCams(Vector3 pos, const Camera& fromCam, const Camera& toCam) {
  return toCam.ScreenToWorldPoint(fromCam.WorldToScreenPoint(pos));
}

void Util::SetParticleShapeScale(const Ref<SceneObject>& go, Vector3 scale) {
  if (const auto particles = FindComponent<ParticleSystem>(go)) {
    particles->shapeScale = scale;
  }
}

// Adds a source with weight 1 and keeps the earlier ones, so repeated calls accumulate targets.
void Util::SetPosConstrains(const Ref<SceneObject>& go, const SceneObject& target) {
  if (const auto constraint = FindComponent<PositionConstraint>(go)) {
    constraint->sources.push_back({&target.GetTransform(), 1});
    constraint->constraintActive = true;
  }
}

// True if any object hit is in the list, even one behind others. Without an event system there are
// no hits, and the answer is false.
bool Util::IsAnyRaycasted(const std::vector<Ref<SceneObject>>& gos, Vector2 screenPos) {
  std::vector<RaycastHit> hits;
  if (const auto eventSystem = EventSystem::Current()) eventSystem->RaycastAll(screenPos, hits);
  return std::ranges::any_of(
      hits, [&](const RaycastHit& hit) { return std::ranges::count(gos, hit.sceneObject) > 0; });
}

Ref<Tweener> Util::DoFade2D(const SceneObject& go, float fromA, float toAlpha, float duration,
                            Ease ease) {
  // The lambda owns its sprite list because it is still called after this function returns.
  // Sprites added below the object later are not faded.
  const auto fade = [sprites = go.GetComponentsInChildren<SpriteRenderer>(), fromA,
                     toAlpha](float progress) {
    for (const Ref<SpriteRenderer>& sprite : sprites) {
      // Clamping keeps an overshooting ease within the two alphas. From 1 to 0, a progress of 0.25
      // gives 0.75.
      if (sprite) sprite->color.a = Lerp(fromA, toAlpha, Clamp01(progress));
    }
  };
  // Shows the starting alpha immediately instead of waiting for the tween's first step.
  fade(0);
  const auto tweener = Make<Tweener>(*ValueMotion::Progress(fade, duration));
  tweener->SetEase(ease);
  return tweener;
}

void Util::ClearDeviceToken() {
  Console::Warn("Clear DZR DeviceToken!");
  KQPlayerPrefs::DeleteKey(Plugin::DZR::DZRPrefsKey::DEVICE_TOKEN);
}

}  // namespace Game

// The game's own checks and shortcuts for its scripts, beside the framework's `Utility`.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/script/byte_array.h"
#include "framework/ui/tween/tween.h"
#include "game/game.h"

namespace Game {

namespace Const {
inline constexpr std::array<std::string_view, 3> TextureExt = {".jpg", ".png", ".tga"};
}  // namespace Const

// Case conversion that does not depend on the device's language.
namespace StringExtensions {
inline std::string ToLowerENUS(std::string_view str) { return ToLower(str); }
inline std::string ToUpperENUS(std::string_view str) { return ToUpper(str); }
}  // namespace StringExtensions

// Marks an object that matters only while editing.
class EditorOnlyUtil final : public Behaviour {};

// The shortcuts for materials and components do nothing when those are missing.
class Util final : public Object {
 public:
  static bool IsTexturePath(std::string_view path);
  static bool IsValidAssetPath(std::string_view path);
  // Whether it is a power of two.
  static bool IsPOT(int value);

  static void SetMatInt(const Ref<Material>& mat, std::string_view name, int value);
  static void SetMatFloat(const Ref<Material>& mat, std::string_view name, float value);
  static void SetMatVector4(const Ref<Material>& mat, std::string_view name, float x, float y,
                            float z, float w);

  static ByteArray ConvertLuaByteString(ByteArray luaBytes) { return luaBytes; }
  static LuaByteString ConvertByteAry(ByteArray bytes) { return std::move(bytes.bytes); }

  static void SetEnv(const std::string& envName);
  static bool IsEnv(std::string_view envName);

  // The point that `toCam` shows where `fromCam` shows `pos`.
  static Vector3 TransPosBetweenCams(Vector3 pos, const Camera& fromCam, const Camera& toCam);
  static void SetParticleShapeScale(const Ref<SceneObject>& go, Vector3 scale);
  static void SetPosConstrains(const Ref<SceneObject>& go, const SceneObject& target);
  // Whether any of the objects lies under the point, also behind another.
  static bool IsAnyRaycasted(const std::vector<Ref<SceneObject>>& gos, Vector2 screenPos);

  // Fades the sprite renderers at and below the object. The tween has no target, so only its handle
  // can kill it.
  static Ref<Tweener> DoFade2D(const SceneObject& go, float fromA, float toAlpha, float duration,
                               Ease ease);

  static void ClearDeviceToken();
  // A port to iOS asks for the tracking permission here.
  static void RequestIosAuthorizationTracking() {}
};

}  // namespace Game

// How something is drawn: a shader, by name, and the values of that shader's properties.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/core/math.h"

namespace Engine {

// Every shader multiplies by the colour "_Color" and shifts its texture, which then repeats, by
// the offset of "_MainTex". A name that is none of these draws as `Default` does.
namespace Shaders {
inline constexpr std::string_view Default = "UI/Default";
inline constexpr std::string_view Grey = "UI/Grey";
// Draws as usual, and then adds its own light "_Brightness" times.
inline constexpr std::string_view Additive = "KQ/UI/Additive";
// Leaves out the circle of "_Radius" around "_CenterX" and "_CenterY": canvas units, measured from
// the middle of the screen.
inline constexpr std::string_view Hole = "UI/UI Hole";
}  // namespace Shaders

class Module;

class Material final : public Asset {
 public:
  explicit Material(std::string_view shader = Shaders::Default) : _shader(shader) {}

  Ref<Material> Copy() const;

  const std::string& ShaderName() const { return _shader; }

  // A property that was never set is zero, or white.
  float GetFloat(std::string_view property) const;
  void SetFloat(std::string_view property, float value);
  void SetInt(std::string_view property, int value) { SetFloat(property, float(value)); }
  bool HasColor(std::string_view property) const { return _colors.contains(property); }
  Color GetColor(std::string_view property) const;
  void SetColor(std::string_view property, Color value);
  Vector4 GetVector(std::string_view property) const;
  void SetVector(std::string_view property, Vector4 value);
  // In widths and heights of the texture, with y up.
  Vector2 GetTextureOffset(std::string_view property) const;
  void SetTextureOffset(std::string_view property, Vector2 value);

  // Graphics are drawn in the order of their tree, whatever it says.
  int renderQueue = -1;

 private:
  friend void DeclareRender(Module& module);

  template <class T>
  using Properties = std::map<std::string, T, std::less<>>;

  void OnDispose() override;

  std::string _shader;
  Properties<float> _floats;
  Properties<Color> _colors;
  Properties<Vector4> _vectors;
  Properties<Vector2> _textureOffsets;
};

}  // namespace Engine

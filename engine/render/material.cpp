/*
 * Stores a material's properties by name, in one map for each value type, so a float and a colour
 * may share a name. Getters pass Read the value for an unset property; setters go through Write,
 * which also marks the screen as changed.
 */
#include "engine/render/material.h"

#include "engine/reflect/fields.h"
#include "engine/render/screen.h"

namespace Engine {
namespace {

template <class Map, class Value>
Value Read(const Map& properties, std::string_view name, Value unset) {
  const auto found = properties.find(name);
  return found == properties.end() ? unset : found->second;
}

template <class Map, class Value>
void Write(Map& properties, std::string_view name, Value value) {
  // Setting an equal value marks the screen as changed too.
  properties.insert_or_assign(std::string(name), value);
  Screen::MarkChanged();
}

}  // namespace

Ref<Material> Material::Copy() const {
  const auto copy = Make<Material>();
  // Only described fields are carried over, so a new member must be described or assigned here to
  // reach the copy. The empty remap leaves handles to objects that are not embedded as they are.
  CopyFields(*this, *copy, [](Handle&) {});
  copy->name = name;
  return copy;
}

float Material::GetFloat(std::string_view property) const { return Read(_floats, property, 0.f); }

void Material::SetFloat(std::string_view property, float value) { Write(_floats, property, value); }

Color Material::GetColor(std::string_view property) const {
  // White is neutral when DrawList multiplies the tint by "_Color".
  return Read(_colors, property, Color::White());
}

void Material::SetColor(std::string_view property, Color value) { Write(_colors, property, value); }

Vector4 Material::GetVector(std::string_view property) const {
  return Read(_vectors, property, Vector4(0));
}

void Material::SetVector(std::string_view property, Vector4 value) {
  Write(_vectors, property, value);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
  return Read(_textureOffsets, property, Vector2(0));
}

void Material::SetTextureOffset(std::string_view property, Vector2 value) {
  Write(_textureOffsets, property, value);
}

void Material::OnDispose() { Screen::MarkChanged(); }

}  // namespace Engine

// The view templates that come with the player instead of from a bundle. "Reporter", the panel of
// console lines, is the engine's own.
#pragma once

#include <string_view>

#include "engine/scene/scene_object.h"

namespace Engine::BuiltInTemplates {

// Both are string literals. The document is read when the template is first asked for.
void Add(std::string_view name, std::string_view document);

// The template's root, for `SceneObject::Instantiate`; none for an unknown name.
Ref<SceneObject> Find(std::string_view name);

}  // namespace Engine::BuiltInTemplates

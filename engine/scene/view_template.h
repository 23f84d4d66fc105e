// Builds a view template from its document. docs/views.md describes the keys.
#pragma once

#include <functional>
#include <string_view>

#include "engine/reflect/data_node.h"
#include "engine/scene/scene_object.h"

namespace Engine {

// Gives the asset at `path` as a `wanted`, or none.
using AssetResolver = std::function<Ref<Object>(std::string_view path, const TypeInfo& wanted)>;

// What a `!node` below `root`, which may be null, or an `!asset` stands for. Where a component is
// wanted, it is taken from the scene object found. A format error when there is none.
Ref<Object> ResolveReference(const DataNode& reference, const TypeInfo& wanted, SceneObject* root,
                             const AssetResolver& resolveAsset);

// The template's root, for `SceneObject::Instantiate`; its owner destroys it. An unknown key,
// class, field, node or asset is a format error that names `source` and the line.
Ref<SceneObject> BuildViewTemplate(const DataNode& document, std::string_view source,
                                   const AssetResolver& resolveAsset = {});

}  // namespace Engine

/*
 * Builds a template tree of scene objects from a parsed document. TemplateBuilder first creates
 * the objects and components and notes for each component the node with its fields; LoadValues
 * then fills them in, handing references to ResolveReference. The tree is a template throughout,
 * so nothing in it wakes with missing values. Malformed input is turned down through Reject, and
 * BuildViewTemplate then destroys what was built and passes the error on.
 */
#include "engine/scene/view_template.h"

#include <algorithm>
#include <array>

#include "engine/reflect/codec.h"
#include "engine/reflect/modules.h"

namespace Engine {
namespace {

// Must match the keys read below, since ReadOwnKeys rejects a node with any other.
constexpr std::array<std::string_view, 7> NodeKeys = {"name", "active",     "layer",   "transform",
                                                      "rect", "components", "children"};

// A missing key and an explicit null both mean an empty list.
const std::vector<DataNode>& ItemsUnder(const DataNode& node, std::string_view key) {
  static const std::vector<DataNode> s_none;
  const DataNode* list = node.Find(key);
  if (list && !list->IsNull() && !list->IsSequence()) list->Reject("expected a list");
  return list ? list->items : s_none;
}

const TypeInfo& ComponentClass(std::string_view name, const DataNode& where) {
  const TypeInfo* type = Modules::FindCreatable(name);
  if (!type || !type->IsA(TypeOf<Component>())) {
    where.Reject(fmt::format("there is no component class {}", name));
  }
  return *type;
}

// Builds in two passes, so that every node exists before a field refers to it.
class TemplateBuilder {
 public:
  TemplateBuilder(SceneObject& root, const AssetResolver& resolveAsset)
      : _root(root), _resolveAsset(resolveAsset) {}

  void BuildStructure(const DataNode& node, SceneObject& object) {
    ReadOwnKeys(node, object);
    const DataNode* rect = node.Find("rect");
    const Transform* parent = object.GetTransform().Parent();
    if (rect) {
      object.AddComponent(ComponentClass("UIRect", *rect));
    } else if (parent && &parent->GetType() != &TypeOf<Transform>()) {
      // A node under a special kind of transform gets the same kind: below a node with "rect", a
      // child without one still has a UIRect.
      object.AddComponent(parent->GetType());
    }

    std::vector<Values> components;
    for (const DataNode& entry : ItemsUnder(node, "components")) {
      // The class name is the single key of the mapping, and its value holds the fields.
      if (!entry.IsMapping() || entry.items.size() != 1) entry.Reject("expected Class: {fields}");
      const DataNode& fields = entry.items.front();
      components.push_back({object.AddComponent(ComponentClass(fields.key, fields)), &fields});
    }
    // Only now, because a component may have changed the kind of transform.
    for (const DataNode* fields : {node.Find("transform"), rect}) {
      if (fields) _values.push_back({&object.GetTransform(), fields});
    }
    // A node's placement is thus loaded before its components' fields, and both before those of
    // its children.
    _values.insert(_values.end(), components.begin(), components.end());

    for (const DataNode& child : ItemsUnder(node, "children")) {
      BuildStructure(child, *SceneObject::New("", &object.GetTransform()));
    }
  }

  void LoadValues() {
    // Paths start at the template's root, whichever node holds the field.
    const DataContext context{.resolve = [this](const DataNode& reference, const TypeInfo& wanted) {
      return ResolveReference(reference, wanted, &_root, _resolveAsset);
    }};
    for (const auto& [component, fields] : _values) LoadFields(*component, *fields, context);
  }

 private:
  struct Values {
    Ref<Component> component;
    const DataNode* fields;
  };

  static void ReadOwnKeys(const DataNode& node, SceneObject& object) {
    if (!node.IsMapping()) node.Reject("expected a node");
    for (const DataNode& value : node.items) {
      if (std::ranges::count(NodeKeys, value.key) == 0) {
        value.Reject("a node has name, active, layer, transform, rect, components and children");
      }
    }
    // Keys left out keep the defaults: an empty name, active, layer 0.
    if (const DataNode* name = node.Find("name")) object.name = Decode<std::string>(*name);
    if (const DataNode* active = node.Find("active")) object.SetActive(Decode<bool>(*active));
    if (const DataNode* layer = node.Find("layer")) object.layer = Decode<int>(*layer);
  }

  SceneObject& _root;
  const AssetResolver& _resolveAsset;
  std::vector<Values> _values;
};

}  // namespace

Ref<Object> ResolveReference(const DataNode& reference, const TypeInfo& wanted, SceneObject* root,
                             const AssetResolver& resolveAsset) {
  const bool wantsComponent = wanted.IsA(TypeOf<Component>());
  Ref<Object> found;
  if (reference.tag == "node") {
    // "." names the root itself, which Find gives for an empty path. With no root, nothing is
    // found and the reference is rejected below.
    if (root) found = root->Find(reference.text == "." ? "" : reference.text);
  } else if (reference.tag != "asset") {
    reference.Reject("a reference is a !node or an !asset");
  } else if (resolveAsset) {
    // A component is reached through its scene object, so that is what the resolver is asked for.
    found = resolveAsset(reference.text, wantsComponent ? TypeOf<SceneObject>() : wanted);
  }
  if (!found) reference.Reject(fmt::format("there is no {} '{}'", reference.tag, reference.text));

  const auto object = found.As<SceneObject>();
  if (!object || !wantsComponent) return found;
  const auto component = object->GetComponent(wanted);
  if (!component) reference.Reject(fmt::format("'{}' has no {}", reference.text, wanted.name));
  return component;
}

Ref<SceneObject> BuildViewTemplate(const DataNode& document, std::string_view source,
                                   const AssetResolver& resolveAsset) {
  const auto root = SceneObject::NewTemplate("");
  try {
    ReadingFrom(source, [&] {
      TemplateBuilder builder(*root, resolveAsset);
      builder.BuildStructure(document, *root);
      builder.LoadValues();
    });
  } catch (const std::exception&) {
    // The template has been among the scene's roots since its creation and would stay there half
    // built.
    root->Destroy();
    throw;
  }
  return root;
}

}  // namespace Engine

/*
 * Turns nodes into texts, truth values, enum numbers, float members and object references, and
 * turns floats and references back into nodes. The `Codec` templates pass in a `TypeInfo` or a
 * span of pointers, so this code needs no template of its own. A node that does not fit ends in
 * `DataNode::Reject`, which raises a format error.
 */
#include "engine/reflect/codec.h"

namespace Engine {

void Codec<std::string>::Load(const DataNode& node, std::string& value, const DataContext&) {
  if (!node.IsScalar() && !node.IsNull()) node.Reject("expected a text");
  value = node.text;
}

void Codec<bool>::Load(const DataNode& node, bool& value, const DataContext&) {
  const std::string word = ToLower(node.text);
  value = word == "true" || word == "yes" || word == "on" || word == "1";
  // False may mean a word for false or no known word, so "off" passes here and "maybe" is
  // rejected.
  if (!value && word != "false" && word != "no" && word != "off" && word != "0") {
    node.Reject("expected true or false");
  }
}

std::int64_t LoadEnum(const DataNode& node, const TypeInfo& type) {
  for (const EnumMember& member : type.enumMembers) {
    if (member.name == node.text) return member.value;
  }
  const auto number = ParseNumber<std::int32_t>(node.text);
  // Reached only when no name matches; an open type takes a number that no member has.
  if (!number || (!type.isOpen && !type.FindEnumMember(*number))) {
    node.Reject(fmt::format("expected one of {}", type.ListEnumMembers()));
  }
  return *number;
}

void LoadFloats(const DataNode& node, std::span<float* const> floats, std::size_t least) {
  if (!node.IsSequence() || node.items.size() < least || node.items.size() > floats.size()) {
    node.Reject(fmt::format("expected a list of {} numbers", floats.size()));
  }
  for (std::size_t i = 0; i < node.items.size(); ++i) *floats[i] = Decode<float>(node.items[i]);
}

DataNode SaveFloats(std::span<const float> floats) {
  return Codec<std::vector<float>>::Save({floats.begin(), floats.end()});
}

Ref<Object> LoadReference(const DataNode& node, const TypeInfo& wanted,
                          const DataContext& context) {
  // Tested before null, so a tagged node without a value still goes to the resolver.
  if (!node.tag.empty()) {
    if (!context.resolve) node.Reject(fmt::format("!{} cannot be used here", node.tag));
    return context.resolve(node, wanted);
  }
  if (node.IsNull()) return nullptr;
  if (!wanted.isEmbedded) node.Reject(fmt::format("expected a reference to a {}", wanted.name));
  const Ref<Object> object = wanted.Create();
  LoadFields(*object, node, context);
  return object;
}

DataNode SaveReference(const Handle& handle) {
  // The handle is tested first because its object is dereferenced next.
  if (!handle || !handle.Identity()->GetType().isEmbedded) return {};
  return SaveFields(*handle.Identity());
}

}  // namespace Engine

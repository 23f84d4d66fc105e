// How each type of field is read from a document, written to one and searched for handles.
// Specialise `Codec` to give a further type a form of its own.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/text.h"
#include "engine/reflect/fields.h"

namespace Engine {

// A record described with `Module::Record`: a mapping of its fields.
template <class T>
struct Codec {
  static void Load(const DataNode& node, T& value, const DataContext& context) {
    LoadFields(TypeOf<T>(), &value, node, context);
  }
  static DataNode Save(const T& value) { return SaveFields(TypeOf<T>(), &value); }
  static void VisitHandles(T& value, const HandleVisitor& visit) {
    VisitFieldHandles(TypeOf<T>(), &value, visit);
  }
};

// `T` must have a default value: whatever the codec leaves alone keeps it, such as `z` when a
// `Vector3` is read from two numbers.
template <class T>
T Decode(const DataNode& node, const DataContext& context = {}) {
  T value{};
  Codec<T>::Load(node, value, context);
  return value;
}

template <class T>
void VisitHandles(T& value, const HandleVisitor& visit) {
  // A codec without `VisitHandles`, such as the one for texts, is passed over at compile time, so
  // a type that can hold handles must define it or its handles go unvisited without an error.
  if constexpr (requires { Codec<T>::VisitHandles(value, visit); }) {
    Codec<T>::VisitHandles(value, visit);
  }
}

template <>
struct Codec<DataNode> {
  // The copy keeps the node's own key, tag and line.
  static void Load(const DataNode& node, DataNode& value, const DataContext&) { value = node; }
  static DataNode Save(const DataNode& value) { return value; }
};

template <>
struct Codec<std::string> {
  static void Load(const DataNode& node, std::string& value, const DataContext&);
  // A `Text` stays quoted in JSON: the string 12 is written as "12", while the number 12 is a
  // `Literal` and has no quotes.
  static DataNode Save(const std::string& value) { return DataNode::Text(value); }
};

template <>
struct Codec<bool> {
  static void Load(const DataNode& node, bool& value, const DataContext&);
  static DataNode Save(bool value) { return DataNode::Literal(value ? "true" : "false"); }
};

// `bool` is arithmetic too, but its full specialisation above is chosen before this one.
template <class T>
  requires std::is_arithmetic_v<T>
struct Codec<T> {
  static void Load(const DataNode& node, T& value, const DataContext&) {
    const auto number = ParseNumber<T>(node.text);
    if (!number) node.Reject(std::integral<T> ? "expected a whole number" : "expected a number");
    value = *number;
  }
  // An infinity or a NaN gives a literal that is not valid JSON, and `DataNode::ToJson` writes
  // null for it.
  static DataNode Save(T value) { return DataNode::Literal(fmt::format("{}", value)); }
};

// Tries the member names first, matching case, then a number that must fit 32 bits.
std::int64_t LoadEnum(const DataNode& node, const TypeInfo& type);

// A member's name or its number.
template <class T>
  requires std::is_enum_v<T>
struct Codec<T> {
  static void Load(const DataNode& node, T& value, const DataContext&) {
    value = static_cast<T>(LoadEnum(node, TypeOf<T>()));
  }
  // Writes the number and not the name: a member of value 2 is saved as 2, and `LoadEnum` finds it
  // again by that number. A saved document thus survives a renamed member, but not a changed
  // value.
  static DataNode Save(T value) {
    return Codec<std::int64_t>::Save(static_cast<std::int64_t>(value));
  }
};

// Reads from `least` to all of `floats`, and leaves the others.
void LoadFloats(const DataNode& node, std::span<float* const> floats, std::size_t least);
DataNode SaveFloats(std::span<const float> floats);

// A sequence of numbers, such as [x, y].
template <class T, std::size_t Least, auto... Members>
struct FloatsCodec {
  static void Load(const DataNode& node, T& value, const DataContext&) {
    // The order of `Members` is the order of the numbers in the document, for loading and saving
    // alike, so reordering them changes what existing documents mean.
    float* const floats[] = {&(value.*Members)...};
    LoadFloats(node, floats, Least);
  }
  static DataNode Save(const T& value) {
    const float floats[] = {value.*Members...};
    return SaveFloats(floats);
  }
};

template <>
struct Codec<Vector2> : FloatsCodec<Vector2, 2, &Vector2::x, &Vector2::y> {};
// [4, 5] sets `x` and `y` and leaves `z` as it was; one number or four are rejected. Saving writes
// all three.
template <>
struct Codec<Vector3> : FloatsCodec<Vector3, 2, &Vector3::x, &Vector3::y, &Vector3::z> {};
template <>
struct Codec<Vector4>
    : FloatsCodec<Vector4, 4, &Vector4::x, &Vector4::y, &Vector4::z, &Vector4::w> {};
// Three numbers leave `a` as it was, so a colour may be given without it.
template <>
struct Codec<Color> : FloatsCodec<Color, 3, &Color::r, &Color::g, &Color::b, &Color::a> {};
template <>
struct Codec<Rect> : FloatsCodec<Rect, 4, &Rect::x, &Rect::y, &Rect::width, &Rect::height> {};

template <class T>
struct Codec<std::optional<T>> {
  static void Load(const DataNode& node, std::optional<T>& value, const DataContext& context) {
    // Null is taken here before the inner codec sees it: an optional string becomes absent, where
    // a plain string would become empty.
    value = node.IsNull() ? std::nullopt : std::optional(Decode<T>(node, context));
  }
  static DataNode Save(const std::optional<T>& value) {
    return value ? Codec<T>::Save(*value) : DataNode();
  }
  static void VisitHandles(std::optional<T>& value, const HandleVisitor& visit) {
    // The qualified name is needed, since the member of the same name hides the free function
    // here.
    if (value) Engine::VisitHandles(*value, visit);
  }
};

template <class T>
struct Codec<std::vector<T>> {
  static void Load(const DataNode& node, std::vector<T>& value, const DataContext& context) {
    if (!node.IsSequence() && !node.IsNull()) node.Reject("expected a list");
    // The loaded list replaces the old one instead of adding to it. A null node has no items, so
    // it gives an empty list.
    value.clear();
    for (const DataNode& item : node.items) value.push_back(Decode<T>(item, context));
  }
  static DataNode Save(const std::vector<T>& value) {
    DataNode node = DataNode::Sequence();
    for (const T& item : value) node.items.push_back(Codec<T>::Save(item));
    return node;
  }
  static void VisitHandles(std::vector<T>& value, const HandleVisitor& visit) {
    // Items that are no classes hold no handles. The test also keeps the loop from being compiled
    // for `std::vector<bool>`, whose items cannot bind to `T&`.
    if constexpr (std::is_class_v<T>) {
      for (T& item : value) Engine::VisitHandles(item, visit);
    }
  }
};

// Any map from text.
template <class Map>
  requires std::same_as<typename Map::key_type, std::string>
struct Codec<Map> {
  using Item = typename Map::mapped_type;

  static void Load(const DataNode& node, Map& value, const DataContext& context) {
    if (!node.IsMapping() && !node.IsNull()) node.Reject("expected a mapping");
    value.clear();
    // Should two items share a key, the later one wins.
    for (const DataNode& item : node.items) value[item.key] = Decode<Item>(item, context);
  }
  static DataNode Save(const Map& value) {
    // Its keys are unique already, and looking each up would take time with the square of them.
    DataNode node = DataNode::Mapping();
    for (const auto& [key, item] : value) {
      node.items.push_back(Codec<Item>::Save(item));
      // Set after saving, because the saved node brings its own key: empty for most codecs, or an
      // old one when the item is itself a `DataNode`.
      node.items.back().key = key;
    }
    return node;
  }
  static void VisitHandles(Map& value, const HandleVisitor& visit) {
    // Only the values are visited, as the keys are texts.
    for (auto& entry : value) Engine::VisitHandles(entry.second, visit);
  }
};

// Gives null for an untagged null node. An untagged mapping is built in place only when `wanted`
// is embedded; a tagged node goes to the context's resolver, whose result is checked against the
// type by the caller.
Ref<Object> LoadReference(const DataNode& node, const TypeInfo& wanted, const DataContext& context);
DataNode SaveReference(const Handle& handle);

// A tagged scalar refers to an object elsewhere; a mapping makes an embedded one in place.
template <class T>
struct Codec<Ref<T>> {
  static void Load(const DataNode& node, Ref<T>& value, const DataContext& context) {
    const Ref<Object> object = LoadReference(node, TypeOf<T>(), context);
    value = object.As<T>();
    // A null reference is accepted and clears `value`. An object whose cast to `T` came out null
    // is of another type, and is rejected with both type names.
    if (object && !value) {
      node.Reject(fmt::format("expected a {}, not a {}", TypeOf<T>().name, object->GetType().name));
    }
  }
  static DataNode Save(const Ref<T>& value) { return SaveReference(value); }
  // The walk through optionals, lists and maps ends here, where the visitor receives the reference
  // itself.
  static void VisitHandles(Ref<T>& value, const HandleVisitor& visit) { visit(value); }
};

}  // namespace Engine

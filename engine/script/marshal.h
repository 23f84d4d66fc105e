// How native values cross to and from scripts. A `Marshal` has up to three functions:
//   Matches  whether a script value could be read, for choosing among overloads;
//   Read     the native value, or an argument error;
//   Push     one script value.
// Specialise it to let a further type cross.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/math.h"
#include "engine/script/byte_array.h"
#include "engine/script/lua_stack.h"

namespace Engine {

// Only declared here, so a type with no specialisation below fails to compile where it is
// marshalled, rather than crossing in some default way.
template <class T>
struct Marshal;

// Decay strips references and outer const and turns an array into a pointer, so a `const Vector3&`
// finds `Marshal<Vector3>` and the literal "abc" finds `Marshal<const char*>`.
template <class T>
using MarshalOf = Marshal<std::decay_t<T>>;

// The entry point when the type is to be deduced from the value. `PushSequence` and the map
// marshal use it for their items, so containers nest to whatever depth their item types allow.
template <class T>
void Push(LuaStack stack, T&& value) {
  MarshalOf<T>::Push(stack, std::forward<T>(value));
}

// Push alone: a literal `nullptr` has no pointer type from which another specialisation could be
// chosen.
template <>
struct Marshal<std::nullptr_t> {
  static void Push(LuaStack stack, std::nullptr_t) { stack.PushNil(); }
};

template <>
struct Marshal<bool> {
  static bool Matches(LuaStack stack, int index, Fit) {
    // Neither nil nor a number passes for a boolean here, under either fit, so an overload on
    // `bool` does not compete with one on numbers.
    return stack.TypeAt(index) == LuaStack::Type::Boolean;
  }
  static bool Read(LuaStack stack, int index) { return stack.ReadBoolean(index); }
  static void Push(LuaStack stack, bool value) { stack.PushBoolean(value); }
};

template <std::floating_point T>
struct Marshal<T> {
  // Asks with a loose fit whatever the caller passed, so a strict pass over overloads does not
  // hold a floating-point parameter to the stricter integer test.
  static bool Matches(LuaStack stack, int index, Fit) { return stack.IsInteger(index, Fit::Loose); }
  static T Read(LuaStack stack, int index) { return static_cast<T>(stack.ReadNumber(index)); }
  static void Push(LuaStack stack, T value) { stack.PushNumber(value); }
};

// Only `std::int64_t` reaches a script as a 64-bit integer; sizes and the rest are numbers.
template <std::integral T>
struct Marshal<T> {
  static bool Matches(LuaStack stack, int index, Fit fit) { return stack.IsInteger(index, fit); }
  static T Read(LuaStack stack, int index) {
    // The upper limit has to fit the signed 64-bit parameter of `ReadInteger`. For `std::int8_t`
    // it is 127, while for `std::uint64_t` the type's own maximum is too large and INT64_MAX is
    // used instead.
    constexpr auto Most = std::min<std::uint64_t>(std::numeric_limits<T>::max(), INT64_MAX);
    return static_cast<T>(stack.ReadInteger(index, std::numeric_limits<T>::min(), Most));
  }
  static void Push(LuaStack stack, T value) {
    if constexpr (std::same_as<T, std::int64_t>) {
      // A double holds integers exactly only up to 2^53, so this type keeps its own script form
      // while the other integers take the branch below.
      stack.PushInt64(value);
    } else {
      stack.PushNumber(static_cast<double>(value));
    }
  }
};

// An enum matches as an integer does, but is read with its type information. It goes out as a
// plain number, not as a name.
template <class T>
  requires std::is_enum_v<T>
struct Marshal<T> {
  static bool Matches(LuaStack stack, int index, Fit fit) { return stack.IsInteger(index, fit); }
  static T Read(LuaStack stack, int index) {
    return static_cast<T>(stack.ReadEnum(index, TypeOf<T>()));
  }
  static void Push(LuaStack stack, T value) { stack.PushNumber(static_cast<double>(value)); }
};

// A number is taken as its text, as Lua's own functions do.
template <class T>
  requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct Marshal<T> {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    const auto type = stack.TypeAt(index);
    // A strict fit takes only real strings, so with overloads on text and on a number, the value 5
    // can pick the number. A loose fit lets 5 through as "5".
    return type == LuaStack::Type::String || (fit == Fit::Loose && type == LuaStack::Type::Number);
  }
  static T Read(LuaStack stack, int index) { return T(stack.ReadString(index)); }
  static void Push(LuaStack stack, std::string_view text) { stack.PushString(text); }
};

// Only goes out to scripts. The text must not be null and must end in a zero byte, because it is
// turned into a `std::string_view` on the way.
template <>
struct Marshal<const char*> {
  static void Push(LuaStack stack, const char* text) { stack.PushString(text); }
};

template <>
struct Marshal<ByteArray> {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    const auto type = stack.TypeAt(index);
    // A strict fit tells a byte array from a string, which keeps overloads on the two apart; a
    // loose one lets a string stand in for the bytes.
    return type == LuaStack::Type::Bytes || (fit == Fit::Loose && type == LuaStack::Type::String);
  }
  // The copy is needed because the view from `ReadBytes` lasts only as long as the value stays on
  // the stack.
  static ByteArray Read(LuaStack stack, int index) { return {std::string(stack.ReadBytes(index))}; }
  static void Push(LuaStack stack, const ByteArray& array) { stack.PushBytes(array.bytes); }
};

// Any table with the right fields is read as the value.
template <class T, LuaStack::Shape Shape, auto... Members>
struct ShapeMarshal {
  // The order of `Members` is the order of the numbers in both directions, so each specialisation
  // must list its members in the order that `LuaStack` uses for that shape.
  static bool Matches(LuaStack stack, int index, Fit fit) {
    return stack.IsShape(index, Shape, fit);
  }
  static T Read(LuaStack stack, int index) {
    T value{};
    // Starts from the members of a value-initialised `T` and not from garbage, and also sizes the
    // array: two numbers for `Vector2`, four for `Rect`.
    float numbers[] = {value.*Members...};
    stack.ReadShape(index, Shape, numbers);
    const float* next = numbers;
    ((value.*Members = *next++), ...);
    return value;
  }
  static void Push(LuaStack stack, const T& value) {
    // The cast lets members that are not floats, such as those of `Color32`, share this code.
    const float numbers[] = {static_cast<float>(value.*Members)...};
    stack.PushShape(Shape, numbers);
  }
};

template <>
struct Marshal<Vector2>
    : ShapeMarshal<Vector2, LuaStack::Shape::Vector2, &Vector2::x, &Vector2::y> {};
template <>
struct Marshal<Vector3>
    : ShapeMarshal<Vector3, LuaStack::Shape::Vector3, &Vector3::x, &Vector3::y, &Vector3::z> {};
template <>
struct Marshal<Rect>
    : ShapeMarshal<Rect, LuaStack::Shape::Rect, &Rect::x, &Rect::y, &Rect::width, &Rect::height> {};

// Either kind of colour is taken for the other.
template <>
struct Marshal<Color>
    : ShapeMarshal<Color, LuaStack::Shape::Color, &Color::r, &Color::g, &Color::b, &Color::a> {
  // Hides the inherited `Read`. The components of a value made as a `Color32` run to 255 and are
  // scaled down, so 51 becomes 0.2. A plain table with the same fields has no such class and is
  // taken as it stands.
  static Color Read(LuaStack stack, int index) {
    const Color color = ShapeMarshal::Read(stack, index);
    return stack.HasShapeClass(index, LuaStack::Shape::Color32) ? color * (1 / 255.f) : color;
  }
};
template <>
struct Marshal<Color32> : ShapeMarshal<Color32, LuaStack::Shape::Color32, &Color32::r, &Color32::g,
                                       &Color32::b, &Color32::a> {
  // Goes through `Color` so that both kinds arrive on one scale before the conversion. A plain
  // table is therefore read with 1, not 255, as full strength.
  static Color32 Read(LuaStack stack, int index) {
    return Color32::From(Marshal<Color>::Read(stack, index));
  }
};

// A parameter `T&` needs a live object.
template <std::derived_from<Object> T>
struct Marshal<T> {
  static bool Matches(LuaStack stack, int index, Fit) { return stack.IsObject(index, TypeOf<T>()); }
  static T& Read(LuaStack stack, int index) {
    // The static cast relies on `ReadObject` having raised an error for an object of another
    // class.
    return static_cast<T&>(stack.ReadObject(index, TypeOf<T>()));
  }
  // Scripts have no notion of const, so the qualifier is dropped and a script gets the same
  // object.
  static void Push(LuaStack stack, const T& object) { stack.PushObject(const_cast<T*>(&object)); }
};

// A parameter `Ref<T>` also takes nil or a destroyed object, and is then empty.
template <class T>
struct Marshal<Ref<T>> {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    // Nil fits only loosely, so a strict pass prefers an overload that has a better use for nil.
    return stack.IsObject(index, TypeOf<T>()) || (fit == Fit::Loose && stack.IsNil(index));
  }
  static Ref<T> Read(LuaStack stack, int index) {
    Object* object = stack.ReadOptionalObject(index, TypeOf<T>());
    // `T` may also be an interface that does not derive from `Object`. Only a dynamic cast can get
    // from the object to it; both casts turn null into null.
    if constexpr (std::derived_from<T, Object>) {
      return static_cast<T*>(object);
    } else {
      return dynamic_cast<T*>(object);
    }
  }
  static void Push(LuaStack stack, const Ref<T>& object) { stack.PushObject(object.Identity()); }
};

// A pointer crosses as a `Ref` does.
template <std::derived_from<Object> T>
struct Marshal<T*> : Marshal<Ref<std::remove_const_t<T>>> {
  // `Matches` is inherited from the `Ref` marshal; only the native side differs, being a bare
  // pointer that is null where the `Ref` would be empty.
  static T* Read(LuaStack stack, int index) {
    return static_cast<T*>(stack.ReadOptionalObject(index, TypeOf<T>()));
  }
  static void Push(LuaStack stack, T* object) {
    stack.PushObject(const_cast<std::remove_const_t<T>*>(object));
  }
};

// A type argument is the class itself.
template <>
struct Marshal<TypeInfo> {
  // Matches the class itself, not an instance of it, which tells `TypeInfo` parameters from object
  // parameters.
  static bool Matches(LuaStack stack, int index, Fit) { return stack.IsClass(index); }
  static const TypeInfo& Read(LuaStack stack, int index) { return stack.ReadClass(index); }
  static void Push(LuaStack stack, const TypeInfo& type) { stack.PushClass(type); }
};

template <class T>
struct Marshal<std::optional<T>> {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    // A position past the top counts as nil, so an optional parameter also matches when the script
    // leaves out the argument.
    return stack.IsNil(index) || Marshal<T>::Matches(stack, index, fit);
  }
  static std::optional<T> Read(LuaStack stack, int index) {
    if (stack.IsNil(index)) return std::nullopt;
    return Marshal<T>::Read(stack, index);
  }
  static void Push(LuaStack stack, const std::optional<T>& value) {
    value ? Marshal<T>::Push(stack, *value) : stack.PushNil();
  }
};

// The item is on top when it is stored, which puts the table at -2. Positions start at 1 as in
// Lua. An item that is pushed as nil, such as a null object in second place, leaves a gap at
// position 2.
template <class List>
void PushSequence(LuaStack stack, const List& list) {
  stack.PushTable(static_cast<int>(list.size()), 0);
  int position = 0;
  for (const typename List::value_type& item : list) {
    Push(stack, item);
    stack.SetItem(-2, ++position);
  }
}

template <class T>
struct Marshal<std::vector<T>> {
  // Judges a list by its first item alone, to keep the choice among overloads cheap. An empty
  // table matches a list of any type, and a wrong item further on raises its error in `Read`.
  static bool Matches(LuaStack stack, int index, Fit fit) {
    if (stack.TypeAt(index) != LuaStack::Type::Table) return false;
    if (stack.Length(index) == 0) return true;
    stack.PushItem(index, 1);
    const bool matches = Marshal<T>::Matches(stack, -1, fit);
    stack.Pop();
    return matches;
  }
  static std::vector<T> Read(LuaStack stack, int index) {
    if (stack.TypeAt(index) != LuaStack::Type::Table) stack.Reject(index, "table");
    std::vector<T> list;
    // The length is taken once, and each turn pops what it pushed, so a relative `index` still
    // names the same table on the next turn.
    for (int position = 1, length = stack.Length(index); position <= length; ++position) {
      stack.PushItem(index, position);
      list.push_back(Marshal<T>::Read(stack, -1));
      stack.Pop();
    }
    return list;
  }
  static void Push(LuaStack stack, const std::vector<T>& list) { PushSequence(stack, list); }
};

// Push alone, since a script's table could have any number of items and not just `Size`.
template <class T, std::size_t Size>
struct Marshal<std::array<T, Size>> {
  static void Push(LuaStack stack, const std::array<T, Size>& list) { PushSequence(stack, list); }
};

// Any map crosses as a table.
template <class Map>
  requires requires { typename Map::mapped_type; }
// Chosen by the presence of `mapped_type`, which ordered and unordered maps both have and sets do
// not.
struct Marshal<Map> {
  static bool Matches(LuaStack stack, int index, Fit) {
    return stack.TypeAt(index) == LuaStack::Type::Table;
  }
  static Map Read(LuaStack stack, int index) {
    if (!Matches(stack, index, Fit::Loose)) stack.Reject(index, "table");
    // The walk pushes onto the stack, so a relative index such as -1 would soon name a key or
    // value instead of the table.
    const int table = stack.Absolute(index);
    Map map;
    // Each step leaves the key, its copy and the value, so -2 is the copy. Popping two keeps the
    // original key for the next step, and the last `NextEntry` takes that off, which leaves the
    // stack as it was.
    for (stack.PushNil(); stack.NextEntry(table); stack.Pop(2)) {
      // Script keys that read as the same native key share one entry, and the later one walked
      // wins. With string keys, 1 and "1" both become "1".
      map[Marshal<typename Map::key_type>::Read(stack, -2)] =
          Marshal<typename Map::mapped_type>::Read(stack, -1);
    }
    return map;
  }
  static void Push(LuaStack stack, const Map& map) {
    stack.PushTable(0, static_cast<int>(map.size()));
    for (const auto& [key, value] : map) {
      // Must be qualified, since the `Push` of this struct hides the free function. Key and value
      // then lie above the table, at -3; a value pushed as nil leaves its key out.
      Engine::Push(stack, key);
      Engine::Push(stack, value);
      stack.SetEntry(-3);
    }
  }
};

// As a last parameter, takes all remaining arguments.
template <class T>
struct Variadic : std::vector<T> {
  using std::vector<T>::vector;
};

// `index` must be an absolute position, since it is compared with the top.
template <class T>
struct Marshal<Variadic<T>> {
  static bool Matches(LuaStack stack, int index, Fit fit) {
    // With no arguments left the loop does not run, so an empty rest matches.
    for (const int top = stack.Top(); index <= top; ++index) {
      if (!Marshal<T>::Matches(stack, index, fit)) return false;
    }
    return true;
  }
  static Variadic<T> Read(LuaStack stack, int index) {
    const int top = stack.Top();
    Variadic<T> rest;
    // For `index` 3 and a top of 5 this reserves 3. The clamp matters when earlier parameters were
    // left out too: `index` 5 with a top of 2 would give -2, which as a size is enormous.
    rest.reserve(std::max(0, top + 1 - index));
    for (; index <= top; ++index) rest.push_back(Marshal<T>::Read(stack, index));
    return rest;
  }
};

}  // namespace Engine

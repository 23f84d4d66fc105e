// Names and display texts of the members of a described enumeration.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "engine/reflect/type_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// On an enumeration's member: its name in stored data, which is also its display text.
struct EnumMemberAttribute {
  // May be empty, and the member then has no display text at all.
  std::optional<std::string> value;
};

// On an enumeration's member: its display text.
struct DescriptionAttribute {
  std::string description;
};

namespace EnumExtensions {

template <class T>
concept Enumeration = std::is_enum_v<T>;

// The stored name wins over the description, and the member's own name is the last resort. An
// `EnumMemberAttribute` without a value gives an empty result and does not fall back to the
// others.
inline std::optional<std::string> DescriptionOf(const EnumMember& member) {
  if (const auto* stored = member.declarations.Find<EnumMemberAttribute>()) return stored->value;
  const auto* shown = member.declarations.Find<DescriptionAttribute>();
  return shown ? shown->description : std::string(member.name);
}

template <Enumeration T>
std::optional<std::string> GetName(T val) {
  // Empty when no member is found for the value, since an enumeration can hold values that none of
  // its members has.
  const EnumMember* member = TypeOf<T>().FindEnumMember(static_cast<std::int64_t>(val));
  return member ? std::optional(std::string(member->name)) : std::nullopt;
}

template <Enumeration T>
std::optional<std::string> GetDescription(T val) {
  const EnumMember* member = TypeOf<T>().FindEnumMember(static_cast<std::int64_t>(val));
  return member ? DescriptionOf(*member) : std::nullopt;
}

// Raises an error when two members share a value.
template <Enumeration T>
OrderedMap<T, std::optional<std::string>> GetDescriptions(T = {}) {
  auto members = TypeOf<T>().enumMembers;
  // Entries go in by value, not by declaration: members declared as 2, 0, 1 are inserted as 0, 1,
  // 2.
  std::ranges::sort(members, {}, &EnumMember::value);
  OrderedMap<T, std::optional<std::string>> descriptions;
  for (const EnumMember& member : members) {
    const auto value = static_cast<T>(member.value);
    // Without this check, the second member's text would silently replace the first one's.
    if (descriptions.contains(value)) {
      Raise(ErrorKind::Argument, "duplicate key {} in {}", member.value, TypeOf<T>().name);
    }
    descriptions[value] = DescriptionOf(member);
  }
  return descriptions;
}

template <Enumeration T>
std::optional<T> GetValueFromDescription(std::string_view description) {
  // The first member with this text wins when several share it. A member without a display text
  // matches nothing, not even an empty `description`. Case counts.
  for (const EnumMember& member : TypeOf<T>().enumMembers) {
    if (DescriptionOf(member) == description) return static_cast<T>(member.value);
  }
  return std::nullopt;
}

// Looks only at the members' own names, not at their stored names or descriptions, and does not
// parse numbers: "3" gives an empty result unless a member has that name.
template <Enumeration T>
std::optional<T> ToEnum(std::string_view name, bool ignoreCase = false) {
  for (const EnumMember& member : TypeOf<T>().enumMembers) {
    if (ignoreCase ? ToLower(member.name) == ToLower(name) : member.name == name) {
      return static_cast<T>(member.value);
    }
  }
  return std::nullopt;
}

}  // namespace EnumExtensions

}  // namespace DODuzuvozav

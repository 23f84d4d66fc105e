/*
 * Creates type descriptions on first request and answers questions about them. DescriptionOf keeps
 * one description for each type_info address and names it after the C++ type. The TypeInfo methods
 * follow the `base` links and compare descriptions by address.
 */
#include "engine/reflect/type_info.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>

#include <cxxabi.h>

#include "engine/core/text.h"

namespace Engine {
namespace {

void NameAfter(const std::type_info& type, TypeInfo& description) {
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
  // Engine::Ui::List<Engine::A> becomes "Engine.Ui.List", so the name is "List" and the namespace
  // "Engine.Ui". Template arguments are cut off before the last dot is sought, as they may contain
  // separators themselves.
  std::string full =
      ReplaceAll(demangled ? demangled.get() : type.name(), "(anonymous namespace)::", "");
  full = ReplaceAll(full.substr(0, full.find('<')), "::", ".");
  const std::size_t dot = full.rfind('.');
  // Without a dot, npos + 1 wraps to 0 and the whole text is the name.
  description.name = full.substr(dot + 1);
  if (dot != full.npos) description.nameSpace = full.substr(0, dot);
}

}  // namespace

TypeInfo& DescriptionOf(const std::type_info& type) {
  [[clang::no_destroy]] static std::mutex s_mutex;
  [[clang::no_destroy]] static std::unordered_map<const void*, TypeInfo> s_descriptions;

  // Keyed by address: classes of one name in two unnamed namespaces must stay apart.
  const std::scoped_lock lock(s_mutex);
  const auto [found, added] = s_descriptions.try_emplace(&type);
  if (added) NameAfter(type, found->second);
  return found->second;
}

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* type = this; type; type = type->base) {
    // Interfaces are compared directly; the bases of an interface are not followed.
    if (type == &other || std::ranges::count(type->interfaces, &other) > 0) return true;
  }
  return false;
}

std::vector<const TypeInfo*> TypeInfo::AllInterfaces() const {
  auto all = base ? base->AllInterfaces() : std::vector<const TypeInfo*>();
  for (const TypeInfo* own : interfaces) {
    if (std::ranges::count(all, own) == 0) all.push_back(own);
  }
  return all;
}

Ref<Object> TypeInfo::Create() const {
  if (!create) Raise(ErrorKind::InvalidOperation, "a {} cannot be created this way", name);
  return create();
}

const EnumMember* TypeInfo::FindEnumMember(std::int64_t value) const {
  const auto found = std::ranges::find(enumMembers, value, &EnumMember::value);
  return found == enumMembers.end() ? nullptr : &*found;
}

std::string TypeInfo::ListEnumMembers() const {
  std::string list;
  for (const EnumMember& member : enumMembers) {
    list += fmt::format("{}{} ({})", list.empty() ? "" : ", ", member.name, member.value);
  }
  return list;
}

}  // namespace Engine

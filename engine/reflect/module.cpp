/*
 * Keeps the registry of loaded modules and their type descriptions, and searches it. Load creates
 * a module and runs its `declare` function, whose calls reach Add and AddNamespace; these enter
 * each type in the module's list and in the index by name. FindCreatable and DescribedTypeOf then
 * read that index.
 */
#include "engine/reflect/module.h"

#include <algorithm>
#include <list>
#include <map>

namespace Engine {
namespace {

// A list, because s_loaded keeps pointers to its elements, which must not move as more modules
// load.
[[clang::no_destroy]] std::list<Module> s_modules;
[[clang::no_destroy]] std::vector<const ModuleInfo*> s_loaded;
[[clang::no_destroy]] std::multimap<std::string, const TypeInfo*, std::less<>> s_typesByName;
[[clang::no_destroy]] std::map<std::string, TypeInfo> s_namespaces;

}  // namespace

TypeInfo& Module::Add(TypeInfo& type, std::string_view typeName) {
  if (type.isDescribed) Raise(ErrorKind::InvalidOperation, "{} is described twice", typeName);
  type.isDescribed = true;
  type.name = typeName;
  types.push_back(&type);
  s_typesByName.emplace(typeName, &type);
  return type;
}

TypeInfo& Module::AddNamespace(std::string_view typeName) {
  TypeInfo& type = s_namespaces[std::string(typeName)];
  // A namespace that is already described is returned as it stands, so it is listed only under the
  // module that named it first.
  return type.isDescribed ? type : Add(type, typeName);
}

void Modules::Load(std::string_view name, void (*declare)(Module&)) {
  if (std::ranges::count(s_modules, name, &Module::name) > 0) return;
  Module& module = s_modules.emplace_back();
  module.name = name;
  s_loaded.push_back(&module);
  declare(module);
}

const std::vector<const ModuleInfo*>& Modules::All() { return s_loaded; }

const TypeInfo& Modules::DescribedTypeOf(const Object& object) {
  if (object.GetType().isDescribed) return object.GetType();
  // An answer is kept from the first query on, so types described later do not change it.
  [[clang::no_destroy]] static std::map<const TypeInfo*, const TypeInfo*> s_nearest;
  const TypeInfo*& nearest = s_nearest[&object.GetType()];
  if (nearest) return *nearest;
  nearest = &TypeOf<Object>();
  for (const auto& [name, type] : s_typesByName) {
    // The candidate only ever narrows. If B derives from A and is met first, A cannot replace it,
    // since A is not a B; the order of names does not matter.
    if (type->isInstance && type->isInstance(object) && type->IsA(*nearest)) nearest = type;
  }
  return *nearest;
}

const TypeInfo* Modules::FindCreatable(std::string_view name) {
  for (auto [entry, end] = s_typesByName.equal_range(name); entry != end; ++entry) {
    if (entry->second->create) return entry->second;
  }
  return nullptr;
}

}  // namespace Engine

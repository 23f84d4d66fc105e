// The description of a class: the one source for the script API, view templates, cloning, settings
// records and injection. Modules fill descriptions as they load; afterwards they are only read.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/script/script_function.h"

namespace Engine {

class DataNode;
struct DataContext;

using HandleVisitor = std::function<void(Handle&)>;

// Plain records placed on a class or a function, for other code to collect.
class Declarations {
 public:
  void Add(std::any declaration) { _all.push_back(std::move(declaration)); }

  template <class Declaration>
  const Declaration* Find() const {
    for (const std::any& each : _all) {
      if (const auto* found = std::any_cast<Declaration>(&each)) return found;
    }
    return nullptr;
  }

 private:
  std::vector<std::any> _all;
};

// A field that documents fill and copies carry over. `owner` points to the record, or to the
// `Object` base of a class.
struct FieldInfo {
  std::string_view name;
  void (*load)(void* owner, const DataNode& node, const DataContext& context);
  DataNode (*save)(const void* owner);
  void (*copy)(const void* from, void* to, const HandleVisitor& remap);
  // Null for a field behind accessors.
  void (*visitHandles)(void* owner, const HandleVisitor& visit);
  // For animations: writes a number, or one part of a vector or a colour. Null for other types.
  void (*setNumber)(void* owner, int part, float number);
  bool inJson = true;
};

struct ScriptMember {
  enum class Kind { Method, Getter, Setter, StaticGetter, StaticSetter };

  std::string_view name;
  Kind kind;
  ScriptFunction call;
  // Chooses among methods of one name.
  ScriptMatcher matches;
  int parameterCount;
};

// A static function that native code finds by name or by its declarations.
struct FunctionInfo {
  std::string_view name;
  std::any pointer;
  Declarations declarations;
};

// Something that the injection container must supply.
struct Dependency {
  const TypeInfo* contract;
  std::string id;
  // Null for a constructor's parameter.
  void (*assign)(Object& receiver, const Ref<Object>& value) = nullptr;
};

struct EnumMember {
  std::string_view name;
  std::int64_t value;
  Declarations declarations;
};

class TypeInfo {
 public:
  static TypeInfo& Of(const std::type_info& type) { return DescriptionOf(type); }

  // Whether this class is `other`, derives from it or implements it.
  bool IsA(const TypeInfo& other) const;
  // Whether this class, or one of its bases, has that simple name.
  bool IsNamed(std::string_view wanted) const {
    return name == wanted || (base && base->IsNamed(wanted));
  }
  // Every interface that this class implements, its bases' first.
  std::vector<const TypeInfo*> AllInterfaces() const;
  std::string FullName() const { return nameSpace.empty() ? name : nameSpace + "." + name; }

  // Raises an error for an abstract class, or one that needs arguments.
  Ref<Object> Create() const;

  // The first member of an enumeration with that value, or null.
  const EnumMember* FindEnumMember(std::int64_t value) const;
  // "A (0), B (1)", for errors that list the valid values.
  std::string ListEnumMembers() const;

  // Raises an error when there is no function of that name and signature.
  template <class Signature>
  Signature* GetFunction(std::string_view functionName) const {
    for (const FunctionInfo& function : functions) {
      const auto* found = std::any_cast<Signature*>(&function.pointer);
      if (found && function.name == functionName) return *found;
    }
    Raise(ErrorKind::KeyNotFound, "{} has no such function {}", name, functionName);
  }

  // Both follow the C++ name until a module says otherwise. Dots separate namespaces.
  std::string name;
  std::string nameSpace;
  const TypeInfo* base = nullptr;
  std::vector<const TypeInfo*> interfaces;
  Declarations declarations;

  bool isDescribed = false;
  bool isAbstract = false;
  bool isScriptVisible = false;
  // An instance belongs to the object whose field holds it, and is copied along with that object.
  bool isEmbedded = false;
  // An enumeration that also takes values it does not name.
  bool isOpen = false;

  Ref<Object> (*create)() = nullptr;
  bool (*isInstance)(const Object& object) = nullptr;

  std::vector<FieldInfo> fields;
  std::vector<ScriptMember> scriptMembers;
  std::vector<FunctionInfo> functions;
  std::vector<EnumMember> enumMembers;

  std::vector<Dependency> injectedFields;
  std::vector<Dependency> injectedArguments;
  Ref<Object> (*createInjected)(std::span<const Ref<Object>> arguments) = nullptr;
};

}  // namespace Engine

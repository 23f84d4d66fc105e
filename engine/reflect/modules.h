// The loaded code modules, for code that searches them. To describe a class, include module.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/type_info.h"

namespace Engine {

class Module;

struct ModuleInfo {
  std::string name;
  // In the order of their description.
  std::vector<const TypeInfo*> types;
};

namespace Modules {

// Runs `declare` on a new module. Loading a name again does nothing.
void Load(std::string_view name, void (*declare)(Module&));

// In loading order.
const std::vector<const ModuleInfo*>& All();

// The described class of that simple name that can be created without arguments, or null.
const TypeInfo* FindCreatable(std::string_view name);

// The object's own class, or else its nearest described base. Main thread only.
const TypeInfo& DescribedTypeOf(const Object& object);

}  // namespace Modules

}  // namespace Engine

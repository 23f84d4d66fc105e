// What a code module can place on its classes and functions for the kernel's start-up to collect.
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/type_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// On a concrete class: binds it as a service. `.With(KQComponentAttribute{.IsLazy = false})`.
struct KQComponentAttribute {
  enum class BindMethod { TO_SELF, TO_CONCRETE, TO_SELF_ALL };
  enum class BindScope { SINGLE, TRANSIENT, CACHE };

  // Empty for none.
  std::string Id;
  BindMethod Method = BindMethod::TO_SELF_ALL;
  BindScope Scope = BindScope::SINGLE;
  bool IsLazy = true;
  // The contracts of `TO_CONCRETE`.
  std::vector<const TypeInfo*> ConcreteBindTypes;
};

// On an `Installer`: it runs after the root installer, in ascending order.
struct KQComponentInstallerAttribute {
  int Order = 0;
};

// On an `Installer` of a higher layer: the root installer runs it right after the settings'.
struct KQRootInstallerAttribute {};

// On a static function without parameters. Below order 0 it runs before the container is filled;
// otherwise after the plugins have started.
struct KQLifecycleStartupAttribute {
  int Order = 0;
};

// On a static function without parameters. These are collected, and left for a game to call.
struct KQLifecycleShutdownAttribute {
  int Order = 0;
};

// On any class: the scan hands `setup` each class whose full name is `fullName`.
struct KQClassHookAttribute {
  std::string fullName;
  void (*setup)(const TypeInfo& type);
};

}  // namespace DODuzuvozav

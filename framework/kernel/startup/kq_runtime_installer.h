// The root installer: binds the kernel's own services, then every declared one.
#pragma once

#include "engine/inject/container.h"
#include "framework/kernel/startup/declaration_scan.h"

namespace DODuzuvozav {

class KQRuntimeInstaller final : public Installer {
 public:
  explicit KQRuntimeInstaller(DeclarationScan scan) : _scan(std::move(scan)) {}

  void InstallBindings(Container& container) override;

 private:
  DeclarationScan _scan;
};

}  // namespace DODuzuvozav

// The kernel, started on a configuration document of the test's choice.
#pragma once

#include <string>
#include <string_view>

#include "framework/kernel/framework.h"
#include "tests/support/engine_fixture.h"

namespace Testing {

using namespace DODuzuvozav;

// A configuration document with the framework's two records. `plugins` is the inside of a YAML
// list; further records can be appended to the text.
std::string DefaultActiveConfig(std::string_view plugins = "");

// Writes the document into the package of `folder` and runs both load hooks. The kernel's module is
// loaded if it is not yet; load it, and then any others, beforehand.
void StartKernel(const TempFolder& folder, std::string_view activeConfig = DefaultActiveConfig());

// The kernel's module is loaded in the constructor. Load further ones in your own, and override
// `SetUp` to start on another document, or later.
class KernelTest : public EngineTest {
 protected:
  KernelTest();
  void SetUp() override { Start(); }

  void Start(std::string_view activeConfig = DefaultActiveConfig()) {
    StartKernel(folder, activeConfig);
  }
};

}  // namespace Testing

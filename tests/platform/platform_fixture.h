// A game that the test launches itself, once it has said what the stand-ins answer.
#pragma once

#include "engine/device/device_profile.h"
#include "engine/services/stand_ins/stand_in.h"
#include "tests/support/game_fixture.h"

namespace Testing {

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::StartsWith;

// A delay that only `Settle` ends.
inline const std::string Never = "delay: 100000";

class PlatformTest : public GameTest {
 protected:
  void SetUp() override {}

  // `services` is the inside of that key of a device profile. No answer may be under way.
  static void Answer(const std::string& services, DeviceProfile profile = {}) {
    profile.services = DataNode::ParseYaml("{" + services + "}", "the test");
    Device::SetProfile(std::move(profile));
  }

  // Gives the scripts `note(...)`, which keeps its values as a line, and `heard()`, which takes the
  // lines kept so far.
  void Start() {
    project.WriteMain(R"lua(
      local lines = {}
      function note(...)
        local values = {}
        for i = 1, select("#", ...) do
          local value = select(i, ...)
          values[i] = type(value) == "table" and "{" .. table.concat(value, ",") .. "}" or tostring(value)
        end
        lines[#lines + 1] = table.concat(values, " ")
      end
      function heard()
        local all = table.concat(lines, "; ")
        lines = {}
        return all
      end
      function main() end
    )lua");
    Launch();
  }

  // Lets every answer arrive.
  void Settle() {
    Step();
    StandIn::SkipDelays();
    Step();
  }

  // Runs the script, and gives what was noted by the time that every answer has arrived.
  std::string Heard(std::string_view script = "") {
    Lua(script);
    Settle();
    return std::get<std::string>(Lua("return heard()"));
  }

  // One service's calls, without its name. Those of the others are dropped.
  static std::vector<std::string> CallsOf(const std::string& service) {
    std::vector<std::string> calls;
    for (const std::string& call : StandIn::TakeCalls()) {
      if (call.starts_with(service + ".")) calls.push_back(call.substr(service.size() + 1));
    }
    return calls;
  }
};

}  // namespace Testing

#include <fmt/format.h>

#include "engine/reflect/data_node.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

TEST(DataNodeTest, AMappingIsReadInTimeInStepWithItsKeys) {
  // Each key stands where it was first written, with the value that was written last.
  EXPECT_EQ(DataNode::ParseYaml("b: 1\na: 2\nb: 3\n", "").ToJson(), R"({"b":"3","a":"2"})");
  const double growth = TenfoldGrowth(
      [](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += fmt::format("key{}: {}\n", i, i);
        EXPECT_EQ(DataNode::ParseYaml(text, "keys").items.size(), count);
      },
      10'000);
  EXPECT_LT(growth, 30);
}

}  // namespace
}  // namespace Testing

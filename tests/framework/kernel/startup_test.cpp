#include "framework/kernel/settings/asset_bundle_setting.h"
#include "tests/support/kernel_fixture.h"

namespace Testing {

TEST_F(KernelTest, StartsOnTheDefaultDocument) {
  EXPECT_EQ(AssetBundleSetting::Instance()->luaBundlePrefix, "lua_");
}

}  // namespace Testing

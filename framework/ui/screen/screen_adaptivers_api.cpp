/*
 * Registers the four screen components, and the two enums that their fields use, with the
 * reflection module under fixed names.
 */
#include "engine/reflect/module.h"
#include "framework/ui/screen/safe_area_adaptiver.h"
#include "framework/ui/screen/screen_adaptiver.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

// Both headers name this function as a friend, which is what lets it reach the private fields; a
// change of its signature has to be made there too.
void DeclareScreenAdaptivers(Module& module) {
  module.Class<SafeAreaAdaptiver, Behaviour>("SafeAreaAdaptiver");
  module.Class<ScreenAdaptiver, Behaviour>("ScreenAdaptiver");

  using AdaptiverType = AntiSafeAreaAdaptiver::AdaptiverType;
  module.Enum<AdaptiverType>("AdaptiverType")
      .Hidden()
      .Value("FullScreen", AdaptiverType::FullScreen)
      .Value("Bottom", AdaptiverType::Bottom)
      .Value("Top", AdaptiverType::Top)
      .Value("Center", AdaptiverType::Center);
  module.Class<AntiSafeAreaAdaptiver, Behaviour>("AntiSafeAreaAdaptiver")
      .Field<&AntiSafeAreaAdaptiver::_adaptiverType>("_adaptiverType");

  using ScaleType = FullScreenAdaptiver::ScaleType;
  // Adaptive treats any value other than OnlyX and OnlyY as Both.
  module.Enum<ScaleType>("ScaleType")
      .Hidden()
      .Open()
      .Value("Both", ScaleType::Both)
      .Value("OnlyX", ScaleType::OnlyX)
      .Value("OnlyY", ScaleType::OnlyY);
  // The factor is left out, since Adaptive computes it.
  module.Class<FullScreenAdaptiver, Behaviour>("FullScreenAdaptiver")
      .Field<&FullScreenAdaptiver::_targetSize>("_targetSize")
      .Field<&FullScreenAdaptiver::_scaleType>("_scaleType");
}

}  // namespace DODuzuvozav

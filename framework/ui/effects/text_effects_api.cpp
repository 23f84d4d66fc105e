#include "engine/reflect/module.h"
#include "framework/ui/effects/ex_text.h"
#include "framework/ui/effects/italic.h"
#include "framework/ui/effects/skew_image.h"
#include "framework/ui/effects/text_effect.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

namespace {

void DeclareTextEffectSetting(Module& module) {
  using Distance = KQTextEffectDistance;
  module.Record<Distance>("KQTextEffectDistance")
      .Field<&Distance::enabled>("enabled")
      .Field<&Distance::minDistance>("minDistance")
      .Field<&Distance::maxDistance>("maxDistance")
      .Field<&Distance::fontSizeDistanceRatio>("fontSizeDistanceRatio");

  using Record = KQTextEffectSetting;
  module.Class<Record>("KQTextEffectSetting")
      .Implements<IKQSetting, IKQPostDeserialized>()
      .Field<&Record::gradientStringDict>("gradientStringDict")
      .Field<&Record::shadowStringDict>("shadowStringDict")
      .Field<&Record::shadowDistance>("shadowDistance")
      .Field<&Record::outlineStringDict>("outlineStringDict")
      .Field<&Record::outlineDistance>("outlineDistance")
      .Field<&Record::italicSlopeDict>("italicSlopeDict");
}

void DeclareExText(Module& module) {
  module.Class<ExText, Text>("ExText")
      .Field<&ExText::key>("key")
      .Field<&ExText::bendEnable>("bendEnable")
      .Field<&ExText::bendCurve>("bendCurve")
      .Field<&ExText::bendOffset>("bendOffset")
      .Field<&ExText::gradientEnable>("gradientEnable")
      .Field<&ExText::gradientTop>("gradientTop")
      .Field<&ExText::gradientBottom>("gradientBottom")
      .Field<&ExText::shadowEnable>("shadowEnable")
      .Field<&ExText::shadowOffset>("shadowOffset")
      .Field<&ExText::shadowColor>("shadowColor")
      .Field<&ExText::outlineEnable>("outlineEnable")
      .Field<&ExText::outlineOffset>("outlineOffset")
      .Field<&ExText::outlineStrength>("outlineStrength")
      .Field<&ExText::outlineColor>("outlineColor");
}

void DeclareSkewImage(Module& module) {
  using T = SkewImage;
  module.Class<T, Image>("SkewImage")
      .Field<&T::OffsetLeftBottom, &T::SetOffsetLeftBottom>("_offsetLeftBottom")
      .Field<&T::OffsetRightBottom, &T::SetOffsetRightBottom>("_offsetRightBottom")
      .Field<&T::OffsetLeftTop, &T::SetOffsetLeftTop>("_offsetLeftTop")
      .Field<&T::OffsetRightTop, &T::SetOffsetRightTop>("_offsetRightTop")
      .Property<&T::OffsetLeftBottom, &T::SetOffsetLeftBottom>("offsetLeftBottom")
      .Property<&T::OffsetRightBottom, &T::SetOffsetRightBottom>("offsetRightBottom")
      .Property<&T::OffsetLeftTop, &T::SetOffsetLeftTop>("offsetLeftTop")
      .Property<&T::OffsetRightTop, &T::SetOffsetRightTop>("offsetRightTop");
}

// To a script, no name is as good as an empty one.
template <void (TextEffect::*Set)(std::string)>
void SetType(TextEffect& self, std::optional<std::string> name) {
  (self.*Set)(name.value_or(""));
}

}  // namespace

void DeclareTextEffects(Module& module) {
  DeclareTextEffectSetting(module);
  DeclareExText(module);
  DeclareSkewImage(module);
  module.Class<Italic, MeshEffect>("Italic").PublicField<&Italic::Slope, &Italic::SetSlope>(
      "slope");

  using T = TextEffect;
  module.Class<T, Behaviour>("TextEffect")
      .Field<&T::_gradientType>("_gradientType")
      .Field<&T::_shadowType>("_shadowType")
      .Field<&T::_outlineType>("_outlineType")
      .Field<&T::_italicType>("_italicType")
      .Field<&T::_gradientColor1>("_gradientColor1")
      .Field<&T::_gradientColor2>("_gradientColor2")
      .Field<&T::_shadowColor>("_shadowColor")
      .Field<&T::_outlineColor>("_outlineColor")
      .Property<&T::GradientType>("gradientType")
      .Property<&T::ShadowType>("shadowType")
      .Property<&T::OutlineType>("outlineType")
      .Property<&T::ItalicType>("italicType")
      .Method<&T::ApplyEffect>("ApplyEffect")
      .Method<&SetType<&T::SetGradientType>>("SetGradientType")
      .Method<&SetType<&T::SetShadowType>>("SetShadowType")
      .Method<&SetType<&T::SetOutlineType>>("SetOutlineType")
      .Method<&SetType<&T::SetItalicType>>("SetItalicType")
      .Method<&T::SetCustomGradientColor>("SetCustomGradientColor")
      .Method<&T::SetCustomShadowColor>("SetCustomShadowColor")
      .Method<&T::SetCustomOutlineColor>("SetCustomOutlineColor")
      .Method<&T::SetGreyEffect>("SetGreyEffect");
}

}  // namespace DODuzuvozav

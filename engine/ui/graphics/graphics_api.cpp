/*
 * Registers the graphics, their mesh effects and the enums they use with the reflection module,
 * under the names that scripts use. Each class but Graphic and MeshEffect builds on one declared
 * above it and adds only its own members. Most members are bound to getters and setters, so a
 * script's write does what a C++ call does, such as queuing a rebuild; raycastTarget is bound to
 * the bare field and marks nothing.
 */
#include "engine/reflect/module.h"
#include "engine/ui/graphics/image.h"
#include "engine/ui/graphics/mesh_effects.h"

namespace Engine {

void DeclareGraphics(Module& module) {
  module.Class<Graphic, Behaviour>("Graphic")
      .PublicField<&Graphic::GetColor, &Graphic::SetColor>("color")
      .PublicField<&Graphic::GetMaterial, &Graphic::SetMaterial>("material")
      .PublicField<&Graphic::raycastTarget>("raycastTarget")
      .Property<&Graphic::GetUIRect>("rectTransform");

  // The C++ values are 0, 1 and 3, so an entry's place in this list is not its value.
  module.Enum<ImageType>("ImageType")
      .Value("Simple", ImageType::Simple)
      .Value("Sliced", ImageType::Sliced)
      .Value("Filled", ImageType::Filled);

  // Image::PopulateMesh takes everything up to Vertical as a straight fill, so the order of the
  // C++ enum matters.
  module.Enum<FillMethod>("FillMethod")
      .Value("Horizontal", FillMethod::Horizontal)
      .Value("Vertical", FillMethod::Vertical)
      .Value("Radial90", FillMethod::Radial90)
      .Value("Radial180", FillMethod::Radial180)
      .Value("Radial360", FillMethod::Radial360);

  // The setter clamps fillAmount: a script that writes 1.5 reads back 1. While overrideSprite is
  // set, it is shown in place of sprite.
  module.Class<Image, Graphic>("Image")
      .PublicField<&Image::GetSprite, &Image::SetSprite>("sprite")
      .Property<&Image::OverrideSprite, &Image::SetOverrideSprite>("overrideSprite")
      .PublicField<&Image::Type, &Image::SetType>("type")
      .PublicField<&Image::PreserveAspect, &Image::SetPreserveAspect>("preserveAspect")
      .PublicField<&Image::FillCenter, &Image::SetFillCenter>("fillCenter")
      .PublicField<&Image::GetFillMethod, &Image::SetFillMethod>("fillMethod")
      .PublicField<&Image::FillOrigin, &Image::SetFillOrigin>("fillOrigin")
      .PublicField<&Image::FillAmount, &Image::SetFillAmount>("fillAmount")
      .PublicField<&Image::FillClockwise, &Image::SetFillClockwise>("fillClockwise")
      .Method<&Image::SetNativeSize>("SetNativeSize");

  module.Class<MeshEffect, Behaviour>("MeshEffect");

  module.Class<Shadow, MeshEffect>("Shadow")
      .PublicField<&Shadow::EffectColor, &Shadow::SetEffectColor>("effectColor")
      .PublicField<&Shadow::EffectDistance, &Shadow::SetEffectDistance>("effectDistance");

  // It has no fields of its own here: effectColor and effectDistance come from Shadow.
  module.Class<Outline, Shadow>("Outline");

  module.Enum<GradientMode>("GradientMode")
      .Value("Global", GradientMode::Global)
      .Value("Local", GradientMode::Local);

  module.Enum<GradientDirection>("GradientDirection")
      .Value("Vertical", GradientDirection::Vertical)
      .Value("Horizontal", GradientDirection::Horizontal);

  module.Class<ColorGradient, MeshEffect>("ColorGradient")
      .PublicField<&ColorGradient::Mode, &ColorGradient::SetMode>("mode")
      .PublicField<&ColorGradient::Direction, &ColorGradient::SetDirection>("direction")
      .PublicField<&ColorGradient::FirstColor, &ColorGradient::SetFirstColor>("firstColor")
      .PublicField<&ColorGradient::SecondColor, &ColorGradient::SetSecondColor>("secondColor");
}

}  // namespace Engine

/*
 * Registers the screen, materials, renderers and camera with a reflection module, tying each name
 * to a member or accessor. Classes are declared with their base, and `Renderer` comes before the
 * two classes built on it.
 */
#include "engine/reflect/module.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace Engine {

void DeclareRender(Module& module) {
  module.Namespace("Screen").StaticProperty<&Screen::Size>("size");

  // "shader" is registered twice, as the field `_shader` and as a property that reads through
  // `ShaderName` and has no setter.
  module.Class<Material, Asset>("Material")
      .Field<&Material::_shader>("shader")
      .Field<&Material::_floats>("floats")
      .Field<&Material::_colors>("colors")
      .Field<&Material::_vectors>("vectors")
      .Field<&Material::_textureOffsets>("textureOffsets")
      .PublicField<&Material::renderQueue>("renderQueue")
      .Property<&Material::ShaderName>("shader")
      .Method<&Material::GetFloat>("GetFloat")
      .Method<&Material::SetFloat>("SetFloat")
      .Method<&Material::GetColor>("GetColor")
      .Method<&Material::SetColor>("SetColor")
      .Method<&Material::GetTextureOffset>("GetTextureOffset")
      .Method<&Material::SetTextureOffset>("SetTextureOffset")
      .Constructor<std::string_view>();

  // Reading "materials" changes the renderer, since `Materials` puts copies into the list.
  // "sharedMaterials" and "sharedMaterial" reach the list without copying, and setting the latter
  // replaces the first entry.
  module.Class<Renderer, Behaviour>("Renderer")
      .PublicField<&Renderer::sharedMaterials>("sharedMaterials")
      .PublicField<&Renderer::sortingOrder>("sortingOrder")
      .Property<&Renderer::Materials>("materials")
      .Property<&Renderer::SharedMaterial, &Renderer::SetMaterial>("sharedMaterial");

  module.Class<MeshRenderer, Renderer>("MeshRenderer");

  module.Class<SpriteRenderer, Renderer>("SpriteRenderer")
      .PublicField<&SpriteRenderer::sprite>("sprite")
      .PublicField<&SpriteRenderer::color>("color");

  // "orthographicSize" goes through a getter and a setter, unlike the public fields above, which
  // name their members directly.
  module.Class<Camera, Behaviour>("Camera")
      .PublicField<&Camera::OrthographicSize, &Camera::SetOrthographicSize>("orthographicSize")
      .Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint")
      .Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint");
}

}  // namespace Engine

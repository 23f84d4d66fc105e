#include "engine/reflect/module.h"
#include "framework/ui/holders/instance_pool.h"
#include "framework/ui/holders/object_holder.h"
#include "framework/ui/holders/template_options.h"
#include "framework/ui/holders/view_markers.h"
#include "framework/ui/ui_module.h"

namespace DODuzuvozav {

void DeclareObjectHolders(Module& module) {
  const auto describe = []<class T>(ClassBuilder<T> holder) {
    holder.template Field<&T::_keys>("_keys")
        .template Field<&T::_objects>("_objects")
        .template Method<&T::CopyToLuaTable>("CopyToLuaTable")
        .template Method<&T::ToString>("ToString");
  };
  describe(module.Class<AssetHolder, Behaviour>("AssetHolder"));
  describe(module.Class<SceneObjectHolder, Behaviour>("SceneObjectHolder"));

  module.Class<TemplateOptions, Behaviour>("TemplateOptions")
      .Field<&TemplateOptions::_boolKeys>("_boolKeys")
      .Field<&TemplateOptions::_boolValues>("_boolValues")
      .Method<&TemplateOptions::CopyToLuaTable>("CopyToLuaTable")
      .Method<&TemplateOptions::GetOptions>("GetOptions")
      .Method<&TemplateOptions::GetBoolValue>("GetBoolValue");
  module.Class<ViewOptions, TemplateOptions>("ViewOptions");

  module.Class<ViewLayer, Behaviour>("ViewLayer")
      .PublicField<&ViewLayer::layerCanvas>("layerCanvas")
      .PublicField<&ViewLayer::layerCamera>("layerCamera")
      .PublicField<&ViewLayer::layerContainer>("layerContainer")
      .Property<&ViewLayer::LayerName>("layerName")
      .Property<&ViewLayer::SortingLayer>("sortingLayer");
  module.Class<TemplatePlaceHolder, Behaviour>("TemplatePlaceHolder")
      .Field<&TemplatePlaceHolder::Template>("Template")
      .Field<&TemplatePlaceHolder::Tag>("Tag");

  module.Class<InstancePool>("InstancePool")
      .Constructor<SceneObject&, int>()
      .Method<&InstancePool::Retrive>("Retrive")
      .Method<&InstancePool::Recycle>("Recycle")
      .Method<&InstancePool::Destroy>("Destroy");
}

}  // namespace DODuzuvozav

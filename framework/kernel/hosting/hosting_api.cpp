/*
 * Describes the hosting classes and the scene reference to the reflection module.
 */
#include "engine/reflect/module.h"
#include "framework/kernel/hosting/kq_manager.h"
#include "framework/kernel/hosting/scene_reference.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav {

void DeclareHosting(Module& module) {
  module.Class<KQComponent, Behaviour>("KQComponent").Implements<IKQComponent>().ScriptVisible();
  module.Class<KQManager, Behaviour>("KQManager").ScriptVisible();

  // The names in the description differ from the C++ fields, so renaming a field must leave its
  // string alone for existing data to match.
  module.Record<SceneReference>("SceneReference")
      .Field<&SceneReference::name>("m_Name")
      .Field<&SceneReference::path>("m_Path")
      .Field<&SceneReference::buildIndex>("m_BuildIndex");
}

}  // namespace DODuzuvozav

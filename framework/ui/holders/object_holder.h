// Components that hold objects under keys, as two parallel lists. A key beyond the end of the
// objects counts as one whose object is missing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/script/lua_ref.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

template <class T>
class ObjectHolder : public Behaviour {
 public:
  using Dictionary = std::map<std::string, Ref<T>, std::less<>>;

  // Both leave out the objects that are missing or destroyed.
  Dictionary GetAssetDict() const;
  void CopyToLuaTable(const LuaTableRef& table) const;

  // "key=id|" for each entry.
  std::string ToString() const;

 private:
  friend void DeclareObjectHolders(Module& module);

  T* ObjectAt(std::size_t index) const {
    return index < _objects.size() ? _objects[index].Get() : nullptr;
  }

  void OnWake() override { SetEnabled(false); }
  void OnDispose() override;

  std::vector<std::string> _keys;
  std::vector<Ref<T>> _objects;
};

extern template class ObjectHolder<Object>;
extern template class ObjectHolder<SceneObject>;

class AssetHolder final : public ObjectHolder<Object> {};
class SceneObjectHolder final : public ObjectHolder<SceneObject> {};

}  // namespace DODuzuvozav

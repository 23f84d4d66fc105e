#include "framework/ui/holders/object_holder.h"

#include "framework/ui/holders/view_slots.h"

namespace DODuzuvozav {

template <class T>
typename ObjectHolder<T>::Dictionary ObjectHolder<T>::GetAssetDict() const {
  Dictionary present;
  for (std::size_t i = 0; i < _keys.size(); ++i) {
    if (T* object = ObjectAt(i)) present[_keys[i]] = object;
  }
  return present;
}

template <class T>
void ObjectHolder<T>::CopyToLuaTable(const LuaTableRef& table) const {
  for (const auto& [key, object] : GetAssetDict()) StoreAsset(table, key, object);
}

template <class T>
std::string ObjectHolder<T>::ToString() const {
  std::string text;
  for (std::size_t i = 0; i < _keys.size(); ++i) {
    // An object's address tells it from every other that exists.
    const auto id = reinterpret_cast<std::uintptr_t>(ObjectAt(i));
    text += fmt::format("{}={}|", _keys[i], id ? std::to_string(id) : "null");
  }
  return text;
}

template <class T>
void ObjectHolder<T>::OnDispose() {
  Behaviour::OnDispose();
  _keys.clear();
  _objects.clear();
}

template class ObjectHolder<Object>;
template class ObjectHolder<SceneObject>;

}  // namespace DODuzuvozav

// The settings store: builds each typed record once from the configuration document.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/inject/container.h"
#include "framework/kernel/settings/kq_setting.h"
#include "framework/kernel/settings/kq_settings_reader.h"

namespace DODuzuvozav {

class KQSettings final : public Object {
 public:
  // What the container calls for a settings record.
  static Ref<Object> InjectFactory(const InjectionContext& ctx);

  // Expands $APP_DATA_PATH$, $PROJECT_ROOT$, $PACKAGE_PATH$ and $RELATIVE_PACKAGE_PATH$, and turns
  // backslashes into slashes.
  static std::string ProcessPathPlaceHolder(std::string_view rawString);

  explicit KQSettings(Ref<IKQSettingsReader> settingsReader);

  // Records handed out before stay with their holders; the next request builds a new one.
  void ForceReload();

  // The record at a dotted path, which must exist; empty when a record of another class has been
  // built under that name. Any thread may ask.
  template <class T>
  Ref<T> Get(std::string_view name = TypeOf<T>().name) {
    return Get(TypeOf<T>(), name).template As<T>();
  }

  // For an optional record: a new one with its defaults when the document has none.
  template <class T>
  Ref<T> GetOrDefault() {
    return Data.Find(TypeOf<T>().name) ? Get<T>() : Make<T>();
  }

  // The node at a dotted path, which must exist. The first key is looked for in `usingRootNode`
  // before the document.
  const DataNode& GetRaw(std::string_view name, const DataNode* usingRootNode = nullptr) const;

  DataNode Data;

 private:
  friend void DeclareSettings(Module& module);

  Ref<Object> Get(const TypeInfo& type, std::string_view name);

  Ref<IKQLogger> _logger;
  Ref<Container> _container;
  Ref<IKQSettingsReader> _settingsReader;
  // Recursive, because a record or a modifier may ask for another record.
  std::recursive_mutex _mutex;
  std::map<std::string, Ref<Object>, std::less<>> _cache;
};

// Binds the store, and every settings record of the loaded modules.
class KQSettingsInstaller final : public Installer {
 public:
  void InstallBindings(Container& container) override;
};

}  // namespace DODuzuvozav

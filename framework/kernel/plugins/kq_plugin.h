// Plugins: optional packages that join the kernel through an installer of their own, which binds
// the plugin to itself and its interfaces when `DODuzuvozavSetting::plugins` lists its id.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/inject/container.h"
#include "framework/kernel/logging/ikq_logger.h"

namespace DODuzuvozav {

struct IKQPlugin {
  virtual const std::string& Id() const = 0;
  virtual void OnInitialize() = 0;
  virtual void OnDestroy() = 0;

 protected:
  ~IKQPlugin() = default;
};

class KQPluginBase : public Object, public IKQPlugin {
 public:
  const std::string& Id() const final { return _id; }
  void SetId(std::string id) { _id = std::move(id); }

  // An override calls these first.
  void OnInitialize() override;
  void OnDestroy() override;

  // The described fields of `config` as compact JSON; none without one.
  virtual std::optional<std::string> GetConfigJson() const;

 protected:
  explicit KQPluginBase(std::string id) : _id(std::move(id)) {}

  Ref<IKQLogger> logger;
  Ref<Engine::Container> Container;
  Ref<Object> config;

 private:
  friend void DeclarePlugins(Module& module);

  std::string _id;
};

// What the build tools need to know to package a plugin.
struct KQPluginRegistry {
  std::string Id;
  std::string ExtraLuaPath;
  std::string LuaEntryClass;
  std::vector<std::string> ExtraLuaModules;
  std::vector<std::string> ProguardFilePaths;
  std::vector<std::string> ProguardFileTexts;
  std::vector<std::string> ExtraProtoFilePaths;
  std::vector<std::string> ExtraProtoIgnorePatterns;
};

}  // namespace DODuzuvozav

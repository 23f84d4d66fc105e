#include "framework/kernel/settings/kq_settings.h"

#include <filesystem>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/device/application.h"
#include "engine/reflect/fields.h"
#include "framework/kernel/kq_const.h"

namespace DODuzuvozav {
namespace {

std::string DocumentPath() {
  return Application::ResourcePath(KQSettingsReaderRuntime::ResourceName);
}

}  // namespace

Ref<Object> KQSettings::InjectFactory(const InjectionContext& ctx) {
  return ctx.container.Resolve<KQSettings>()->Get(ctx.requested, ctx.requested.name);
}

std::string KQSettings::ProcessPathPlaceHolder(std::string_view rawString) {
  const std::filesystem::path appData = Application::PackagePath();
  const std::string package = fmt::format("Packages/{}", KQConst::DODuzuvozavPkgId);
  const std::pair<std::string_view, std::string> placeholders[] = {
      {"$APP_DATA_PATH$", appData},
      {"$PACKAGE_PATH$", appData.parent_path() / package},
      {"$RELATIVE_PACKAGE_PATH$", package},
      {"$PROJECT_ROOT$", appData.parent_path()},
  };
  std::string path(rawString);
  for (const auto& [placeholder, value] : placeholders) {
    if (rawString.find(placeholder) != rawString.npos) path = ReplaceAll(path, placeholder, value);
  }
  return ReplaceAll(path, "\\", "/");
}

KQSettings::KQSettings(Ref<IKQSettingsReader> settingsReader)
    : _settingsReader(std::move(settingsReader)) {
  ForceReload();
}

void KQSettings::ForceReload() {
  const std::scoped_lock lock(_mutex);
  _cache.clear();
  Data = _settingsReader->Read();
}

const DataNode& KQSettings::GetRaw(std::string_view name, const DataNode* usingRootNode) const {
  const auto keys = Split(name, '.');
  const DataNode* node = usingRootNode && usingRootNode->Find(keys.front()) ? usingRootNode : &Data;
  for (const std::string_view key : keys) {
    node = node->Find(key);
    if (!node) Raise(ErrorKind::KeyNotFound, "{}: the key '{}' is missing", DocumentPath(), name);
  }
  return *node;
}

Ref<Object> KQSettings::Get(const TypeInfo& type, std::string_view name) {
  const std::scoped_lock lock(_mutex);
  if (const auto cached = _cache.find(name); cached != _cache.end()) return cached->second;

  const DataNode& node = GetRaw(name);
  const Ref<Object> record = type.Create();
  ReadingFrom(DocumentPath(), [&] {
    LoadFields(*record, node, {.rejectUnknownKeys = false});
    if (const auto post = record.As<IKQPostDeserialized>()) post->PostDeserialize();
  });
  _cache.emplace(name, record);

  if (const auto setting = record.As<IKQSetting>(); setting && _container) {
    for (const auto& modifier : _container->ResolveAll<IKQSettingRuntimeModifier>()) {
      modifier->OnSetting(*setting);
    }
  }
  return record;
}

void KQSettingsInstaller::InstallBindings(Container& container) {
  container.Bind<KQSettings>().In(Binding::Scope::Single).Eager();
  container.BindEach(TypeOf<IKQSetting>(), [](const TypeInfo& type, Binding& binding) {
    Console::Log(fmt::format(">> KQSettings bind 'IKQSetting' -> '{}'", type.name));
    binding.FromFactory(&KQSettings::InjectFactory);
  });
}

}  // namespace DODuzuvozav

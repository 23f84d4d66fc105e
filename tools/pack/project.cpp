#include "tools/pack/project.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "engine/core/console.h"
#include "engine/core/text.h"
#include "engine/device/files.h"
#include "engine/engine_module.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/modules.h"
#include "framework/kernel/game_settings/game_settings.h"
#include "framework/kernel/kernel_module.h"

namespace DODuzuvozav::Packer {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view ConfigFile = "resources/active_config.yaml";
constexpr std::string_view GameSettingsFile = "resources/GameSettings.yaml";

constexpr std::string_view BuildOnlyRecords[] = {"KQPlayerSettingAndroid", "KQPlayerSettingIOS"};

bool IsBuildOnly(std::string_view record) {
  return std::ranges::count(BuildOnlyRecords, record) > 0;
}

void Fill(Object& record, const DataNode* fields, const std::string& source) {
  if (!fields) return;
  ReadingFrom(source, [&] { LoadFields(record, *fields, {.rejectUnknownKeys = false}); });
}

// In double quotes every text reads back as it was: none turns into a number or a null, and none
// loses its spaces or its line breaks.
std::string Quoted(std::string_view text) {
  std::string quoted = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted.append(1, '\\').append(1, c);
    } else if (c == '\n') {
      quoted += "\\n";
    } else if (byte < 0x20 || byte == 0x7f) {
      quoted += fmt::format("\\x{:02X}", byte);
    } else {
      quoted += c;
    }
  }
  return quoted + '"';
}

// A key on one line with its value is read only up to 1024 characters; a longer one is written as
// an explicit key, with `separator` before its value.
std::string KeyOf(std::string_view name, std::string_view separator) {
  const std::string key = Quoted(name);
  return key.size() < 1000 ? key + ": " : fmt::format("? {}{}: ", key, separator);
}

// The node in flow style, with its tags, as it reads back. A tag is written verbatim, since one
// read that way may hold the marks that end a flow.
std::string FlowOf(const DataNode& node) {
  std::string text = node.tag.empty() ? "" : fmt::format("!<!{}> ", node.tag);
  if (node.IsNull()) return text + "null";
  if (node.IsScalar()) return text + Quoted(node.text);
  text += node.IsMapping() ? '{' : '[';
  for (const DataNode& item : node.items) {
    if (&item != &node.items.front()) text += ", ";
    if (node.IsMapping()) text += KeyOf(item.key, " ");
    text += FlowOf(item);
  }
  return text + (node.IsMapping() ? '}' : ']');
}

// The records of the first document less the build-only ones, one to a line and written from what
// was read. The comments and any later document, which the game never reads, stay behind.
std::string ShippedConfig(const DataNode& config) {
  std::string text;
  for (const DataNode& record : config.items) {
    if (IsBuildOnly(record.key)) continue;
    text += KeyOf(record.key, "\n") + FlowOf(record) + '\n';
  }
  return text;
}

// The built-in keys are public, which matters only to a game that ships. The material is the
// built-in one when it gives the built-in key, however its numbers are written.
void WarnOfBuiltInKeys(const KQKeySetting& keys, const std::string& source) {
  const auto builtIn = Make<KQKeySetting>();
  const auto material = Make<KQKeySetting>();
  material->bundleKeyMaterial = keys.bundleKeyMaterial;
  const DataNode builtInFields = SaveFields(*builtIn);
  std::vector<std::string> names;
  for (const DataNode& value : SaveFields(keys).items) {
    const bool isBuiltIn =
        value.key == "bundleKeyMaterial"
            ? EncryptUtility::BuildKey(*material) == EncryptUtility::BuildKey(*builtIn)
            : value.ToJson() == builtInFields.Find(value.key)->ToJson();
    if (isBuiltIn) names.push_back("KQKeySetting." + value.key);
  }
  if (names.empty()) return;
  Console::Warn(
      fmt::format("{}: a game for Release should set its own {}, as the built-in ones are public",
                  source, fmt::join(names, ", ")));
}

}  // namespace

bool IsManifestName(std::string_view name) {
  return Files::IsSafeName(name) && name.find_first_of("-|\n") == name.npos && Trim(name) == name;
}

Project::Project(std::string folder) : _folder(std::move(folder)) {
  Modules::Load("engine", &DeclareEngine);
  Modules::Load(KernelModuleName, &DeclareKernel);

  const std::string configText = Read(ConfigFile);
  std::vector<DataNode::YamlAlias> aliases;
  const DataNode config = DataNode::ParseYaml(configText, Path(ConfigFile), &aliases);
  // A kept record holds a copy of what its alias names, which is why no alias may name a node of
  // a record that is left out, or of a merge at the top level, which may hold one.
  for (const auto& alias : aliases) {
    const bool mayBeLeftOut = IsBuildOnly(alias.anchorKey) || alias.anchorKey == DataNode::MergeKey;
    if (!mayBeLeftOut || IsBuildOnly(alias.key)) continue;
    Reject(ConfigFile, fmt::format("line {}: *{} names a node of {}, which is not packed",
                                   alias.line, alias.name, alias.anchorKey));
  }
  const DataNode* record = config.Find("AssetBundleSetting");
  if (!record) Reject(ConfigFile, "there is no AssetBundleSetting");
  _shippedConfig = ShippedConfig(config);
  Fill(*_setting, record, Path(ConfigFile));
  _setting->FillMissingNames();
  const auto require = [this](bool isSound, std::string_view field) {
    if (isSound) return;
    Reject(ConfigFile, fmt::format("AssetBundleSetting.{} is not a usable name", field));
  };
  const std::string& contentFolder = _setting->assetBundleFolder;
  const auto folders = Split(
      std::string_view(contentFolder).substr(0, contentFolder.find_last_not_of('/') + 1), '/');
  require(std::ranges::all_of(folders, &Files::IsSafeName), "assetBundleFolder");
  require(Files::IsSafeName(_setting->assetBundleBuildInfo), "assetBundleBuildInfo");
  require(IsManifestName(_setting->assetBundleFiles), "assetBundleFiles");
  require(IsManifestName(_setting->assetBundleRemoteFiles) &&
              _setting->assetBundleRemoteFiles != _setting->assetBundleFiles,
          "assetBundleRemoteFiles");
  // What the launch opens cannot wait for a download.
  const auto isShipped = [this](const std::string& name) {
    return IsManifestName(name) && !_setting->IsRemoteBundle(name);
  };
  require(isShipped(_setting->bundleManifestName), "bundleManifestName");
  require(isShipped(_setting->luaBundlePrefix), "luaBundlePrefix");

  const auto game = Make<GameSettings>();
  if (const auto text = Files::ReadIfExists(Path(GameSettingsFile))) {
    const DataNode fields = DataNode::ParseYaml(*text, Path(GameSettingsFile));
    Fill(*game, &fields, Path(GameSettingsFile));
  }
  // The build's own name, which `EnvironmentName()` would give way to this machine's preference.
  const bool isRelease =
      SaveFields(*game).Find("_environmentName")->text == KQGameEnvironment::Release;
  if (!isRelease && !game->GetIsEncrypt()) return;
  const auto keys = Make<KQKeySetting>();
  Fill(*keys, config.Find("KQKeySetting"), Path(ConfigFile));
  if (isRelease) WarnOfBuiltInKeys(*keys, Path(ConfigFile));
  if (!game->GetIsEncrypt()) return;
  _bundleKey = EncryptUtility::BuildKey(*keys);
  if (!_bundleKey) Reject(ConfigFile, "KQKeySetting.bundleKeyMaterial is not 16 numbers");
}

std::vector<std::string> Project::List(std::string_view subfolder) const {
  const fs::path root = Path(subfolder);
  std::vector<std::string> files;
  if (!fs::is_directory(root)) return files;
  fs::recursive_directory_iterator walk(root, fs::directory_options::follow_directory_symlink);
  for (; walk != end(walk); ++walk) {
    if (walk->path().filename().native().starts_with('.')) {
      walk.disable_recursion_pending();
    } else if (!walk->is_directory()) {
      files.push_back(walk->path().lexically_relative(root));
    }
  }
  std::ranges::sort(files);
  return files;
}

std::string Project::Path(std::string_view file) const { return Files::Join(_folder, file); }

std::string Project::Read(std::string_view file) const { return Files::Read(Path(file)); }

std::string Project::ReadShipped(std::string_view file) const {
  return file == ConfigFile ? _shippedConfig : Read(file);
}

void Project::Reject(std::string_view file, std::string_view reason) const {
  Raise(ErrorKind::Format, "{}: {}", Path(file), reason);
}

void Project::Skip(std::string_view file) const {
  Console::Warn(fmt::format("{}: not packed, because of its extension", Path(file)));
}

}  // namespace DODuzuvozav::Packer

/*
 * Packs a project into an output folder, which stays untouched while the project can still be
 * refused. Pack first checks the options, the project and the plan; a Writer then builds the whole
 * tree in a staging folder, and renames put it in place. Within the Writer the bundles are stored
 * first, because the lists of them, the signs and the default stamp all follow from what has been
 * stored.
 */
#include "tools/pack/packer.h"

#include <filesystem>

#include <unistd.h>

#include "engine/core/scope_exit.h"
#include "engine/device/files.h"
#include "framework/content/patch/patch_manager.h"
#include "framework/kernel/kq_const.h"
#include "framework/script_host/utility/utility.h"
#include "tools/pack/bundle_plan.h"

namespace DODuzuvozav::Packer {
namespace {

namespace fs = std::filesystem;

// Writes the whole output below one folder.
class Writer {
 public:
  Writer(const Project& project, fs::path root) : _project(project), _root(std::move(root)) {}

  Release Write(const BundlePlan& plan, const Options& options) {
    const AssetBundleSetting& setting = _project.Setting();
    const fs::path package = _root / "package/streaming" / setting.assetBundleFolder;
    const fs::path server =
        _root / "server" / setting.assetBundleFolder / Utility::GetPlatformFolder(options.platform);

    std::string main;
    std::string remote;
    // Each bundle is stored for the server and adds one line to either list, so both lists are
    // complete only after Build returns.
    plan.Build([&](const std::string& name, std::string_view file) {
      (setting.IsRemoteBundle(name) ? remote : main) += Store(server, name, file).ToString() + '\n';
    });
    const AssetBundleFileInfo mainInfo = Store(server, setting.assetBundleFiles, main);
    const AssetBundleFileInfo remoteInfo = Store(server, setting.assetBundleRemoteFiles, remote);

    const AssetBundleFileManifest remoteManifest(remote);
    fs::create_directories(package);
    for (const auto& signedNames :
         {AssetBundleFileManifest(main).GetAllSignedFileNameList(),
          remoteManifest.GetSignedFileNameList(setting.localRemoteBundle),
          remoteManifest.GetSignedFileNameList(GetPackedRemoteBundleList(remoteManifest, setting)),
          {mainInfo.SignedFileName, remoteInfo.SignedFileName}}) {
      for (const std::string& name : signedNames) {
        // A bundle can be in both remote selections, and copying onto an existing file would
        // otherwise throw.
        fs::copy_file(server / name, package / name, fs::copy_options::skip_existing);
      }
    }

    Release release{{}, mainInfo.Sign, remoteInfo.Sign, WriteConfigs()};
    // WriteResources also writes the files, so it must run even when the stamp is given.
    const std::string content =
        release.configSign + release.remoteConfigSign + release.configManifest + WriteResources();
    release.timeStamp = options.stamp.value_or(AssetBundleFileInfo::Of("stamp", content).Sign);
    Files::Write(
        package / setting.assetBundleBuildInfo,
        AssetBundleBuildInfo(release.timeStamp, mainInfo.Sign, remoteInfo.Sign).ToString());

    DataNode json = DataNode::Mapping();
    json.Set("timeStamp", DataNode::Text(release.timeStamp));
    json.Set("configSign", DataNode::Text(release.configSign));
    json.Set("remoteConfigSign", DataNode::Text(release.remoteConfigSign));
    json.Set("configManifest", DataNode::Text(release.configManifest));
    Files::Write(_root / "release.json", json.ToJson() + '\n');
    return release;
  }

 private:
  static AssetBundleFileInfo Store(const fs::path& folder, std::string_view name,
                                   std::string_view bytes) {
    const auto info = AssetBundleFileInfo::Of(name, bytes);
    Files::Write(folder / info.SignedFileName, bytes);
    return info;
  }

  // Gives the stored name of their manifest.
  std::string WriteConfigs() const {
    const fs::path server = _root / "server" / KQConst::ConfigFolder;
    const fs::path package = _root / "package/streaming" / KQConst::ConfigFolder;
    DataNode manifest = DataNode::Mapping();
    for (const std::string& key : _project.List("config")) {
      const std::string file = "config/" + key;
      if (!key.ends_with(".bytes")) {
        _project.Skip(file);
        continue;
      }
      // The stored name leaves out the folders, while the manifest keeps them:
      // "battle/skill.bytes" is stored under a name made from "skill.bytes" and listed by its
      // whole key.
      const auto info = Store(server, fs::path(key).filename().native(), _project.Read(file));
      manifest.Set(key, DataNode::Text(info.SignedFileName));
    }
    const std::string name =
        Store(server, KQConst::ConfigManifestName, manifest.ToJson()).SignedFileName;

    // The manifest's stored name is made from its text, so it cannot be in that text. It is added
    // afterwards, for the package's copy alone.
    manifest.Set(std::string(KQConst::ConfigKey), DataNode::Text(name));
    Files::Write(package / KQConst::ConfigManifestName, manifest.ToJson());
    fs::copy(server, package);
    return name;
  }

  // Gives a text that changes whenever a resource does.
  std::string WriteResources() const {
    std::string summary;
    for (const std::string& path : _project.List("resources")) {
      // For the active config this is the text without the build-only records, so they reach
      // neither the package nor the default stamp.
      const std::string bytes = _project.ReadShipped("resources/" + path);
      Files::Write(_root / "package/resources" / path, bytes);
      summary += path + AssetBundleFileInfo::Of("resource", bytes).Hash128;
    }
    return summary;
  }

  const Project& _project;
  fs::path _root;
};

}  // namespace

Release Pack(const std::string& projectFolder, const std::string& outFolder,
             const Options& options) {
  if (options.stamp && (options.stamp->empty() || options.stamp->find('|') != std::string::npos)) {
    Raise(ErrorKind::Argument, "the stamp cannot be empty or have a \"|\"");
  }
  const Project project(projectFolder);
  const BundlePlan plan(project);

  // All is made aside first, and only moved into place once nothing is left that could be refused.
  const fs::path out = outFolder;
  // Being inside `out` keeps the renames below on one file system, and the process id keeps two
  // runs apart.
  const fs::path staging = out / fmt::format(".packing-{}", ::getpid());
  const bool isNewFolder = fs::create_directories(out);
  // Runs on success as well, when it deletes the earlier output that the renames moved aside.
  // Errors are ignored, since it may run while an exception is on its way.
  const ScopeExit cleanUp([&] {
    std::error_code ignored;
    fs::remove_all(staging, ignored);
    // This fails, as it should, for a folder that has been filled.
    if (isNewFolder) fs::remove(out, ignored);
  });
  fs::remove_all(staging);
  const Release release = Writer(project, staging / "new").Write(plan, options);
  for (const char* name : {"package", "server", "release.json"}) {
    // The old folder has to go first, as a rename cannot replace a folder that has files in it.
    // The fresh output is one level deeper, in "new", which leaves these names free for the old
    // one.
    if (fs::exists(out / name)) fs::rename(out / name, staging / name);
    fs::rename(staging / "new" / name, out / name);
  }
  return release;
}

}  // namespace DODuzuvozav::Packer

// An update that has been asked for and not yet applied. It lives in the preferences, so it
// outlasts a restart and the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "framework/content/patch/file_info.h"
#include "framework/kernel/framework.h"

namespace DODuzuvozav {

class DownloadRequest;

// A preference of 0 or 1 that is read once, and written only when it changes. Clearing it always
// fits in the preferences.
class StoredFlag {
 public:
  explicit StoredFlag(std::string key) : _key(std::move(key)) {}

  bool Get() const;
  // False, with nothing changed, where the preferences have no room for it.
  bool Set(bool value);

 private:
  std::string _key;
  mutable std::optional<bool> _value;
};

class UpdateInfo {
 public:
  // The sign of the pending manifest; empty when nothing is pending.
  const std::string& ConfigSign() const;
  // False, with nothing changed, where the preferences have no room for it.
  bool SetConfigSign(std::string_view sign);

  // The entry of the pending manifest's own file, or null. Its size is a placeholder. Raises a
  // format error for a sign that cannot make one.
  const AssetBundleFileInfo* ConfigInfo();

  // Whether an update is pending, to something other than this sign and flag.
  bool DiffersFrom(std::string_view configSign, bool flag) const;

  // Sets the pending sign and the channel's flag; a change of either clears `updateSuccess`, and
  // drops the download, whose files are those of another target. A target that the preferences
  // have no room for leaves nothing pending, and raises an invalid-operation error.
  void Update(std::string_view configSign, bool flag);
  void Reset();

  // All the update's files have been downloaded.
  StoredFlag updateSuccess;
  // The channel's prepared or running download.
  Ref<DownloadRequest> downloadRequest;

 protected:
  // The preference keys are "<record>.ConfigSign", "<record>.UpdateSuccess" and "<record>.<flag>".
  UpdateInfo(std::string fileName, const std::string& record, const std::string& flag);

  StoredFlag _flag;

 private:
  std::string _configSignPrefsKey;
  std::string _fileName;
  std::optional<AssetBundleFileInfo> _configInfo;
  mutable std::string _configSign;
};

class PatchUpdateInfo final : public UpdateInfo {
 public:
  explicit PatchUpdateInfo(std::string fileName = {})
      : UpdateInfo(std::move(fileName), "PatchUpdateInfo", "OnlyUpdateLua") {}

  // The patch replaces only the Lua bundles.
  bool OnlyUpdateLua() const { return _flag.Get(); }
};

class RemoteUpdateInfo final : public UpdateInfo {
 public:
  explicit RemoteUpdateInfo(std::string fileName = {})
      : UpdateInfo(std::move(fileName), "RemoteUpdateInfo", "ForceUpdateRemote") {}

  // The manifest also overrides the remote bundles of the package.
  bool ForceUpdateRemote() const { return _flag.Get(); }
};

}  // namespace DODuzuvozav

/*
 * Keeps a pending update in the preferences, with copies in memory to read from. The setters store
 * first and change the copy only when that has worked, so the two agree after a failure. Update
 * moves the record to a new target, ConfigInfo turns the sign into a file entry, and Reset leaves
 * nothing pending.
 */
#include "framework/content/patch/update_info.h"

#include "engine/core/error.h"
#include "engine/device/preferences.h"

namespace DODuzuvozav {
namespace {

constexpr std::uint64_t PlaceholderSize = 1024;

}  // namespace

bool StoredFlag::Get() const {
  if (!_value) _value = Preferences::GetInt(_key) > 0;
  return *_value;
}

bool StoredFlag::Set(bool value) {
  if (value == Get()) return true;
  if (!Preferences::StoreInt(_key, value ? 1 : 0)) return false;
  _value = value;
  return true;
}

UpdateInfo::UpdateInfo(std::string fileName, const std::string& record, const std::string& flag)
    : updateSuccess(record + ".UpdateSuccess"),
      _flag(record + "." + flag),
      _configSignPrefsKey(record + ".ConfigSign"),
      _fileName(std::move(fileName)),
      _configSign(Preferences::GetString(_configSignPrefsKey)) {}

const std::string& UpdateInfo::ConfigSign() const {
  if (_configSign.empty()) _configSign = Preferences::GetString(_configSignPrefsKey);
  return _configSign;
}

bool UpdateInfo::SetConfigSign(std::string_view sign) {
  if (sign == ConfigSign()) return true;
  if (!Preferences::StoreString(_configSignPrefsKey, sign)) return false;
  _configSign = sign;
  return true;
}

// The entry is rebuilt only when the sign has changed. The pointer leads into _configInfo: a later
// target overwrites the entry, and Reset destroys it.
const AssetBundleFileInfo* UpdateInfo::ConfigInfo() {
  const std::string& sign = ConfigSign();
  if (!sign.empty() && (!_configInfo || _configInfo->Sign != sign)) {
    // A whole hash would find the manifest now, and name no file at the next start-up.
    if (sign.size() != AssetBundleFileInfo::SignLength) {
      Raise(ErrorKind::Format, "a sign has {} digits", AssetBundleFileInfo::SignLength);
    }
    _configInfo = AssetBundleFileInfo(_fileName, sign, PlaceholderSize);
  }
  return _configInfo ? &*_configInfo : nullptr;
}

bool UpdateInfo::DiffersFrom(std::string_view configSign, bool flag) const {
  return !ConfigSign().empty() && (ConfigSign() != configSign || _flag.Get() != flag);
}

void UpdateInfo::Update(std::string_view configSign, bool flag) {
  if (configSign == ConfigSign() && flag == _flag.Get()) return;
  // Cleared before the new sign is stored, so the success of the old target never stands beside
  // the new one.
  updateSuccess.Set(false);
  downloadRequest = nullptr;
  if (!SetConfigSign(configSign) || !_flag.Set(flag)) {
    // The sign may have been stored and the flag not; Reset removes such a half-written target.
    Reset();
    Raise(ErrorKind::InvalidOperation, "the preferences have no room for the update {}",
          configSign);
  }
}

void UpdateInfo::Reset() {
  SetConfigSign({});
  updateSuccess.Set(false);
  _flag.Set(false);
  downloadRequest = nullptr;
  _configInfo.reset();
}

}  // namespace DODuzuvozav

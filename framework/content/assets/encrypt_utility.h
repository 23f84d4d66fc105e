// Enciphers whole bundle files with XXTEA. The key ships with the game, so this keeps off casual
// readers and no more. The built key is for the main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/bundles/asset_bundle.h"
#include "framework/kernel/settings/kq_key_setting.h"

namespace DODuzuvozav::EncryptUtility {

using Key = std::array<std::uint8_t, 16>;

// None unless the material is 16 pieces. A piece that is no number counts as 0.
std::optional<Key> BuildKey(const KQKeySetting& setting);

// The key of the game's settings, built on first use.
const std::optional<Key>& GetXXTEAKey();
void SetXXTEAKey();

// Without a key, the game's serves. The result is 4 to 7 bytes longer; empty gives empty.
std::string Encrypt(std::string_view data, std::optional<Key> key = std::nullopt);
// None when the length word does not fit, as with a wrong key.
std::optional<std::string> Decrypt(std::string_view data, std::optional<Key> key = std::nullopt);

// None when it cannot be opened. A large file is deciphered on the thread pool.
Task<Ref<AssetBundle>> DecryptAssetBundle(SharedBytes data);
// Enciphers the file in place.
bool EncryptAssetBundle(const std::string& file);

}  // namespace DODuzuvozav::EncryptUtility

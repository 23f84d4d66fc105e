#include "framework/content/assets/encrypt_utility.h"

#include <bit>
#include <cstring>
#include <vector>

#include "engine/core/text.h"
#include "engine/device/files.h"
#include "framework/kernel/logging/kq_logger.h"

namespace DODuzuvozav::EncryptUtility {
namespace {

static_assert(std::endian::native == std::endian::little);

using Word = std::uint32_t;
using KeyWords = std::array<Word, 4>;

constexpr Word Delta = 0x9E3779B9;
// About a millisecond's work.
constexpr std::size_t LeastSizeForWorker = 128 * 1024;

constinit ClassLogger s_logger("EncryptUtility");
std::optional<Key> s_key;

// The words of a string whose size is a multiple of four.
class Words {
 public:
  explicit Words(std::string& bytes) : _data(bytes.data()), _count(bytes.size() / sizeof(Word)) {}

  std::size_t Count() const { return _count; }
  Word Rounds() const { return 6 + 52 / _count; }
  Word Get(std::size_t index) const {
    Word word;
    std::memcpy(&word, _data + index * sizeof(Word), sizeof(Word));
    return word;
  }
  Word Add(std::size_t index, Word amount) {
    const Word word = Get(index) + amount;
    std::memcpy(_data + index * sizeof(Word), &word, sizeof(Word));
    return word;
  }

 private:
  char* _data;
  std::size_t _count;
};

std::string PaddedCopy(std::string_view data, std::size_t spareWords) {
  std::string bytes(((data.size() + 3) / sizeof(Word) + spareWords) * sizeof(Word), '\0');
  data.copy(bytes.data(), data.size());
  return bytes;
}

KeyWords WordsOf(std::optional<Key> key) {
  if (!key) key = GetXXTEAKey();
  if (!key) Raise(ErrorKind::InvalidOperation, "bundleKeyMaterial is not 16 numbers");
  return std::bit_cast<KeyWords>(*key);
}

Word Mix(Word before, Word after, Word sum, std::size_t index, const KeyWords& key) {
  return ((before >> 5 ^ after << 2) + (after >> 3 ^ before << 4)) ^
         ((sum ^ after) + (key[(index ^ sum >> 2) & 3] ^ before));
}

}  // namespace

std::optional<Key> BuildKey(const KQKeySetting& setting) {
  const auto pieces = Split(setting.bundleKeyMaterial, ',');
  Key key{};
  if (pieces.size() != key.size()) return std::nullopt;
  for (std::size_t i = 0; i < key.size(); ++i) {
    key[i] = ParseNumber<std::int32_t>(Trim(pieces[i])).value_or(0) ^ setting.bundleKeyMask;
  }
  return key;
}

const std::optional<Key>& GetXXTEAKey() {
  if (!s_key) SetXXTEAKey();
  return s_key;
}

void SetXXTEAKey() { s_key = BuildKey(*KQKeySetting::Instance()); }

std::string Encrypt(std::string_view data, std::optional<Key> key) {
  if (data.empty()) return {};
  if (data.size() > UINT32_MAX) Raise(ErrorKind::Overflow, "too much data to encipher");
  const KeyWords keyWords = WordsOf(key);
  std::string bytes = PaddedCopy(data, 1);
  Words words(bytes);
  const std::size_t last = words.Count() - 1;
  Word before = words.Add(last, data.size());
  for (Word round = 1; round <= words.Rounds(); ++round) {
    for (std::size_t i = 0; i <= last; ++i) {
      before =
          words.Add(i, Mix(before, words.Get(i < last ? i + 1 : 0), round * Delta, i, keyWords));
    }
  }
  return bytes;
}

std::optional<std::string> Decrypt(std::string_view data, std::optional<Key> key) {
  if (data.empty()) return std::string();
  const KeyWords keyWords = WordsOf(key);
  std::string bytes = PaddedCopy(data, 0);
  Words words(bytes);
  const std::size_t last = words.Count() - 1;
  if (last == 0) return std::nullopt;
  Word after = words.Get(0);
  for (Word round = words.Rounds(); round > 0; --round) {
    for (std::size_t i = last + 1; i-- > 0;) {
      after =
          words.Add(i, -Mix(words.Get(i > 0 ? i - 1 : last), after, round * Delta, i, keyWords));
    }
  }
  const std::size_t size = words.Get(last);
  if (size + 7 < bytes.size() || size + 4 > bytes.size()) return std::nullopt;
  bytes.resize(size);
  return bytes;
}

Task<Ref<AssetBundle>> DecryptAssetBundle(SharedBytes data) {
  if (data.View().empty()) {
    s_logger->Error("decrypt assetBundles data is empty");
    co_return nullptr;
  }
  const std::optional<Key> key = GetXXTEAKey();
  if (!key) {
    s_logger->Error("decrypt assetBundles XXTEAKey invalid:");
    co_return nullptr;
  }
  if (data.View().size() >= LeastSizeForWorker) co_await ToThreadPool();
  auto plain = Decrypt(data.View(), key);
  co_await ToMainThread();
  try {
    if (plain) co_return Make<AssetBundle>(SharedBytes(std::move(*plain)));
  } catch (const Error& error) {
    s_logger->Error(error);
  }
  co_return nullptr;
}

bool EncryptAssetBundle(const std::string& file) {
  const std::string data = Files::Read(file);
  if (data.empty()) {
    s_logger->Error("encrypt assetBundle file data is empty:{}", file);
    return false;
  }
  if (!GetXXTEAKey()) {
    s_logger->Error("encrypt assetBundles XXTEAKey invalid:");
    return false;
  }
  Files::Write(file, Encrypt(data));
  s_logger->Info("encrypt assetBundle file success:{}", file);
  return true;
}

}  // namespace DODuzuvozav::EncryptUtility

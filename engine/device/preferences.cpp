#include "engine/device/preferences.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "engine/core/console.h"
#include "engine/core/error.h"
#include "engine/core/text.h"
#include "engine/device/files.h"

// The file is a heading, one line for each entry, and a checksum of all that. An entry is a type
// letter, the key and the value, with tabs between them. Scripts store arbitrary bytes, so "%" and
// the control characters are written as "%" and two hexadecimal digits.
namespace Engine::Preferences {
namespace {

using Value = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Value, std::less<>>;

constexpr std::string_view Heading = "preferences 1\n";
constexpr std::string_view TypeLetters = "ifs";

[[clang::no_destroy]] std::string s_path;
[[clang::no_destroy]] Entries s_entries;
// The size of the file that the entries make, kept so that a change that would take it past its
// bound is refused, and all others can still be saved. Small values never come near the bounds, and
// a larger file would be read whole into memory.
std::uintmax_t s_fileSize = 0;
// Counts the changes.
std::uint64_t s_revision = 0;
std::atomic<std::uint64_t> s_savedRevision = 0;
[[clang::no_destroy]] std::mutex s_fileMutex;
[[clang::no_destroy]] constinit Event<std::optional<std::string_view>> s_deleted;

std::string ChecksumLine(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * 0x100000001b3;
  return fmt::format("end {:016x}\n", hash);
}

bool NeedsEscape(char byte) { return byte == '%' || static_cast<unsigned char>(byte) < ' '; }

std::string Escape(std::string_view bytes) {
  std::string text;
  for (const char byte : bytes) {
    if (NeedsEscape(byte)) {
      text += '%' + ToHex({&byte, 1});
    } else {
      text += byte;
    }
  }
  return text;
}

std::uintmax_t EscapedSize(std::string_view bytes) {
  return bytes.size() + 2 * std::ranges::count_if(bytes, NeedsEscape);
}

std::string Text(const Value& value) {
  return std::visit([](const auto& v) { return fmt::format("{}", v); }, value);
}

std::string Line(std::string_view key, const Value& value) {
  return fmt::format("{}\t{}\t{}\n", TypeLetters[value.index()], Escape(key), Escape(Text(value)));
}

// What `Line` makes, without making it.
std::uintmax_t LineSize(std::string_view key, const Value& value) {
  const auto* text = std::get_if<std::string>(&value);
  return 4 + EscapedSize(key) + (text ? EscapedSize(*text) : EscapedSize(Text(value)));
}

std::uintmax_t FileSize(const Entries& entries) {
  std::uintmax_t size = Heading.size() + ChecksumLine({}).size();
  for (const auto& [key, value] : entries) size += LineSize(key, value);
  return size;
}

std::string Unescape(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool escaped = text[i] == '%';
    bytes += escaped ? static_cast<char>(ParseNumber<int>(text.substr(i + 1, 2), 16).value_or(0))
                     : text[i];
    if (escaped) i += 2;
  }
  return bytes;
}

std::optional<Value> ParseValue(std::string_view type, std::string_view text) {
  if (type == "i") return ParseNumber<int>(text);
  if (type == "f") return ParseNumber<float>(text);
  if (type == "s") return Unescape(text);
  return std::nullopt;
}

std::optional<Entries> Parse(std::string_view file) {
  const std::size_t checksumSize = ChecksumLine({}).size();
  if (!file.starts_with(Heading) || file.size() < Heading.size() + checksumSize) return {};
  const std::string_view body = file.substr(0, file.size() - checksumSize);
  if (!file.ends_with(ChecksumLine(body))) return {};

  Entries entries;
  for (const std::string_view line : Split(body.substr(Heading.size()), '\n')) {
    if (line.empty()) continue;
    const auto columns = Split(line, '\t');
    const auto value = columns.size() == 3 ? ParseValue(columns[0], columns[2]) : std::nullopt;
    if (!value) return {};
    entries[Unescape(columns[1])] = *value;
  }
  // The next launch must read what the next save writes. Bytes that the writer escapes may come
  // raw, a "%" without its digits, a number in a shorter form: each is written back longer.
  if (FileSize(entries) > MaxFileSize) return {};
  return entries;
}

// An absent file holds no entries; one that is too large, or cannot be read, holds none that count.
// Nor does a folder, a pipe or a device in its place, which is not opened.
std::optional<Entries> Read(const std::string& path) {
  try {
    const std::filesystem::file_status status = std::filesystem::status(path);
    if (status.type() == std::filesystem::file_type::not_found) return Entries();
    if (!std::filesystem::is_regular_file(status) ||
        std::filesystem::file_size(path) > MaxFileSize) {
      return std::nullopt;
    }
    return Parse(Files::Read(path));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// A folder that cannot be written leaves the file in place, to be read again at the next launch. A
// name that a link holds is taken, whether or not the link leads anywhere.
void SetAside(const std::string& path) {
  try {
    std::string aside = path + ".damaged";
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside)); ++n) {
      aside = fmt::format("{}.damaged{}", path, n);
    }
    std::filesystem::rename(path, aside);
    Console::Warn(fmt::format("The preference file is damaged; it was set aside as '{}'", aside));
  } catch (const std::exception& error) {
    Console::Warn(fmt::format("The preference file is damaged, and could not be set aside: {}",
                              error.what()));
  }
}

template <class T>
const T* Find(std::string_view key) {
  const auto found = s_entries.find(key);
  return found == s_entries.end() ? nullptr : std::get_if<T>(&found->second);
}

// False, with nothing changed, where the change would grow the file above `bound`. One that does
// not grow it is taken, so that a file above the scripts' bound can still shrink.
bool Set(std::string_view key, Value value, std::uintmax_t bound) {
  const auto found = s_entries.find(key);
  const std::uintmax_t size = s_fileSize + LineSize(key, value) -
                              (found == s_entries.end() ? 0 : LineSize(key, found->second));
  if (size > bound && size > s_fileSize) return false;
  s_fileSize = size;
  const auto [entry, added] = s_entries.try_emplace(std::string(key));
  if (added || entry->second != value) ++s_revision;
  entry->second = std::move(value);
  return true;
}

void SetForScript(std::string_view key, Value value) {
  if (!Set(key, std::move(value), MaxScriptFileSize)) {
    Raise(ErrorKind::Argument, "the preferences would take more than {} bytes with '{}'",
          MaxScriptFileSize, key);
  }
}

bool Store(std::string_view key, Value value, std::uintmax_t bound = MaxFileSize) {
  if (Set(key, std::move(value), bound)) return true;
  Console::Warn(
      fmt::format("The preference '{}' is not stored: the preferences would take more "
                  "than {} bytes",
                  key, bound));
  return false;
}

}  // namespace

void Open(const std::string& path) {
  auto entries = Read(path);
  if (!entries) SetAside(path);
  s_path = path;
  s_entries = std::move(entries).value_or(Entries());
  s_fileSize = FileSize(s_entries);
  s_savedRevision = s_revision;
}

const std::string& FilePath() { return s_path; }

int GetInt(std::string_view key, int defaultValue) {
  const int* value = Find<int>(key);
  return value ? *value : defaultValue;
}

float GetFloat(std::string_view key, float defaultValue) {
  const float* value = Find<float>(key);
  return value ? *value : defaultValue;
}

std::string GetString(std::string_view key, std::string_view defaultValue) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(defaultValue);
}

void SetInt(std::string_view key, int value) { SetForScript(key, value); }

void SetFloat(std::string_view key, float value) { SetForScript(key, value); }

void SetString(std::string_view key, std::string_view value) {
  SetForScript(key, std::string(value));
}

bool StoreInt(std::string_view key, int value) { return Store(key, value); }

bool StoreFloat(std::string_view key, float value) { return Store(key, value); }

bool StoreString(std::string_view key, std::string_view value) {
  return Store(key, std::string(value));
}

bool StoreScriptString(std::string_view key, std::string_view value) {
  return Store(key, std::string(value), MaxScriptFileSize);
}

bool HasKey(std::string_view key) { return s_entries.contains(key); }

void DeleteKey(std::string_view key) {
  if (const auto found = s_entries.find(key); found != s_entries.end()) {
    s_fileSize -= LineSize(key, found->second);
    s_entries.erase(found);
    ++s_revision;
  }
  s_deleted.Invoke(key);
}

void DeleteAll() {
  s_revision += s_entries.size();
  s_entries.clear();
  s_fileSize = FileSize(s_entries);
  s_deleted.Invoke(std::nullopt);
}

Event<std::optional<std::string_view>>& Deleted() { return s_deleted; }

void Save() { PrepareSave()(); }

std::function<void()> PrepareSave() {
  if (s_savedRevision == s_revision) return [] {};
  std::string file(Heading);
  for (const auto& [key, value] : s_entries) file += Line(key, value);
  return [path = s_path, file = std::move(file), revision = s_revision] {
    const std::scoped_lock lock(s_fileMutex);
    if (s_savedRevision >= revision) return;
    Files::Write(path, file + ChecksumLine(file), Files::Access::OwnerOnly);
    s_savedRevision = revision;
  };
}

}  // namespace Engine::Preferences

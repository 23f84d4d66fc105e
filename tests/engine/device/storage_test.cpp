/*
 * Drives the preference store, durable file writes and device profiles against real files in the
 * test's folder. Preferences are changed in memory, written by a save or a pause, and read again
 * by Open, which replaces what is in memory; most tests go round that loop. Files are also built
 * by hand with a matching checksum, so that a refusal can be put down to size or kind and not to
 * damage. Sizes are worked out to the byte, so a change of the file format has to be followed in
 * AroundBulk and the sums near it.
 */
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <thread>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/device/application.h"
#include "engine/device/device_profile.h"
#include "engine/device/files.h"
#include "engine/device/preferences.h"
#include "tests/support/engine_fixture.h"

namespace Testing {
namespace {

namespace fs = std::filesystem;

class StorageTest : public EngineTest {
 protected:
  int CountDataFiles() {
    return std::distance(fs::directory_iterator(folder.Path("data")), fs::directory_iterator());
  }

  const std::string file = folder.Path("data/preferences");
};

TEST_F(StorageTest, PreferencesKeepAnyBytesAndAreSavedAtAPause) {
  // The length is given because the text holds a zero byte. The characters "%41" must come back as
  // they are and not as an unescaped 'A'.
  const std::string awkward("a\tb\n%41\0\xff", 9);
  Preferences::SetString(awkward, awkward);
  Preferences::SetFloat("float", 0.1f);
  Preferences::SetInt("int", -7);
  Preferences::SetInt("gone", 1);
  Preferences::DeleteKey("gone");
  EXPECT_FALSE(Files::Exists(file));
  Application::SetPaused(true);

  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetString(awkward), awkward);
  EXPECT_EQ(Preferences::GetFloat("float"), 0.1f);
  EXPECT_EQ(Preferences::GetInt("int"), -7);
  EXPECT_EQ(Preferences::GetString("int", "other type"), "other type");
  EXPECT_FALSE(Preferences::HasKey("gone"));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(StorageTest, EachDamagedPreferenceFileIsSetAside) {
  Preferences::SetInt("coins", 100);
  Preferences::Save();
  const std::string sound = Files::Read(file);
  std::string flipped = sound;
  // The file still reads as a well-formed entry, now 900, so only the checksum can tell that it is
  // damaged.
  flipped[flipped.find("100")] = '9';

  for (const std::string& damaged : {flipped, sound.substr(0, sound.size() / 2), std::string()}) {
    Files::Write(file, damaged);
    Preferences::Open(file);
    EXPECT_FALSE(Preferences::HasKey("coins"));
    EXPECT_THAT(TakeWarnings(), HasSubstr("set aside"));
  }
  // The first damaged file keeps the plain suffix and later ones get other names. As each was
  // moved away, three files remain and none of them is at the original path.
  EXPECT_EQ(Files::Read(file + ".damaged"), flipped);
  EXPECT_EQ(CountDataFiles(), 3);
}

TEST_F(StorageTest, ADamagedPreferenceFileIsNotSetAsideOverALinkNorLostAtTheNextSave) {
  // A link in a loop cannot be followed, and one to nothing leads nowhere: each name is taken.
  fs::create_directories(folder.Path("data"));
  fs::create_symlink("preferences.damaged", file + ".damaged");
  // A check that follows links would find nothing here and take the name as free, and the rename
  // would then replace the link.
  fs::create_symlink("nothing", file + ".damaged2");
  Files::Write(file, "damaged");
  Preferences::Open(file);
  EXPECT_THAT(TakeWarnings(), HasSubstr("set aside as '" + file + ".damaged3'"));
  Preferences::SetInt("coins", 100);
  Preferences::Save();
  EXPECT_EQ(Files::Read(file + ".damaged3"), "damaged");
  EXPECT_TRUE(fs::is_symlink(file + ".damaged2"));
}

// A sound preference file of these entry lines.
std::string WithChecksum(std::string_view lines) {
  // The checksum covers the heading and the entry lines, but not the "end" line that carries it.
  std::string file = fmt::format("preferences 1\n{}", lines);
  std::uint64_t hash = 0xcbf29ce484222325;  // FNV-1a
  // The bytes are read as unsigned, since a negative char would be widened with its upper bits set
  // and change the hash.
  for (const unsigned char byte : file) hash = (hash ^ byte) * 0x100000001b3;
  return file + fmt::format("end {:016x}\n", hash);
}

// The heading, "s\tbulk\t", the line feed and the checksum line around the value of "bulk".
constexpr std::size_t AroundBulk = 43;

// A sound preference file of one text entry, `size` bytes long.
std::string PreferenceFile(std::size_t size) {
  // AroundBulk is 14 bytes of heading, 7 before the value, 1 line feed and 21 of checksum line. A
  // size below that would wrap round to a huge count.
  return WithChecksum("s\tbulk\t" + std::string(size - AroundBulk, 'a') + '\n');
}

// Every byte that the writer escapes and that a line of the file can hold raw, 6 MiB of them:
// saved again, they would take 18.
std::string RawEscapedBytes() {
  std::string bytes;
  // The value runs from 0 to 31 and starts again. Tab and line feed are left out because they
  // would end a column or a line, so each round adds 30 bytes.
  for (char byte = 0; bytes.size() < 6 << 20; byte = static_cast<char>((byte + 1) % ' ')) {
    if (byte != '\t' && byte != '\n') bytes += byte;
  }
  return bytes;
}

// One row of the table below: how to put something unusable at the path, which access rights to
// set afterwards, and what the warning must say. The defaults suit a file that can be moved out of
// the way.
struct UnusableFile {
  std::string_view name;
  // What stands in place of the file at the path.
  std::function<void(const std::string& path)> make;
  bool isLongName = false;
  fs::perms folderAccess = fs::perms::owner_all, fileAccess = fs::perms::owner_all;
  std::string_view warning = "set aside as";
};

// GoogleTest finds this by the argument's type and shows the row's name in place of its raw bytes.
void PrintTo(const UnusableFile& row, std::ostream* out) { *out << row.name; }

void Damaged(const std::string& path) { Files::Write(path, "damaged"); }

class UnusablePreferenceFileTest : public StorageTest,
                                   public ::testing::WithParamInterface<UnusableFile> {};

const UnusableFile UnusableFiles[] = {
    // Sound, and a byte larger than is read.
    {"TooLarge",
     [](const std::string& path) {
       Files::Write(path, PreferenceFile(Preferences::MaxFileSize + 1));
     }},
    // Sound, and too large once it is saved again.
    {"RawBytesInAValue",
     [](const std::string& path) {
       Files::Write(path, WithChecksum("s\tbulk\t" + RawEscapedBytes() + "\n"));
     }},
    {"RawBytesInAKey",
     [](const std::string& path) {
       Files::Write(path, WithChecksum("i\t" + RawEscapedBytes() + "\t1\n"));
     }},
    // No room is left for the suffix of a set-aside file.
    {"LongName", Damaged, true, fs::perms::owner_all, fs::perms::owner_all,
     "could not be set aside"},
    {"FolderReadOnly", Damaged, false, fs::perms::owner_read | fs::perms::owner_exec,
     fs::perms::owner_all, "could not be set aside"},
    {"Unreadable", Damaged, false, fs::perms::owner_all, fs::perms::none},
    {"Directory", [](const std::string& path) { fs::create_directory(path); }},
    // Opened, it would wait for a writer.
    {"Fifo", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"Device",
     [](const std::string& path) {
       // The node of /dev/null.
       ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
     }},
};

INSTANTIATE_TEST_SUITE_P(, UnusablePreferenceFileTest, ::testing::ValuesIn(UnusableFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UnusablePreferenceFileTest, APreferenceFileThatCannotBeReadOrSetAsideStartsAnEmptyStore) {
  const auto& [name, make, isLongName, folderAccess, fileAccess, warning] = GetParam();
  const auto all = fs::perms::owner_all;
  if (::geteuid() == 0 && (folderAccess != all || fileAccess != all)) {
    GTEST_SKIP() << "root reads and renames whatever the access rights say";
  }
  if (::geteuid() != 0 && name == "Device") GTEST_SKIP() << "only root makes a device node";
  const std::string data = folder.Path("data");
  // With 250 characters the name is valid, but ".damaged" would make it 258, past the usual limit
  // of 255.
  const std::string path = isLongName ? folder.Path("data/" + std::string(250, 'p')) : file;
  make(path);
  fs::permissions(path, fileAccess);
  // The folder's rights come last, since nothing can be created in it once it is read-only.
  fs::permissions(data, folderAccess);
  // This value is in memory before Open, so its absence afterwards shows that a failed read
  // empties the store and does not keep the old entries.
  Preferences::SetInt("coins", 100);
  EXPECT_EQ(ErrorFrom([&] { Preferences::Open(path); }), "");
  EXPECT_FALSE(Preferences::HasKey("coins"));
  EXPECT_THAT(TakeWarnings(), HasSubstr(warning));
  if (warning == "set aside as") {
    Preferences::SetInt("coins", 100);
    EXPECT_EQ(ErrorFrom(&Preferences::Save), "");
    EXPECT_TRUE(Files::Exists(path));
  }
  // Files can be removed from the folder only once it is writable again.
  fs::permissions(data, all);
}

TEST_F(StorageTest, PreferencesAreNeverSavedLargerThanTheyCanBeRead) {
  // Escaped, the control characters take three bytes each.
  Preferences::SetString("bulk", std::string((16 << 20) / 3 - 20, '\1'));
  // The bulk takes 43 bytes and 3 * 5,592,385 more, which leaves 18 of the 16 MiB. "coins" uses 10
  // of them, so the 10 bytes of "more" do not fit in the remaining 8 until "coins" is deleted.
  Preferences::SetInt("coins", 5);
  EXPECT_THAT(ErrorFrom([] { Preferences::SetString("more", "ab"); }),
              HasSubstr("ArgumentError: the preferences would take more than"));
  // Replacing a value is measured as well: 16 MiB of plain letters leave no room for the bytes
  // around them.
  EXPECT_THAT(ErrorFrom([] { Preferences::SetString("bulk", std::string(16 << 20, 'a')); }),
              HasSubstr("ArgumentError"));
  Preferences::DeleteKey("coins");
  Preferences::SetString("more", "ab");
  Preferences::Save();
  EXPECT_LE(std::filesystem::file_size(file), 16u << 20);
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetString("bulk").size(), (16u << 20) / 3 - 20);
  EXPECT_EQ(Preferences::GetString("more"), "ab");
}

TEST_F(StorageTest, AFileIsReadWhereItsNextSaveIsReadWithTheSameEntries) {
  // Raw carriage returns, which each take three bytes in a save, and the bound in the save.
  const std::string raw(5 << 20, '\r');
  // Each carriage return grows from one byte to three, so 5 MiB of them take 15 MiB in a save, and
  // the padding fills what is left exactly. On disk both files are far below the bound, so the
  // second is refused for the size of its next save.
  const std::size_t fits = Preferences::MaxFileSize - AroundBulk - 3 * raw.size();
  for (const std::size_t padding : {fits, fits + 1}) {
    const std::string value = raw + std::string(padding, 'a');
    Files::Write(file, WithChecksum("s\tbulk\t" + value + "\n"));
    Preferences::Open(file);
    if (padding > fits) {
      EXPECT_FALSE(Preferences::HasKey("bulk"));
      EXPECT_THAT(TakeWarnings(), HasSubstr("set aside"));
      continue;
    }
    ASSERT_EQ(Preferences::GetString("bulk"), value);
    Preferences::DeleteKey("bulk");
    // StoreString is used because this value fills the file up to MaxFileSize, beyond what
    // SetString allows to scripts.
    ASSERT_TRUE(Preferences::StoreString("bulk", value));
    Preferences::Save();
    EXPECT_EQ(fs::file_size(file), Preferences::MaxFileSize);
    Preferences::Open(file);
    EXPECT_EQ(Preferences::GetString("bulk"), value);
  }
}

TEST_F(StorageTest, TheFrameworksOwnKeysFillTheRoomThatTheScriptsLeaveAndNeverRaise) {
  // With the 43 bytes around it, the bulk leaves 57 below the scripts' bound. "more" would need
  // 108 and is refused, while "own" may take its 107 and brings the file to 50 bytes above that
  // bound.
  const std::size_t bulk = Preferences::MaxScriptFileSize - 100;
  Preferences::SetString("bulk", std::string(bulk, 'a'));
  EXPECT_THAT(ErrorFrom([] { Preferences::SetString("more", std::string(100, 'a')); }),
              HasSubstr("ArgumentError: the preferences would take more than 16777216 bytes"));
  EXPECT_TRUE(Preferences::StoreString("own", std::string(100, 'a')));
  // Above the scripts' bound, a script may still shrink its own.
  Preferences::SetString("bulk", std::string(bulk - 1, 'a'));
  // Growing back by one byte is refused even though the same value was held a moment ago, because
  // the total is above the scripts' bound.
  EXPECT_THAT(ErrorFrom([&] { Preferences::SetString("bulk", std::string(bulk, 'a')); }),
              HasSubstr("ArgumentError"));

  Preferences::Save();
  // "rest" and the three bytes around an entry's columns and its line feed.
  const std::size_t rest = Preferences::MaxFileSize - fs::file_size(file) - 8;
  EXPECT_TRUE(Preferences::StoreString("rest", std::string(rest, 'a')));
  // The file is now exactly full. The framework's own store reports this by its result and a
  // warning, where a script's call would raise.
  EXPECT_FALSE(Preferences::StoreInt("one", 1));
  EXPECT_THAT(TakeWarnings(), HasSubstr("The preference 'one' is not stored"));
  EXPECT_FALSE(Preferences::HasKey("one"));
  Preferences::Save();
  EXPECT_EQ(fs::file_size(file), Preferences::MaxFileSize);
  Preferences::Open(file);
  EXPECT_EQ(Preferences::GetString("rest").size(), rest);
  EXPECT_EQ(Preferences::GetString("bulk").size(), bulk - 1);
}

TEST_F(StorageTest, AProcessKilledWhileSavingLeavesTheOldPreferencesOrTheNew) {
  const auto save = [](int version) {
    Preferences::SetInt("version", version);
    // The letter follows from the version, such as 'b' for 27, so a file that mixed two saves
    // would show a letter that does not match its number.
    Preferences::SetString("bulk", std::string(100'000, static_cast<char>('a' + version % 26)));
    Preferences::Save();
  };
  save(0);
  for (int round = 0; round < 20; ++round) {
    const pid_t writer = ::fork();
    if (writer == 0) {
      // The child never leaves this loop, so it cannot go on into the rest of the test; only the
      // kill ends it.
      for (int version = 1;; ++version) save(version);
    }
    // The waits go from 0 to 13.3 ms, so that the kill falls at different points of a save.
    std::this_thread::sleep_for(std::chrono::microseconds(700 * round));
    ::kill(writer, SIGKILL);
    ::waitpid(writer, nullptr, 0);

    Preferences::Open(file);
    // A warning would mean that Open met a damaged file, and a kill at any moment must not leave
    // one.
    ASSERT_EQ(TakeWarnings(), "");
    ASSERT_EQ(Preferences::GetString("bulk").back(), 'a' + Preferences::GetInt("version") % 26);
    // A forked writer would reuse the names of the partial files that the last one left.
    for (const auto& entry : fs::directory_iterator(folder.Path("data"))) {
      if (Files::IsPartial(entry.path().native())) fs::remove(entry);
    }
  }
}

TEST_F(StorageTest, AnUnfinishedWriteLeavesTheOldFileAndNothingElse) {
  const std::string path = folder.Write("data/file", "old");
  folder.Write("data/.earlier-1.kq-partial", "left by a crash");
  {
    Files::DurableFile unfinished(path);
    unfinished.Append("new");
    // The leftover of the earlier run goes, but the partial file that is still being written
    // stays. The two files counted are that one and the old file.
    Files::RemoveLeftovers(folder.Path("data"), folder.Path("data"));
    EXPECT_EQ(CountDataFiles(), 2);
  }
  // Leaving the block without a Commit drops the partial file and never touches the target.
  EXPECT_EQ(Files::Read(path), "old");
  EXPECT_EQ(CountDataFiles(), 1);
  EXPECT_THAT(ErrorFrom([&] { Files::Write(path + "/below", ""); }), HasSubstr("FileError"));
}

TEST_F(StorageTest, OnlyAPlainNamePassesTheNameCheck) {
  using namespace std::string_view_literals;
  EXPECT_TRUE(Files::IsSafeName("..a.b"));
  // The sv suffix keeps all three bytes of "a\0b"; as a plain C string it would end after "a" and
  // pass as a good name.
  for (const auto name : {""sv, "."sv, ".."sv, "a/b"sv, "a\\b"sv, "a\0b"sv}) {
    EXPECT_FALSE(Files::IsSafeName(name)) << name;
  }
}

TEST_F(StorageTest, ADeviceProfileIsReadOrItsFaultIsNamed) {
  const auto load = [&](std::string_view yaml) {
    return DeviceProfile::Load(folder.Write("phone.yaml", yaml));
  };
  // With no safe area given, SafeArea() falls back to the whole default screen.
  EXPECT_EQ(load("").SafeArea(), (Rect{0, 0, 1080, 2340}));
  EXPECT_EQ(load("platform: iOS\nsafeArea: [0, 10, 20, 30]").safeArea, (Rect{0, 10, 20, 30}));

  // Each profile is paired with a part of the error it must raise, which names the line or the
  // field at fault.
  const std::pair<const char*, const char*> cases[] = {
      {"platform: Toaster", "phone.yaml: line 1: platform: expected one of Android (0), iOS"},
      {"language: English\nscreen: [0, 5]", "phone.yaml: line 2: screen: each side is from 1"},
      {"scren: [1, 1]", "scren: DeviceProfile has no such field"},
      {"screen: [1,\n", "phone.yaml: line 2"},
  };
  for (const auto& test : cases) {
    EXPECT_THAT(ErrorFrom([&] { load(test.first); }), HasSubstr(test.second));
  }
}

}  // namespace
}  // namespace Testing

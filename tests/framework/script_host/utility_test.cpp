/*
 * Checks the helpers that scripts use for end points, canvas size, conversions, saved files,
 * processes, delayed calls and access to the scene. The fixture's `data` folder is the persistent
 * data folder, and files written beside it stand for everything that must stay out of reach.
 * Several tests hold that one boundary from different sides: parent steps, absolute paths, links,
 * the folder itself and files that are not regular. Failures are caught by `fails` when the call
 * is made from Lua and by `ErrorFrom` when it is made from C++.
 */
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stop_token>
#include <thread>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "engine/core/scope_exit.h"
#include "engine/device/application.h"
#include "engine/device/files.h"
#include "framework/script_host/utility/end_points.h"
#include "framework/script_host/utility/saved_files.h"
#include "framework/script_host/utility/utility.h"
#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

class UtilityTest : public GameTest {
 protected:
  // Takes a name relative to the persistent data folder.
  bool Exists(std::string_view name) { return Files::Exists(folder.Path("data/") += name); }
};

TEST_F(UtilityTest, EndPointsSplitAtTheLastColon) {
  Lua(R"(
    local function split(text) return table.concat({Utility.ParseEndPoint(text)}, " ") end
    equal(split("ws://host: +81 "), "ws://host 81")
    equal(split("[::1]:5"), "[::1] 5")
    equal(split("my-https-host"), "my-https-host 443")
    equal(split("host"), "host 80")
    fails("is not a number", split, "wss://host")
    fails("does not fit 32 bits", split, "host:4294967296")
  )");
}

TEST_F(UtilityTest, NamesAreResolvedOnceAndLiteralsNever) {
  EXPECT_EQ(Utility::ParseIPAddress("[0:0::1]").Result()->ToString(), "::1");
  // Which loopback address comes back depends on the machine, so both families are accepted.
  Play(R"(
    local address = tostring(Routine.Await(Utility.ParseIPAddress("ws://localhost")))
    assert(address == "127.0.0.1" or address == "::1", address)
    fails("cannot resolve", Routine.Await, Utility.ParseDNS("http://"))
  )");
  // The script has already resolved this name, so the result must be there at once, without
  // another wait.
  EXPECT_TRUE(Utility::ParseIPAddress("ws://localhost").IsDone());
}

TEST_F(UtilityTest, TheCanvasGrowsAlongOneAxis) {
  // The results match scaling by the larger of 1080/width and 1920/height. For 540 by 1200 these
  // are 2 and 1.6, so the height grows to 2400. For 960 by 960 they are 1.125 and 2, so the width
  // grows to 1920.
  const std::pair<Vector2, Vector2> cases[] = {
      {{540, 960}, {1080, 1920}}, {{540, 1200}, {1080, 2400}}, {{960, 960}, {1920, 1920}}};
  for (const auto& [screen, canvas] : cases) {
    Device::SetProfile({.screen = screen});
    EXPECT_EQ(Utility::GetCanvasSize(), canvas);
  }
}

TEST_F(UtilityTest, ConvertsTimesTextsAndColours) {
  // The second of January 1970 is 86400000 ms after the epoch, and 0.0005 s adds half a
  // millisecond, so fractions survive. The byte 255 is invalid in UTF-8 and becomes the
  // replacement character, bytes 239 191 189. Colours are read as RRGGBBAA, and a short text fills
  // the low end: "80" is alpha 128 alone. A prefix, a sign or a ninth digit gives the all-zero
  // colour instead of an error.
  Lua(R"(
    equal(Utility.ConvertUTCDateTimeToSecond(os.date("!*t", 1700000000)), 1700000000)
    equal(Utility.ConvertUTCDateTimeToMillisecond({year = 1970, month = 1, day = 2, sec = 0.0005}),
          86400000.5)
    near(Utility.GetNowTimestamp() / 1000, os.time(), 60)
    equal(Utility.DecodeBase64("AGk="), "\0i")
    fails("DecodeBase64", Utility.DecodeBase64, "A")
    equal(Utility.EncodeUTF8String(ByteArray.New("é\255")), "é\239\191\189")
    assert(Utility.GetGUID():match("^" .. ("[0-9a-f]"):rep(32) .. "$"))
    equal(Utility.StringToColor32(" FF0000fe "), Color32.New(255, 0, 0, 254))
    equal(Utility.StringToColor32("80"), Color32.New(0, 0, 0, 128))
    for _, text in ipairs({"#FF0000FF", "0x80", "+80", "1FF0000FF"}) do
      equal(Utility.StringToColor32(text), Color32.New(0, 0, 0, 0))
    end
  )");
}

TEST_F(UtilityTest, CleansFoldersButNothingOutsideThem) {
  for (const char* name : {"keep.png", "sub/keep.png", "sub/drop.png", "old.png", "one.png"}) {
    folder.Write(fmt::format("data/Heads/{}", name), "x");
  }
  const std::string outside = folder.Write("outside", "x");
  // Two hours old against the limit of 3600 seconds used below, while the other files have just
  // been written.
  std::filesystem::last_write_time(
      folder.Path("data/Heads/old.png"),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(2));
  // An absolute path below the data folder is accepted. Asking to delete "preferences" raises
  // nothing, yet the file must still be there at the end. "Heads/old.png" is in the list of used
  // files, so its absence later can only come from the expiry call before it. A folder that does
  // not exist is no error.
  Lua(R"(
    Preferences.SetInt("coins", 1)
    Preferences.Save()
    Utility.DeleteSavedFile("preferences")
    Utility.DeleteSavedFile(Application.persistentDataPath .. "/Heads/one.png")
    fails("outside the persistent data folder", Utility.DeleteSavedFile, "../outside")
    fails("cannot read", Utility.ReadFileLuaByte, "Heads/one.png")
    Utility.DeleteExpiredFile("Heads", 3600)
    Utility.DeleteUnusedFiles("Heads", {"Heads/keep.png", "Heads/sub/keep.png", "Heads/old.png"})
    Utility.DeleteUnusedFiles("Missing", {})
  )");
  EXPECT_TRUE(Exists("Heads/keep.png") && Exists("Heads/sub/keep.png") && Exists("preferences"));
  EXPECT_FALSE(Exists("Heads/sub/drop.png") || Exists("Heads/old.png"));
  EXPECT_TRUE(Files::Exists(outside));
}

TEST_F(UtilityTest, NoCleanUpTakesTheWholeDataFolder) {
  folder.Write("data/Heads/one.png", "x");
  folder.Write("data/top.bytes", "x");
  // Five spellings of the data folder itself. Each must be refused before anything in it is
  // deleted.
  const std::string folders[] = {"", ".", "/", "Heads/..", Application::PersistentDataPath()};
  for (const std::string& path : folders) {
    EXPECT_THAT(ErrorFrom([&] { Utility::DeleteUnusedFiles(path, {}); }),
                HasSubstr("ArgumentError"));
    // With an age of -1 even a file written a moment ago counts as expired, so a call that got
    // past the path check would delete it.
    EXPECT_THAT(ErrorFrom([&] { Utility::DeleteExpiredFile(path, -1); }),
                HasSubstr("ArgumentError"));
  }
  EXPECT_TRUE(Exists("Heads/one.png") && Exists("top.bytes"));
}

TEST_F(UtilityTest, NoLinkOnTheDiskLeadsAHelperOutOfTheDataFolder) {
  namespace fs = std::filesystem;
  const fs::path data = folder.Path("data");
  for (const char* name :
       {"outside/file.txt", "outside/sub/deep.txt", "data/top.bytes", "data/Heads/one.png"}) {
    folder.Write(name, "x");
  }
  // One link leads back to the data folder, two lead to a folder outside it, and the last one
  // names a single outside file. The links in Heads are there for the clean-up that must succeed,
  // the others for the calls that must fail.
  fs::create_directory_symlink(data, data / "self");
  fs::create_directory_symlink(folder.Path("outside"), data / "out");
  fs::create_directory_symlink(folder.Path("outside"), data / "Heads/away");
  fs::create_symlink(folder.Path("outside/file.txt"), data / "Heads/far.txt");
  Lua(R"(Preferences.SetInt("coins", 1) Preferences.Save())");
  // What each call raises; nothing for those that must work.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {R"(Utility.DeleteExpiredFile("self", -1))", "'self' is the persistent data folder itself"},
      {R"(Utility.DeleteUnusedFiles("self/", {}))", "is the persistent data folder itself"},
      {R"(Utility.DeleteExpiredFile("out", -1))", "'out' is outside the persistent data folder"},
      {R"(Utility.DeleteUnusedFiles("out/sub", {}))", "outside the persistent data folder"},
      {R"(Utility.ReadFileLuaByte("out/file.txt"))", "outside the persistent data folder"},
      {R"(Utility.DeleteSavedFile("out/file.txt"))", "outside the persistent data folder"},
      {R"(Utility.SaveTexture2D("out/new.png", Texture.New(2, 2)))", "outside the persistent"},
      {R"(Utility.DeleteSavedFile("self"))", "'self' is the persistent data folder itself"},
      {R"(Utility.ReadFileLuaByte("../data"))", "'../data' is the persistent data folder itself"},
      {R"(Utility.SaveTexture2D("../data", Texture.New(2, 2)))", "data folder itself"},
      {R"(FileDownloader.New("http://127.0.0.1:1/a", "../data"))", "data folder itself"},
      {R"(TextureDownloader.New("http://127.0.0.1:1/a", "../data"))", "data folder itself"},
      {R"(Utility.DeleteSavedFile("self/preferences"))", ""},
      {R"(Utility.DeleteExpiredFile("Heads", -1))", ""},
  };
  // A row without an error runs as it is. The others are wrapped in `fails`, with the message in
  // long brackets so that its quotes need no escaping. The trace names the row when a check fails.
  for (const auto& [call, error] : cases) {
    SCOPED_TRACE(call);
    Lua(error.empty() ? std::string(call)
                      : fmt::format("fails([[{}]], function() {} end)", error, call));
  }
  EXPECT_TRUE(Exists("top.bytes") && Exists("preferences"));
  EXPECT_TRUE(Files::Exists(folder.Path("outside/file.txt")) &&
              Files::Exists(folder.Path("outside/sub/deep.txt")));
  EXPECT_FALSE(fs::exists(folder.Path("outside/new.png")));
  // The clean-up removed one.png and both links, while the checks above show that the linked files
  // are still there. Deleting "self/preferences" raised no error either, but the preferences file
  // stays.
  EXPECT_TRUE(fs::is_empty(data / "Heads")) << "the links go as links";
}

TEST_F(UtilityTest, AHelperReadsAndWritesRegularFilesOnly) {
  namespace fs = std::filesystem;
  const fs::path data = folder.Path("data");
  const std::string pipe = data / "pipe";
  // Opening a FIFO for reading normally blocks until somebody opens it for writing, so a helper
  // that opens before looking at the file type would hang here.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink(pipe, data / "to-pipe");
  fs::create_directory(data / "folder");
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  // Closes the descriptor on each way out, including a failed assertion and the skip further down.
  const ScopeExit closeSocket([socket] { ::close(socket); });
  sockaddr_un address{.sun_family = AF_UNIX};
  // The path field is an array of fixed size, so the copy is bounded and ends with a zero.
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", (data / "socket").c_str());
  ASSERT_EQ(::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A read that waits in `open` for a writer of the FIFO gets a late one, and so ends with no
  // error instead of never.
  const std::jthread latecomer([&pipe](std::stop_token stop) {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // The wait gives false after two seconds without a stop request, and the body then opens and
    // closes the pipe without blocking itself. When the test ends, the thread's destructor
    // requests a stop, which ends the wait at once, and then joins. The mutex guards nothing
    // shared and is there because the wait needs a lock.
    while (!wake.wait_for(lock, stop, std::chrono::seconds(2),
                          [&] { return stop.stop_requested(); })) {
      ::close(::open(pipe.c_str(), O_RDWR | O_NONBLOCK));
    }
  });
  // Tries reading and writing the same name. The expected text starts at the quote that closes the
  // path, as in "pipe' is a FIFO, not a regular file", so it fits whatever precedes the name.
  const auto rows = [&](std::string_view name, std::string_view kind) {
    const std::string error = fmt::format("{}' is {}, not a regular file", name, kind);
    for (const std::string& call :
         {fmt::format("Utility.ReadFileLuaByte('{}')", name),
          fmt::format("Utility.SaveTexture2D('{}', Texture.New(2, 2))", name)}) {
      SCOPED_TRACE(call);
      Lua(fmt::format("fails([[{}]], function() {} end)", error, call));
    }
  };
  rows("pipe", "a FIFO");
  rows("folder", "a directory");
  rows("socket", "a socket");
  // Reading follows the link, so the type that counts is that of the target.
  Lua(R"(fails("to-pipe' is a FIFO", Utility.ReadFileLuaByte, "to-pipe"))");
  EXPECT_THAT(ErrorFrom([] { Utility::ReadFileLuaByte("pipe"); }), testing::StartsWith("Argument"));
  // A link is replaced as a link, and what it names stays.
  Utility::SaveTexture2D("to-pipe", *Make<Texture>(2, 2));
  EXPECT_TRUE(Exists("to-pipe") && fs::is_fifo(pipe));

  // The skip leaves the test at this point, so the device check has to stay last for the checks
  // above to run for every user.
  if (::getuid() != 0) GTEST_SKIP() << "only root may make a device";
  const std::string device = data / "device";
  ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
  rows("device", "a device");
  // The save must fail without having replaced the device by an ordinary file.
  EXPECT_TRUE(fs::is_character_file(device));
}

// With no third argument the path's extension decides. One that is given overrides it and is
// compared with its case, so ".JPG" is not taken for JPEG and the file becomes a PNG despite its
// name. The first bytes show the format: ff d8 for JPEG, 89 and "PNG" for PNG. The missing folder
// `new` is created on the way.
TEST_F(UtilityTest, ATexturesFormatFollowsTheExtension) {
  const auto texture = Make<Texture>(2, 2);
  Utility::SaveTexture2D("new/a.jpg", *texture);
  Utility::SaveTexture2D("new/b.jpg", *texture, ".JPG");
  EXPECT_THAT(Utility::ReadFileLuaByte("new/a.jpg"), testing::StartsWith("\xff\xd8"));
  EXPECT_THAT(Utility::ReadFileLuaByte("new/b.jpg"), testing::StartsWith("\x89PNG"));
}

TEST_F(UtilityTest, FilesAreReadAndWrittenInTheDataFolderOnly) {
  const auto texture = Make<Texture>(2, 2);
  const std::string outside = folder.Write("outside.png", "x");
  // Going up is refused directly, after a folder that does not exist, and behind a leading slash.
  for (const char* path : {"../outside.png", "a/../../outside.png", "/../../outside.png"}) {
    EXPECT_THAT(ErrorFrom([&] { Utility::ReadFileLuaByte(path); }),
                HasSubstr("outside the persistent data folder"));
    EXPECT_THAT(ErrorFrom([&] { Utility::SaveTexture2D(path, *texture); }),
                HasSubstr("outside the persistent data folder"));
  }
  // A path elsewhere is taken as below the folder.
  EXPECT_THAT(ErrorFrom([&] { Utility::ReadFileLuaByte(outside); }), HasSubstr("cannot read"));
  // Creates a second file under the same path inside the data folder. The original still holds
  // "x", and reading by the same path now finds the PNG.
  Utility::SaveTexture2D(outside, *texture);
  EXPECT_EQ(Files::Read(outside), "x");
  EXPECT_THAT(Utility::ReadFileLuaByte(outside), testing::StartsWith("\x89PNG"));
  // A path that already starts with the data folder is used as it is, not appended to it a second
  // time.
  Utility::SaveTexture2D(Application::PersistentDataPath() + "/new/c.png", *texture);
  EXPECT_TRUE(Exists("new/c.png"));
}

TEST_F(UtilityTest, AProgramRunsOnTheDesktopOnlyAndWithoutAShell) {
  // The fixture's default platform is not the desktop, so no program is run.
  EXPECT_EQ(Utility::ExecuteProcess("echo", "hi"), std::nullopt);
  Device::SetProfile({.platform = RuntimePlatform::Desktop});
  // Quotes group words and an empty pair is still an argument, so printf gets its format and four
  // values and repeats the format for each. $HOME and the semicolon arrive as plain text because
  // no shell reads them. The leading blank of the output is trimmed.
  EXPECT_EQ(Utility::ExecuteProcess("printf", R"(" <%s>" "a b" '' $HOME\" ';')"),
            "<a b> <> <$HOME\"> <;>");
  // Only the first line is returned, and the long rest of the output must not stall the call.
  EXPECT_EQ(Utility::ExecuteProcess("seq", "100000"), "1");
  EXPECT_EQ(Utility::ExecuteProcess("/no/such", "x"), std::nullopt);
  EXPECT_THAT(TakeOutput(), HasSubstr("Execute failed -> \"/no/such\" x"));
}

TEST_F(UtilityTest, DelaysCallsAndReachesIntoTheScene) {
  int calls = 0;
  // The two calls add different amounts, so the total tells which of them ran: after 0.1 s only
  // the undelayed one, giving 1, and after 0.2 s also the one due at 0.15 s, giving 11.
  Utility::DelayCall([&] { calls += 1; }, 0);
  Utility::DelayCall([&] { calls += 10; }, 0.15f);
  Step(1, 0.1);
  EXPECT_EQ(calls, 1);
  Step(1, 0.1);
  EXPECT_EQ(calls, 11);

  // The flag leaves the root's name out of the path. The behaviour is found by the name of its
  // class.
  Lua(R"(
    local child = SceneObject.New("Child").transform
    child:SetParent(LuaManager.Instance.transform)
    equal(Utility.GetTransformPath(child, false), "KQLaunchManager/Child")
    equal(Utility.GetTransformPath(child, true), "Child")
    Utility.SetBehaviourEnabled(child.parent.sceneObject, "LuaManager", false)
    equal(LuaManager.Instance.enabled, false)
  )");
}

}  // namespace
}  // namespace Testing

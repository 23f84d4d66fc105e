// Plays a copy of sample/ through the real programs, against its own servers. The game's tour
// presses the buttons and prints what the screens show; in a window, a person types into the chat.
#include <algorithm>
#include <filesystem>
#include <regex>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/core/text.h"
#include "engine/device/files.h"
#include "tests/support/process.h"

namespace Testing {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr double Patience = 300;

std::string Capture(const std::string& text, const char* pattern) {
  std::smatch match;
  EXPECT_TRUE(std::regex_search(text, match, std::regex(pattern))) << pattern << " in\n" << text;
  return match.empty() ? "" : match.str(1);
}

// The sample is a game for Release that keeps the built-in keys, of which the packer warns.
std::string WithoutKeyWarning(const std::string& err) {
  return std::regex_replace(err, std::regex(".*: a game for Release should set its own .*\n"), "");
}

void ExpectInOrder(const std::string& text, std::initializer_list<std::string> parts) {
  std::size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    ASSERT_NE(at, text.npos) << "missing, or out of order: " << part << "\n" << text;
  }
}

class SampleTest : public testing::Test {
 protected:
  SampleTest() {
    std::filesystem::copy(SourcePath("sample"), folder.Path("sample"),
                          std::filesystem::copy_options::recursive);
  }

  void Edit(const std::string& file, std::string_view from, std::string_view to) const {
    std::string text = Engine::Files::Read(folder.Path("sample/" + file));
    // Whole or absent, since the server may be packing.
    Engine::Files::Write(folder.Path("sample/" + file),
                         text.replace(text.find(from), from.size(), to));
  }

  void Install() const {
    const Outcome packed =
        RunProgram({ProgramPath("kq-pack"), folder.Path("sample"), folder.Path("out")});
    EXPECT_EQ(WithoutKeyWarning(packed.err), "");
    ASSERT_EQ(packed.status, 0);
  }

  void Serve() {
    server.emplace(std::vector<std::string>{folder.Path("sample/serve"), "--port", "0", "--packer",
                                            ProgramPath("kq-pack")},
                   std::vector<std::string>{"TMPDIR=" + folder.Path()});
    ASSERT_TRUE(server->WaitForOutput("with chat", Patience)) << server->Err();
    url = Capture(server->Out(), "Serving (\\S+)");
  }

  Process Launch(const char* tour, const char* pace = "--fps=60") const {
    return Process({ProgramPath("kq-player"), folder.Path("out/package"), "--data",
                    folder.Path("data"), "--headless", pace},
                   {"SAMPLE_SERVER=" + url, tour});
  }

  static std::string CleanOutput(Process&& game) {
    const Outcome outcome = game.Finish(Patience);
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 0) << outcome.out;
    return outcome.out;
  }

  std::string Tour() const { return CleanOutput(Launch("SAMPLE_TOUR")); }

  void PatchPlayAndComeBack() {
    ASSERT_NO_FATAL_FAILURE(Install());
    ASSERT_NO_FATAL_FAILURE(Serve());
    Edit("lua/Screens/play.lua", "Find the gem", "Patched headline");
    Edit("config/rules.bytes", "\"adReward\": 100", "\"adReward\": 250");

    const std::string first = Tour();
    ExpectInOrder(first, {"Downloading a patch", "Patched: restarting", "Up to date",
                          "'Patched headline' opens with 500 chips", "turned a card",
                          "watched an ad for 250 chips", "scrolled to rank 10000",
                          "Hello from the <b>tour</b> <image asset=chip", "(pictures: 1)"});
    EXPECT_LT(std::stoi(Capture(first, "with (\\d+) rows alive")), 30);
    const std::string chips = Capture(first, "leaving with (\\d+) chips");
    EXPECT_EQ(chips, first.find("Found it") != first.npos ? "780" : "740");
    EXPECT_THAT(server->Out(), HasSubstr("/lua_screens-"));
    EXPECT_THAT(server->Out(), Not(HasSubstr("/ui_lobby-")));

    // The patch and the balance are the device's own by now.
    server->Signal(SIGTERM);
    EXPECT_EQ(WithoutKeyWarning(server->Finish().err), "");
    url = NoServer;
    ExpectInOrder(Tour(), {"No server", fmt::format("'Patched headline' opens with {} ", chips)});
  }

  static constexpr const char* NoServer = "http://127.0.0.1:1";

  TempFolder folder;
  std::optional<Process> server;
  std::string url = NoServer;
};

TEST_F(SampleTest, PatchesPlaysAndFindsItsDataAgain) { PatchPlayAndComeBack(); }

TEST_F(SampleTest, DoesTheSameEnciphered) {
  Edit("resources/GameSettings.yaml", "_isEncrypt: false", "_isEncrypt: true");
  PatchPlayAndComeBack();
}

TEST_F(SampleTest, WithoutAServerItSaysSoAndGoesOn) {
  Install();
  // In long steps, so that unused assets expire and are swept while it plays.
  const std::string out = CleanOutput(Launch("SAMPLE_TOUR", "--fixed-step=1"));
  ExpectInOrder(out, {"No server: playing offline", "'Find the gem' opens with 500 chips",
                      "watched an ad for 100 chips", "scrolled to rank 10000", "not sent"});
}

TEST_F(SampleTest, AnEditReachesTheRunningGame) {
  Install();
  ASSERT_NO_FATAL_FAILURE(Serve());
  Process game = Launch("SAMPLE_TOUR=0");
  ASSERT_TRUE(game.WaitForOutput("Up to date", Patience)) << game.Err();
  Edit("lua/Screens/play.lua", "return play", "print('edited') return play");
  Edit("lua/KQMain/kq_main.lua", "  patch.close()", "  print('in the lobby') Application.Quit()");
  ExpectInOrder(CleanOutput(std::move(game)), {"Patched: restarting", "edited", "in the lobby"});
}

// Another player in the room, who says "note 1" to "note COUNT" at once.
constexpr const char* Flood = R"(
import json, socket, struct, sys
with socket.create_connection(tuple(sys.argv[1].rsplit(":", 1))) as room:
    for i in range(1, int(sys.argv[2]) + 1):
        packet = json.dumps({"text": f"note {i}"}).encode()
        room.sendall(struct.pack("<2si10x", b"BM", len(packet)) + packet)
    room.shutdown(socket.SHUT_WR)
    while room.recv(1 << 16):
        pass  # The room echoes each message, and closes once it has read them all.
)";

TEST_F(SampleTest, TheChatKeepsItsLatestMessagesWhenTheRoomIsFlooded) {
  Edit("lua/Screens/chat.lua", "\nlocal function fill(item)",
       "\nlocal kept = add\n"
       "add = function(message)\n"
       "  kept(message)\n"
       "  print(('chat: %s, %d held and %d listed from %s'):format(\n"
       "    message.text, #messages, list.itemCount, messages[1].text))\n"
       "  if message.text == 'note 250' then list.scrollRect.verticalNormalizedPosition = 0.5 end\n"
       "end\n"
       "\nlocal function fill(item)");
  // With the chat's page open, so that its list has views.
  Edit("lua/KQMain/kq_main.lua", "  patch.close()\n",
       "  patch.close()\n"
       "  SceneObject.Find('Lobby/Safe/Column/Tabs/Chat'):GetComponent(Button).onClick:Invoke()\n");
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(Serve());
  Process game = Launch("SAMPLE_TOUR=0");
  // The last of the room's three greetings.
  ASSERT_TRUE(game.WaitForOutput("chat: Out of", Patience)) << game.Err();

  const auto flood = [&](const char* count) {
    const Outcome flooded = RunProgram(
        {"/usr/bin/python3", "-c", Flood, Capture(server->Out(), "with chat on (\\S+)"), count});
    ASSERT_EQ(flooded.status, 0) << flooded.err;
  };
  ASSERT_NO_FATAL_FAILURE(flood("250"));
  ASSERT_TRUE(game.WaitForOutput("chat: note 250,", 60)) << game.Out();
  // Scrolled back, the reader keeps the place while the room says as much again.
  ASSERT_NO_FATAL_FAILURE(flood("150"));
  ASSERT_TRUE(game.WaitForOutput("chat: note 150, 350", 60)) << game.Out();
  game.Signal(SIGTERM);
  const std::string out = CleanOutput(std::move(game));
  EXPECT_EQ(Capture(out, "(chat: note 250,.*)"),
            "chat: note 250, 200 held and 200 listed from note 51");
  EXPECT_EQ(Capture(out, "(chat: note 150, 3.*)"),
            "chat: note 150, 350 held and 350 listed from note 51");
}

TEST_F(SampleTest, ReturnInTheChatSendsAsTheButtonDoes) {
  Edit("lua/Screens/chat.lua", "local function add(message)\n",
       "local function add(message)\n  print('chat: ' .. message.text)\n");
  // Once the patch screen has faded out.
  Edit("lua/KQMain/kq_main.lua", "  patch.close()\n",
       "  patch.close()\n  Routine.Wait(0.5)\n  print('in the lobby')\n");
  ASSERT_NO_FATAL_FAILURE(Install());
  ASSERT_NO_FATAL_FAILURE(Serve());
  // The window shows the phone's screen at half its size.
  Process display({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0", "1000x1300x24", "-noreset"});
  ASSERT_TRUE(display.WaitForOutput("\n")) << display.Err();
  const std::string screen = fmt::format("DISPLAY=:{}", Engine::Trim(display.Out()));
  // The D-Bus library that SDL loads leaks at exit, so leaks are not checked here.
  Process game(
      {ProgramPath("kq-player"), folder.Path("out/package"), "--data", folder.Path("data")},
      {"SAMPLE_SERVER=" + url, "SAMPLE_TOUR=0", screen, "SDL_VIDEODRIVER=x11",
       "SDL_RENDER_DRIVER=software", "SDL_FRAMEBUFFER_ACCELERATION=0",
       "LSAN_OPTIONS=detect_leaks=0"});
  ASSERT_TRUE(game.WaitForOutput("in the lobby", Patience)) << game.Err();

  const auto act = [&](const std::string& steps, const std::string& said) {
    std::vector<std::string> command = {"/usr/bin/xdotool", "search", "--name", "kq-player"};
    for (const std::string_view word : Engine::Split(steps, ' ')) command.emplace_back(word);
    EXPECT_EQ(RunProgram(command, {screen}).status, 0) << steps;
    EXPECT_TRUE(game.WaitForOutput("chat: " + said + "\n", 60)) << steps << "\n" << game.Out();
  };
  // A frame apart from what went before: a field that has just ended its editing takes no click.
  const std::string field =
      "sleep 0.5 mousemove --window %1 205 1019 click 1 sleep 0.3 key --window 0";
  const auto typing = [&](std::string_view word) {
    std::string steps = field;
    for (const char letter : word) steps += fmt::format(" {}", letter);
    return steps;
  };
  // An empty field sends nothing: the server would have closed the room on it.
  act("windowfocus --sync mousemove --window %1 434 1096 click 1 " + field + " Return " +
          typing("returned") + " Return",
      "returned");
  // The tap on Send ends the editing too, and the message still goes once.
  act(typing("tapped") + " mousemove --window %1 466 1019 click 1", "tapped");
  // A tap elsewhere keeps the words in the field, unsent, and so does Escape.
  act(typing("kept") + " mousemove --window %1 270 600 click 1 " + field + " Escape " +
          typing("last") + " Return",
      "keptlast");

  game.Signal(SIGTERM);
  const std::string out = game.Finish().out;
  const auto lines = Engine::Split(out, '\n');
  for (const std::string_view said : {"chat: returned", "chat: tapped", "chat: keptlast"}) {
    EXPECT_EQ(std::ranges::count(lines, said), 1) << said << " in\n" << out;
  }
  EXPECT_EQ(std::ranges::count(lines, "chat: kept"), 0) << out;
  display.Signal(SIGTERM);
  display.Finish();
}

}  // namespace
}  // namespace Testing

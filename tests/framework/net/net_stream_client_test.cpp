/*
 * Drives the Lua network client against a Python server over TCP, WebSocket and TLS, and checks
 * delivery, status reports and error messages. The server prints its ports as a Lua table, which
 * the fixture loads before the helper script that builds addresses from it. Tests then tell the
 * server through the first message how to behave, let game frames pass, and compare the statuses
 * and packets the delegates collected. The last part checks the packet cipher's keys and size
 * limits from Lua.
 */
#include <cstdlib>

#include "tests/support/game_fixture.h"

namespace Testing {
namespace {

// `statuses` and `packets` collect what the delegates are given.
constexpr std::string_view Helpers = R"lua(
  net, S = NetStreamClient.Instance, NetStreamStatus
  tcp = {ClientType.TCP, "127.0.0.1:" .. ports.tcp}
  ws = {ClientType.WS, "ws://127.0.0.1:" .. ports.ws .. "/game?a b#c"}
  wss = {ClientType.WS, "wss://localhost:" .. ports.wss}
  statuses, packets = {}, {}
  function net.onConnectStatusChangeDelegate(id, status)
    statuses[#statuses + 1] = id .. ":" .. status
  end
  function net.onReceivePacketBytesDelegate(_, data) packets[#packets + 1] = tostring(data) end

  function settle() for _ = 1, 5 do Routine.WaitFrame() end end
  function attempt(server)
    net:Connect(unpack(server))
    waitFor(function() return net.status ~= S.Connecting end)
    return net.status
  end
  function order(server, verb, key, argument)
    equal(attempt(server), S.Connected)
    packets = {}
    net.usingCrypt, net.cryptoKey = key ~= nil, key ~= "Kq4vT9xLm2Wd7RpZ" and key or nil
    net:Send(("%s %s "):format(verb, key or "-") .. (argument or ""), false, true)
  end
  function expectPackets(count) waitFor(function() return #packets >= count end) end
  function expectStatus(status) waitFor(function() return net.status == status end) settle() end
  function frame(payload, length) return struct.pack("<c2i4c10c0", "BM", length or #payload, ("\0"):rep(10), payload) end
)lua";

// In the helper script, order connects, clears packets and sends the server its command. Without a
// key encryption is off. With the one key that order names, cryptoKey stays nil, so the client has
// to fall back on its configured key. The frame helper packs a 16-byte header, 2 + 4 + 10, and
// lets a test state a false length.
class NetStreamClientTest : public GameTest {
 protected:
  void SetUp() override {
    // The closing brace marks the end of the printed table; reading the output earlier could give
    // Lua half a table.
    ASSERT_TRUE(server.WaitForOutput("}")) << server.Err();
    Launch();
    // ports must exist before the helpers run, since they build the server addresses at once.
    Lua("ports = " + server.Out());
    Lua(Helpers);
  }

  // Only names the certificate file for TLS checks, so it may run before the server has written
  // it. The variable stays set for the rest of the process.
  void TrustServer() { setenv("SSL_CERT_FILE", folder.Path("server.pem").c_str(), 1); }

  Process server{
      {"/usr/bin/python3", SourcePath("tests/framework/net/game_server.py"), folder.Path()}};
};

class EachTransportTest : public NetStreamClientTest,
                          public ::testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    TrustServer();
    NetStreamClientTest::SetUp();
    // The parameter is a Lua expression, the name of a table that the helpers define, so this has
    // to follow the base SetUp.
    Lua(fmt::format("server = {}", GetParam()));
  }
};

// The same strings serve as Lua variable names and as test name suffixes.
INSTANTIATE_TEST_SUITE_P(, EachTransportTest, ::testing::Values("tcp", "ws", "wss"),
                         [](const auto& info) { return info.param; });

// The payload of frame i repeats its own number, so a lost, swapped or badly cut frame shows. For
// i = 7 and size 5, three copies of "7;" are cut to "7;7;7". Packet 2001 carries the sum of all
// sizes. The list holds false because ipairs would stop at nil.
TEST_P(EachTransportTest, FramesArriveWholeAndInOrderHoweverTheyAreCut) {
  Play(R"lua(
    for _, key in ipairs{false, "Kq4vT9xLm2Wd7RpZ"} do
      order(server, "stream", key or nil, 2000)
      expectPackets(2001)
      local total = 0
      for i = 1, 2000 do
        local size = #packets[i]
        assert(packets[i] == (i .. ";"):rep(size / 2 + 1):sub(1, size), i)
        total = total + size
      end
      equal(packets[2001], tostring(total))
      equal(net.status, S.Connected)
    end
  )lua");
}

// Every tenth message has about 65,400 bytes, which makes nearly 4 MB against a send buffer of
// 65,536, so most must wait in the client and still leave in order. Strings and byte arrays
// alternate. The last message is a complete frame that the script has enciphered itself, to show
// that such frames mix with the others.
TEST_P(EachTransportTest, SendsFasterThanTheSocketTakes) {
  Play(R"lua(
    net:SetParameter("NoDelay", true)
    net:SetParameter("SendBufferSize", 65536)
    net:SetParameter("SendTimeout", 3000)
    for _, key in ipairs{false, ("k"):rep(23) .. "!"} do
      order(server, "mirror", key or nil)
      local sent = {}
      for i = 1, 600 do
        sent[i] = i .. ("xyz"):rep(i % 10 == 0 and 21800 or i)
        net:Send(i % 2 == 0 and sent[i] or ByteArray.New(sent[i]), false)
      end
      sent[601] = "raw"
      net:Send(frame(key and tostring(AESPacketCrypto.Encrypt("raw", key)) or "raw"), true)
      expectPackets(601)
      for i = 1, 601 do assert(packets[i] == sent[i]:reverse(), i) end
    end
  )lua");
}

// A closed peer is noticed only by a failing send. The list reads id:status, so connection 1 goes
// through Connecting (1), Connected (2) and ConnectError (3), each reported once.
TEST_P(EachTransportTest, APeersCloseChangesNothingUntilASendFails) {
  Play(R"lua(
    order(server, "close", nil, "bye")
    expectPackets(1)
    Routine.Wait(1)
    equal(net.status, S.Connected)
    waitFor(function() net:Send("anyone?", false) return net.status == S.ConnectError end)
    settle()
    equal(table.concat(statuses, " "), "1:1 1:2 1:3")
  )lua");
  TakeErrors();
  // Compares as strings, since two char pointers would be compared by address. The logged target
  // shows the space in the address escaped as %20.
  if (GetParam() == std::string("ws")) {
    EXPECT_THAT(TakeOutput(), HasSubstr("_C1] Connection closed, code 4000 /game?a%20b"));
  }
}

// Each broken piece follows a sound frame, which must still arrive, while nothing behind the break
// may. With the 16-byte header, a length of -16 gives a frame of 0 bytes, 2^31 - 1 overflows 32
// bits, and 65521 gives 65537, one more than 65536.
TEST_P(EachTransportTest, ABrokenStreamIsAConnectErrorAfterItsSoundFrames) {
  Play(R"lua(
    local key = ("k"):rep(16)
    local first = frame(tostring(AESPacketCrypto.Encrypt("first", key)))
    local filler = ("x"):rep(65536)
    for _, broken in ipairs{frame("not ciphertext") .. first, frame("", -1) .. first,
                            frame(filler, -16), frame(filler, 2^31 - 1), frame(filler, 65521),
                            "BN" .. filler} do
      order(server, "raw", key, first .. broken)
      expectStatus(S.ConnectError)
      equal(table.concat(packets, " "), "first")
    end
  )lua");
  // Ids count the attempts, so 6 is the case with the wrong magic. It is not refused on sight: the
  // client reads on until its buffer is full.
  EXPECT_THAT(TakeOutput(), HasSubstr("_C6] Connect error: receive buffer full "));
}

// A deaf server never answers the close, so the client has to end the connection by itself within
// three seconds. The sound frame holds 16 + 5 = 21 bytes, few enough for a single length byte.
TEST_F(NetStreamClientTest, AWebSocketServerOutsideTheProtocolIsAConnectError) {
  TrustServer();
  Lua(R"lua(
    first = frame("first")
    sound = "\x82" .. string.char(#first) .. first
    function answering(header) return {ClientType.WS, "ws://127.0.0.1:" .. ports.ws .. "/answer?" .. header} end
    -- A server that answers no close.
    function deaf(bytes) order(ws, "deaf", nil, bytes) end
  )lua");
  // Each entry holds the script, the packets that must arrive before the fault, joined by spaces,
  // and a part of the logged reason.
  const std::tuple<std::string_view, std::string_view, std::string_view> cases[] = {
      // A length with its top bit set, before the bytes of a sound frame.
      {R"(order(ws, "wire", nil, sound .. "\x82\x7f\x80" .. ("\0"):rep(7) .. first))", "first",
       "a frame is longer than the protocol allows"},
      {"net:Connect(unpack(answering('Sec-WebSocket-Extensions=permessage-deflate')))", "",
       "Sec-WebSocket-Extensions: permessage-deflate"},
      {"net:Connect(unpack(answering('sec-websocket-protocol=chat')))", "",
       "sec-websocket-protocol: chat"},
      {R"(deaf(sound .. "\x82\x7f\x80" .. ("\0"):rep(7)))", "first",
       "a frame is longer than the protocol allows"},
      {R"(deaf(sound .. "\x82\x85\1\2\3\4abcde"))", "first", "frame was masked"},
      {R"(deaf("\x82\x7e\0\5abcde"))", "", "size was not canonical"},
      {R"(deaf("\x09\0"))", "", "control frame was fragmented"},
      {R"(deaf("\x89\x7e\0\x7e" .. ("p"):rep(126)))", "", "control frame size was invalid"},
      {R"(deaf("\x81\2\xff\xfe"))", "", "payload was not valid utf8"},
      {R"(deaf("\x88\2\3\xed"))", "", "close frame reason code was invalid"},
      {R"(deaf("\x88\1\3"))", "", "close frame payload size was invalid"},
      {R"(deaf("\xc2\0"))", "", "illegal reserved bits"},
      {R"(deaf("\x80\0"))", "", "continuation frame was unexpected"},
      {R"(deaf("\x83\0"))", "", "illegal opcode"},
      {R"(order(wss, "deaf", nil, "\x83\0"))", "", "illegal opcode"},
      // A send while the close waits for its answer fails, and says why.
      {R"(deaf(sound .. "\x83\0") expectPackets(1) net:Send("anyone?", false))", "first",
       "Write to socket error: The WebSocket frame contained an illegal opcode"},
  };
  for (const auto& [script, delivered, reason] : cases) {
    SCOPED_TRACE(script);
    // packets is cleared here because the scripts that call Connect directly do not pass through
    // order. Connect sets the status to Connecting at once, so an error left by the previous case
    // cannot end the wait.
    Play(fmt::format("packets = {{}} local start = Time.realTime {} expectStatus(S.ConnectError) "
                     "assert(Time.realTime - start < 3) equal(table.concat(packets, ' '), '{}')",
                     script, delivered),
         10);
    const std::string output = TakeOutput();
    EXPECT_THAT(output, HasSubstr(reason));
    // First and last match at one position means a single report per case.
    EXPECT_EQ(output.find("Connect error: "), output.rfind("Connect error: "));
    EXPECT_THAT(output, Not(HasSubstr("not open")));
  }
  TakeErrors();
}

// Beast bounds the header lines of the answer and its body, but not the trailer lines of a chunked
// body: these would fill the memory until the deadline.
TEST_F(NetStreamClientTest, TheAnswerToAWebSocketUpgradeIsBounded) {
  TrustServer();
  const std::string bound = "the answer to the upgrade has more than 262144 bytes";
  // The addresses end inside Lua code: the format below supplies the outer quotes, and the entries
  // close and reopen them around the port. A body of exactly 262144 bytes is still read as an
  // ordinary refusal, and one byte more trips the bound.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"ws://127.0.0.1:' .. ports.answers .. '/trailers", bound},
      {"wss://localhost:' .. ports.tls_answers .. '/trailers", bound},
      {"ws://127.0.0.1:' .. ports.answers .. '/declined/262144",
       "The WebSocket handshake was declined"},
      {"ws://127.0.0.1:' .. ports.answers .. '/declined/262145", bound},
      {"wss://localhost:' .. ports.tls_answers .. '/declined/262145", bound},
  };
  for (const auto& [uri, reason] : cases) {
    SCOPED_TRACE(uri);
    // Taken anew for each case, so that a case answers only for its own growth.
    const long peak = PeakKibibytes();
    Play(
        fmt::format("local start = Time.realTime equal(attempt{{ClientType.WS, '{}'}}, "
                    "S.ConnectError) assert(Time.realTime - start < 3)",
                    uri));
    // 16 << 10 kibibytes are 16 MiB.
    EXPECT_LT(PeakKibibytes() - peak, 16 << 10);
    EXPECT_THAT(TakeOutput(), HasSubstr("Connect error: " + std::string(reason)));
  }
}

// Two failures compete here, the bad frame and the write that is cut off by it, and only the first
// may be reported. The frame comes after 0.5 seconds, so more than 2.5 in all means the client
// gave the close at least 2 seconds.
TEST_F(NetStreamClientTest, AWriteUnderWayWhenAFrameBreaksTheProtocolWaitsForTheCloseAndFailsOnce) {
  Play(R"lua(
    order(ws, "jam", nil, "\x83\0")
    -- More than the sockets on the way hold, so that the write is under way when the frame comes.
    net:Send(("x"):rep(32 * 2^20), true)
    net:Send("behind it", true)
    local start = Time.realTime
    expectStatus(S.ConnectError)
    -- The frame comes after half a second, and the server never answers the close.
    local elapsed = Time.realTime - start
    assert(elapsed > 2.5 and elapsed < 6, elapsed)
  )lua",
       15);
  const std::string output = TakeOutput();
  EXPECT_THAT(output, HasSubstr("Connect error: The WebSocket frame contained an illegal opcode"));
  EXPECT_EQ(output.find("Connect error: "), output.rfind("Connect error: "));
  EXPECT_THAT(output, Not(HasSubstr("Write to socket error")));
}

// The busy loop holds up the game thread for 20 ms a frame while data piles up. With at most 1100
// packets handled per frame, the 20000 must spread over at least 19 frames, so a flood cannot hold
// one frame indefinitely.
TEST_P(EachTransportTest, AFloodIsTakenAFrameAtATime) {
  Play(R"lua(
    local count, most, now = 0, 0, 0
    function net.onReceivePacketBytesDelegate() count, now = count + 1, now + 1 end
    order(server, "flood", nil, 1008)
    while count < 20000 do
      -- A slow frame lets the server fill every buffer on the way.
      local start = Time.realTime
      repeat until Time.realTime > start + 0.02
      most, now = math.max(most, now), 0
      Routine.WaitFrame()
    end
    assert(most <= 1100, most)
  )lua");
}

// The Lua tables and the connection both outlive the restart: the id is still 1, no new status is
// reported, and the server still mirrors under the same key.
TEST_F(NetStreamClientTest, TheConnectionSurvivesARestart) {
  Play("order(tcp, 'mirror', ('k'):rep(32)) settle()");
  RestartGame();
  Play(R"lua(
    net:Send("still here", false)
    expectPackets(1)
    equal(packets[1], "ereh llits")
    equal(table.concat(statuses, " "), "1:1 1:2")
  )lua");
}

TEST_F(NetStreamClientTest, RefusesAnUntrustedCertificateAndAnotherHostsOne) {
  Play("equal(attempt(wss), S.ConnectError)");
  EXPECT_THAT(TakeOutput(), HasSubstr("certificate verify failed"));
  TrustServer();
  Play(R"lua(
    equal(attempt{ClientType.WS, "wss://127.0.0.1:" .. ports.wss}, S.ConnectError)
    equal(attempt(wss), S.Connected)
  )lua");
  EXPECT_THAT(TakeOutput(), HasSubstr("certificate verify failed"));
}

TEST_F(NetStreamClientTest, EachFailedAttemptEndsInOneError) {
  // Each left side is Lua code placed inside the call to attempt. The port 65536 + ports.tcp would
  // wrap to the listening port if cut to 16 bits, and the attempt would wrongly succeed. An empty
  // reason accepts any text but still demands exactly one report. SetParameter returns nothing, so
  // "or tcp" supplies the server, and the bad value surfaces on connecting.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"{1, '127.0.0.1:' .. ports.refusing}", "Connection refused"},
      {"{2, 'ws://127.0.0.1:' .. ports.refusing}", "Connection refused"},
      {"{1, '127.0.0.1:0'}", "the port 0 is not"},
      {"{1, '127.0.0.1:' .. 65536 + ports.tcp}", "is not from 1 to 65535"},
      {"{2, 'ws://[::1]:65536'}", "the port 65536 is not"},
      {"{1, '127.0.0.1:http'}", "http"},
      {"{2, 'ftp://127.0.0.1'}", "neither ws nor wss"},
      {"{2, 'ws://127.0.0.1:' .. ports.wss}", ""},
      {"{1, '127.0.0.1:' .. ports.silent}", " timeout"},
      {"net:SetParameter('NoDelay', 1) or tcp", "NoDelay must be a boolean"},
  };
  for (const auto& [server, reason] : cases) {
    SCOPED_TRACE(server);
    Play(fmt::format("equal(attempt({}), S.ConnectError)", server));
    // Lets further frames pass, so that a late second report would be caught.
    Step(8, 0.5);
    const std::string output = TakeOutput();
    const std::size_t report = output.find("Connect error: ");
    ASSERT_NE(report, output.npos);
    EXPECT_EQ(report, output.rfind("Connect error: "));
    EXPECT_THAT(output.substr(report), HasSubstr(reason));
  }
}

// Each Connect call takes an id, even a refused one: order makes the fifth call, hence 5:2, and
// Reconnect takes 6. The dropped attempts never leave Connecting and so add nothing. Text sent
// before the new connection stands is lost, and the server needs its mirror command again.
// Disconnect resets to 0:0, after which Reconnect does nothing.
TEST_F(NetStreamClientTest, StatusesAndIds) {
  Play(R"lua(
    fails("no connection yet", net.Send, net, "early", false)
    fails("invalid ClientType", net.Connect, net, ClientType.KCP, "host")
    equal(net.status, S.Idle)
    fails("invalid URI", net.Connect, net, ClientType.WS, "127.0.0.1:80")
    equal(net.status, S.Connecting)

    -- Attempts that are dropped on the way report nothing.
    net:Connect(unpack(wss))
    net:Connect(ClientType.TCP, "localhost:" .. ports.refusing)
    order(tcp, "mirror")
    net:Reconnect()
    net:Send("discarded", false)
    expectStatus(S.Connected)
    net:Send("mirror - ", false)
    net:Send("ab", false)
    expectPackets(1)
    equal(packets[1], "ba")

    net:Disconnect()
    net:Reconnect()
    settle()
    equal(table.concat(statuses, " "), "2:1 5:2 6:1 6:2 0:0")
    net:LogFormat("{2} {{{1:D}}}", 7, true)
    fails("does not fit", net.LogFormat, net, "{1}")
  )lua");
  // Placeholders count from 1, so {2} is true and {1:D} is 7; doubled braces print as single ones.
  EXPECT_THAT(TakeOutput(), HasSubstr("_C] True {7}"));
}

// Packet a raises an error and b still arrives. While handling b the delegate clears itself,
// disconnects and collects garbage, so the running function must stay alive and c must be dropped.
// The later parts reconnect from within an error report over 200 times and destroy the client from
// within its own callback.
TEST_F(NetStreamClientTest, ADelegateMayDoAnything) {
  Play(R"lua(
    -- An error costs one packet; a drop, those that were waiting behind it.
    function net.onReceivePacketBytesDelegate(_, data)
      packets[#packets + 1] = tostring(data)
      if #packets == 1 then error("first is bad") end
      net.onReceivePacketBytesDelegate = nil
      net:Disconnect()
      net.onReceivePacketBytesDelegate = function() packets[#packets + 1] = "stale" end
      collectgarbage()
    end
    order(ws, "raw", nil, frame("a") .. frame("b") .. frame("c"))
    expectStatus(S.Idle)
    equal(table.concat(packets), "ab")

    local attempts = 0
    function net.onConnectStatusChangeDelegate(_, status)
      if status ~= S.ConnectError then return end
      attempts = attempts + 1
      net:Reconnect()
    end
    net:Connect(ClientType.TCP, "127.0.0.1:0")
    waitFor(function() return attempts > 200 end)

    function net.onConnectStatusChangeDelegate(_, status)
      if status == S.Connected then net:Destroy() end
    end
    net:Connect(unpack(tcp))
    waitFor(function() return not IsAlive(net) end)
    settle()
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("first is bad"));
  EXPECT_THAT(TakeOutput(), HasSubstr("call to lua action error: "));
}

// The cipher always adds padding, so 65536 bytes would grow to 65552, over the limit. The client
// drops the connection and keeps encryption on; it must not fall back to plain text.
TEST_F(NetStreamClientTest, APayloadThatCannotBeEncipheredDropsTheConnection) {
  Play(R"lua(
    order(tcp, "mirror", ("k"):rep(16))
    net:Send(("x"):rep(65536), false)
    expectStatus(S.ConnectError)
    assert(net.usingCrypt)
  )lua");
  EXPECT_THAT(TakeErrors(), HasSubstr("do not fit"));
  EXPECT_THAT(TakeOutput(), HasSubstr("Drop connection"));
}

class PacketCipherTest : public GameTest {
 protected:
  PacketCipherTest() {
    // Written in the constructor, which runs before SetUp, so the key is in place for whatever the
    // fixture starts there. The key has exactly 16 characters.
    project.Write("resources/active_config.yaml",
                  DefaultActiveConfig() + "\nKQKeySetting: {packetKey: 'from the setting'}\n");
  }
};

// A missing or empty key means the configured one. Characters outside ASCII turn into "?" before
// the length is checked: the é takes two bytes in UTF-8, yet the key counts as 16. A text of 16
// bytes becomes 32 because a full block of padding is added. Dropping the first byte leaves no
// whole number of blocks, hence "damaged".
TEST_F(PacketCipherTest, KeysAndLimits) {
  Lua(R"lua(
    local pb = require("pb")
    local function encrypt(...) return tostring(AESPacketCrypto.Encrypt(...)) end
    local function decrypt(...) return tostring(AESPacketCrypto.Decrypt(...)) end
    equal(encrypt("text"), encrypt("text", "from the setting"))
    equal(encrypt("text", ""), encrypt("text"))
    equal(encrypt("text", "é23456789abcdefg"), encrypt("text", "?23456789abcdefg"))
    for size, enciphered in pairs{[0] = 16, [15] = 16, [16] = 32, [65535] = 65536} do
      local text = ("x"):rep(size)
      equal(#encrypt(text), enciphered)
      fails("damaged", decrypt, encrypt(text):sub(2))
      equal(decrypt(encrypt(text)), text)
    end
    fails("16, 24 or 32", encrypt, "text", "too short a secret")
    equal(pb.tohex(AESPacketCrypto.Md5Encode16(""), 1, 4), "D4 1D 8C D9")
  )lua");
  const std::string warnings = TakeWarnings();
  EXPECT_THAT(warnings, HasSubstr("CryptoError"));
  // The rejected key contains this word, so a log line that quoted the key would fail here.
  EXPECT_THAT(warnings + TakeOutput(), Not(HasSubstr("secret")));
}

}  // namespace
}  // namespace Testing

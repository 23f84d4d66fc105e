// The stream client against a bare socket loop, both fed by a thread on loopback.
#include <chrono>
#include <cstring>
#include <thread>

#include <netinet/in.h>
#include <openssl/evp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "bench/support/bench.h"
#include "engine/async/frame_loop.h"
#include "engine/core/console.h"
#include "engine/script/state/lua_state.h"
#include "framework/kernel/kernel_module.h"
#include "framework/kernel/settings/kq_key_setting.h"
#include "framework/net/net_module.h"
#include "framework/net/net_stream_client.h"

using namespace DODuzuvozav;

namespace {

constexpr int FramesPerRun = 10000;
constexpr double FrameSeconds = 1.0 / 60;

// Serves one client on a thread of its own, until that client closes.
class Server {
 public:
  // Port 0 lets the system pick a free one, and getsockname writes it back into _address for
  // EndPoint. Listening starts before the thread does, so a client may connect at once and wait in
  // the queue until accept takes it.
  explicit Server(std::function<void(int)> serve) {
    socklen_t size = sizeof _address;
    bind(_socket, Address(), size);
    getsockname(_socket, Address(), &size);
    listen(_socket, 1);
    _thread = std::jthread([this, serve] {
      const int client = accept(_socket, nullptr, nullptr);
      serve(client);
      close(client);
      close(_socket);
    });
  }

  std::string EndPoint() const { return fmt::format("127.0.0.1:{}", ntohs(_address.sin_port)); }
  sockaddr* Address() { return reinterpret_cast<sockaddr*>(&_address); }

 private:
  int _socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in _address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
  // Declared last, so it starts after the members it uses and is destroyed first. Its destructor
  // joins, which blocks until serve returns. The client must therefore be closed before the Server
  // goes out of scope.
  std::jthread _thread;
};

// The stream ends when the client closes and send fails. MSG_NOSIGNAL turns that into an error
// return, where a SIGPIPE would end the process.
void Flood(int client, const std::string& frames) {
  while (send(client, frames.data(), frames.size(), MSG_NOSIGNAL) > 0) continue;
}

void Echo(int client) {
  char bytes[4096];
  // Zero means that the client has closed and a negative count an error. Both end the loop.
  for (ssize_t count; (count = recv(client, bytes, sizeof bytes, 0)) > 0;) {
    send(client, bytes, count, MSG_NOSIGNAL);
  }
}

double BareSeconds(const std::string& frames, std::size_t frameSize) {
  Server server([&](int client) { Flood(client, frames); });
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  connect(socket, server.Address(), sizeof(sockaddr_in));
  // The copy keeps the key's bytes alive for as long as key points to them. AES-128 reads 16 bytes
  // through each of the two arguments below, so the text must be at least that long.
  const std::string keyText = KQKeySetting::Instance()->packetKey;
  const auto* key = reinterpret_cast<const unsigned char*>(keyText.data());
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  EVP_DecryptInit_ex(cipher, EVP_aes_128_cbc(), nullptr, key, key);

  std::vector<unsigned char> received(65536), plain(frameSize);
  // Kept outside the timed lambda, because a call may end with part of a frame in the buffer, and
  // the next call has to go on from there.
  std::size_t held = 0;
  const double seconds = Bench::SecondsPerCall([&] {
    for (int count = 0; count < FramesPerRun;) {
      held += recv(socket, received.data() + held, received.size() - held, 0);
      std::size_t start = 0;
      // Takes every whole frame that has arrived. If a frame had 1,056 bytes, a full buffer of
      // 65,536 would give 62 of them and leave 64 bytes over.
      for (int size; held - start >= frameSize; start += frameSize, ++count) {
        // With no cipher or key given, the context keeps its key and only the initial vector is
        // reset. Every frame starts a new chain, so this is needed each time.
        EVP_DecryptInit_ex(cipher, nullptr, nullptr, nullptr, key);
        // The first 16 bytes of a frame aren't part of the ciphertext and are skipped.
        EVP_DecryptUpdate(cipher, plain.data(), &size, &received[start + 16], frameSize - 16);
        EVP_DecryptFinal_ex(cipher, plain.data() + size, &size);
      }
      // The rest of a cut frame moves to the front, where the next recv appends to it. The ranges
      // can overlap, hence memmove.
      std::memmove(received.data(), received.data() + start, held -= start);
    }
  });
  EVP_CIPHER_CTX_free(cipher);
  close(socket);
  return seconds;
}

}  // namespace

void Bench::RunBenchmarks(const Testing::TempFolder&) {
  Console::SetEnabled(false);
  Modules::Load(KernelModuleName, &DeclareKernel);
  Modules::Load(NetModuleName, &DeclareNet);
  const auto state = Make<LuaState>(Make<LuaFileLoader>());
  for (const ModuleInfo* module : Modules::All()) state->Bind(*module);
  const auto client = SceneObject::New("Network")->AddComponent<NetStreamClient>();
  client->SetUsingCrypt(true);
  // The delegate is a Lua function, so a packet counts only once it has come all the way into Lua.
  state->DoString(R"(count = 0
    NetStreamClient.Instance.onReceivePacketBytesDelegate = function() count = count + 1 end)");
  const auto count = [globals = state->Globals()] { return globals.Get<int>("count"); };

  const auto builder = Make<PacketBuilder>();
  builder->usingCrypt = true;
  const std::string frame = builder->Build(std::string(1024, 'x'));
  std::string frames;
  // All frames are the same, and BareSeconds relies on that when it steps by a fixed size.
  for (int i = 0; i < 256; ++i) frames += frame;
  {
    const double bare = BareSeconds(frames, frame.size());
    const Server server([&](int socket) { Flood(socket, frames); });
    client->Connect(ClientType::TCP, server.EndPoint());
    // The goal grows across calls because one step can deliver more packets than needed. If a run
    // stops at 10,120, the next has to wait for only 9,880 more to reach 20,000.
    int goal = 0;
    const double ours = SecondsPerCall([&] {
      for (goal += FramesPerRun; count() < goal;) FrameLoop::Step(0);
    });
    client->Disconnect();
    // Both times are for the same number of frames, so bare / ours is the ratio of the rates. At
    // 0.5 the client may take twice as long as the loop.
    ReportAtLeast("enciphered 1 KiB frames into Lua, rate against a bare loop", bare / ours, 0.5);
  }

  const Server server(&Echo);
  client->Connect(ClientType::TCP, server.EndPoint());
  while (client->Status() != NetStreamStatus::Connected) FrameLoop::Step(0);
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    client->Send("ping", false);
    int waited = 0;
    // Counts the frames until the echo has reached Lua. The sleep makes them last as long as real
    // ones, so that the socket gets real time to answer.
    for (const int before = count(); count() == before; ++waited) {
      std::this_thread::sleep_for(std::chrono::duration<double>(FrameSeconds));
      FrameLoop::Step(FrameSeconds);
    }
    most = std::max(most, waited);
  }
  // Ends Echo's loop, without which the server's destructor would wait forever.
  client->Disconnect();
  ReportAtMost("an echo at 60 frames a second, slowest of 30", most, 3, " frames");
  state->Destroy();
}

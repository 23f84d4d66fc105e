#include "engine/reflect/module.h"
#include "engine/script/state/lua_state.h"
#include "framework/kernel/startup/declarations.h"
#include "framework/net/aes_packet_crypto.h"
#include "framework/net/net_module.h"
#include "framework/net/net_stream_client.h"

namespace DODuzuvozav {
namespace {

using Client = NetStreamClient;
using Key = std::optional<std::string>;

std::string TextOf(const LuaValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return *text;
  if (const auto* number = std::get_if<double>(&value)) return fmt::format("{}", *number);
  if (const auto* integer = std::get_if<std::int64_t>(&value)) return std::to_string(*integer);
  if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
  if (std::holds_alternative<std::monostate>(value)) return "";
  return LuaState::Current().GetFunction("tostring").Call<std::string>(value);
}

void LogFormat(Client& client, std::string_view pattern, const Variadic<LuaValue>& values) {
  std::vector<std::string> args;
  for (const LuaValue& value : values) args.push_back(TextOf(value));
  client.LogFormat(pattern, args);
}

void Receive(Client& client, Client::Transport transport, const ByteArray& buffer, int start,
             int length) {
  if (start < 0 || length < 0 || length > std::ssize(buffer.bytes) - start) {
    Raise(ErrorKind::OutOfRange, "the range lies outside the buffer");
  }
  client.OnReceive(transport, std::string_view(buffer.bytes).substr(start, length));
}

void DeclarePackets(Module& module) {
  module.Class<PacketBuilder>("PacketBuilder")
      .Implements<INetStreamPacketBuilder>()
      .With(KQComponentAttribute{});

  module.Class<AESPacketCrypto>("AESPacketCrypto")
      .Constructor<>()
      .Method("Encrypt",
              [](const ByteArray& buffer, const Key& key) {
                return ByteArray{AESPacketCrypto::Encrypt(buffer.bytes, key.value_or(""))};
              })
      .Method("Decrypt",
              [](const ByteArray& buffer, const Key& key) {
                return ByteArray{AESPacketCrypto::Decrypt(buffer.bytes, key.value_or(""))};
              })
      .Method("Md5Encode16",
              [](std::string_view text) { return ByteArray{AESPacketCrypto::Md5Encode16(text)}; });
}

}  // namespace

void DeclareNet(Module& module) {
  DeclarePackets(module);

  module.Enum<NetStreamStatus>("NetStreamStatus")
      .Value("Idle", NetStreamStatus::Idle)
      .Value("Connecting", NetStreamStatus::Connecting)
      .Value("Connected", NetStreamStatus::Connected)
      .Value("ConnectError", NetStreamStatus::ConnectError);
  module.Enum<ClientType>("ClientType")
      .Open()
      .Value("TCP", ClientType::TCP)
      .Value("WS", ClientType::WS)
      .Value("KCP", ClientType::KCP);

  module.Class<INetStreamClientImpl>("INetStreamClientImpl");
  module.Class<Client, KQComponent>("NetStreamClient")
      .Implements<INetStreamClient>()
      .Implements<INetStreamClientImplListener>()
      .StaticProperty<&Client::Instance>("Instance")
      .Property<&Client::Status>("status")
      .Property<&Client::UsingCrypt, &Client::SetUsingCrypt>("usingCrypt")
      .Property<&Client::CryptoKey, &Client::SetCryptoKey>("cryptoKey")
      .Property<&Client::onReceivePacketBytesDelegate>("onReceivePacketBytesDelegate")
      .Property<&Client::onConnectStatusChangeDelegate>("onConnectStatusChangeDelegate")
      .Method<&Client::Connect>("Connect")
      .Method<&Client::Reconnect>("Reconnect")
      .Method<&Client::Disconnect>("Disconnect")
      .Method("Send",
              [](Client& client, ByteArray data, bool isRaw, std::optional<bool> plain) {
                client.Send(std::move(data.bytes), isRaw, plain.value_or(false));
              })
      .Method("SetParameter", [](Client& client, const std::string& name,
                                 bool value) { client.SetParameter(name, value); })
      .Method("SetParameter", [](Client& client, const std::string& name,
                                 int value) { client.SetParameter(name, value); })
      .Method<&LogFormat>("LogFormat")
      .Method<&Client::OnConnectSuccess>("OnConnectSuccess")
      .Method<&Client::OnConnectError>("OnConnectError")
      .Method<&Receive>("OnReceive")
      .Method<&Client::OnWake>("OnWake")
      .Method<&Client::OnFrame>("OnFrame");
}

}  // namespace DODuzuvozav

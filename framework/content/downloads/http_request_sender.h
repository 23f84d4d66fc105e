// Sends the scripts' POST requests. Every answer comes through one of two callbacks, with the index
// that the script gave the request. Nothing is logged and nothing is tried again.
#pragma once

#include <string>
#include <vector>

#include "engine/script/lua_ref.h"
#include "framework/kernel/hosting/kq_component.h"

namespace DODuzuvozav {

class HTTPRequestSender final : public KQComponent {
 public:
  static const Ref<HTTPRequestSender>& Instance();

  // onSuccess(requestIndex, byte array) and onError(requestIndex, text). They also get the answers
  // to the requests that are in flight.
  void Initialize(LuaFunctionRef onSuccess, LuaFunctionRef onError);

  // `headers` are names and values in turn, and `timeout` is in seconds. A header that would break
  // out of its line fails the request unsent.
  void Send(std::string url, std::vector<std::string> headers, std::string data, int timeout,
            int requestIndex);

  // Abandons the requests in flight.
  void Restart() override;

 private:
  void OnWake() override;
  void OnDestroy() override { Initialize({}, {}); }

  Routine SendInRoutine(std::string url, std::vector<std::string> headers, std::string data,
                        int timeout, int requestIndex);

  LuaFunctionRef _onSuccess;
  LuaFunctionRef _onError;
};

}  // namespace DODuzuvozav

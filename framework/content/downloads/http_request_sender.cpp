/*
 * Runs each POST in a routine of its own, and passes the outcome to whichever callback is set when
 * the answer comes. Instance gives nothing until the component has woken, and answers reach no
 * script before Initialize has set the callbacks.
 */
#include "framework/content/downloads/http_request_sender.h"

#include "engine/net/web_request.h"
#include "framework/script_host/lua_function_helper.h"

namespace DODuzuvozav {
namespace {

[[clang::no_destroy]] constinit Ref<HTTPRequestSender> s_instance;

// Gives the reason when one is refused.
std::optional<std::string> SetHeaders(WebRequest& request,
                                      const std::vector<std::string>& headers) {
  try {
    // A name without a value at the end is ignored: of "A", "1", "B" only A is set. Comparing i +
    // 1 also keeps an empty list from wrapping around below zero.
    for (std::size_t i = 0; i + 1 < headers.size(); i += 2) {
      request.SetHeader(headers[i], headers[i + 1]);
    }
  } catch (const Error& error) {
    return error.what();
  }
  return std::nullopt;
}

}  // namespace

const Ref<HTTPRequestSender>& HTTPRequestSender::Instance() { return s_instance; }

void HTTPRequestSender::OnWake() { s_instance = this; }

void HTTPRequestSender::Initialize(LuaFunctionRef onSuccess, LuaFunctionRef onError) {
  _onSuccess = std::move(onSuccess);
  _onError = std::move(onError);
}

void HTTPRequestSender::Restart() {
  Initialize({}, {});
  StopAllRoutines();
}

void HTTPRequestSender::Send(std::string url, std::vector<std::string> headers, std::string data,
                             int timeout, int requestIndex) {
  // The routine outlives this call, so it takes its arguments by value.
  StartRoutine(
      SendInRoutine(std::move(url), std::move(headers), std::move(data), timeout, requestIndex));
}

Routine HTTPRequestSender::SendInRoutine(std::string url, std::vector<std::string> headers,
                                         std::string data, int timeout, int requestIndex) {
  auto request = WebRequest::Post(std::move(url), std::move(data));
  request.SetTimeout(timeout);
  if (const auto refusal = SetHeaders(request, headers)) {
    // Like any answer, it comes after `Send` has returned.
    co_await NextFrame();
    // Leaves before the request is sent; the script sees a refused header as an ordinary error
    // with its index.
    co_return LuaFunctionHelper::Call(_onError, requestIndex, *refusal);
  }
  co_await request.Send();
  if (request.Succeeded()) {
    LuaFunctionHelper::Call(_onSuccess, requestIndex, ByteArray{request.TakeBytes()});
  } else {
    LuaFunctionHelper::Call(_onError, requestIndex, request.Error());
  }
}

}  // namespace DODuzuvozav

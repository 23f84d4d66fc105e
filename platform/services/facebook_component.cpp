/*
 * Carries script calls to the social SDK and brings its answers back through guarded Lua calls.
 * Check logs and judges a result; PassFlag, PassList and PassRecipients wrap a script callback in
 * the handler that a request takes, while Login has a handler of its own that also looks at the
 * session. Whether the SDK is ready and who is logged in is not stored here but asked of the SDK
 * each time. OnWake publishes the instance and starts the SDK, and Login starts it again if it is
 * not ready.
 */
#include "platform/services/facebook_component.h"

#include <re2/re2.h>

#include "engine/core/text.h"
#include "engine/services/secrets.h"
#include "engine/services/social.h"
#include "framework/script_host/lua_function_helper.h"

// The SDK's parsed objects reach the scripts as tables.
template <>
struct Engine::Marshal<Engine::DataNode> {
  // Leaves one value on the stack for each node, which the recursion below relies on. A node that
  // is neither sequence, null, text nor literal is treated as an object with keyed items.
  static void Push(LuaStack stack, const DataNode& node) {
    if (node.IsSequence()) return PushSequence(stack, node.items);
    if (node.IsNull()) return stack.PushNil();
    if (node.kind == DataNode::Kind::Text) return stack.PushString(node.text);
    if (node.kind == DataNode::Kind::Literal) {
      // A literal that parses as a number becomes one, such as 12.5; otherwise it is a boolean,
      // true just for the text "true".
      const auto number = ParseNumber<double>(node.text);
      return number ? stack.PushNumber(*number) : stack.PushBoolean(node.text == "true");
    }
    stack.PushTable(0, static_cast<int>(node.items.size()));
    for (const DataNode& item : node.items) {
      stack.PushString(item.key);
      Push(stack, item);
      // Key and value lie above the table at -2 and -1, so the table is at -3. Storing takes both
      // off and leaves the table on top for the next item.
      stack.SetEntry(-3);
    }
  }
};

namespace Game {
namespace {

constinit ClassLogger s_logger("FacebookComponent");
// Empty until OnWake sets it.
[[clang::no_destroy]] constinit Ref<FacebookComponent> s_instance;

SocialService& Sdk() { return SocialService::Instance(); }

void LogState(std::string_view moment) {
  s_logger->Info("{} IsInitialized = {};  IsLoggedIn = {}", moment, Sdk().IsInitialized(),
                 Sdk().CurrentAccess().has_value());
}

// A token may stand in a JSON member or in the query of a URL, also while nobody is logged in.
std::string WithoutTokens(std::string raw) {
  // Group 1 takes in the name, the separator and an opening quote, with the backslashes of escaped
  // JSON, and is put back unchanged. The value runs up to a quote, ampersand, comma, brace, blank
  // or backslash. So in access_token=abc&x=1 only abc gives way to the mask.
  [[clang::no_destroy]] static const RE2 s_namedToken(
      R"re((?i)(token\w*\\*"?\s*[:=]\s*\\*"?)[^"&,}\s\\]+)re");
  // The current token is also replaced by its exact text, which catches it where no name stands
  // before it.
  if (const auto access = Sdk().CurrentAccess(); access && !access->token.empty()) {
    raw = ReplaceAll(raw, access->token, SecretMask);
  }
  RE2::GlobalReplace(&raw, s_namedToken, fmt::format("\\1{}", SecretMask));
  return raw;
}

// Logs the result, and tells whether it is a success.
bool Check(std::string_view moment, const SocialResult& result) {
  s_logger->Info(
      [&] { return fmt::format("{} RawResult = {}", moment, WithoutTokens(result.raw)); });
  // The first cause wins: a result with an error that is also cancelled logs just the error.
  if (!result.error.empty()) {
    s_logger->Warn(WithoutTokens(result.error));
  } else if (result.cancelled) {
    s_logger->Warn("Cancelled");
  } else if (result.raw.empty()) {
    s_logger->Warn("Empty Response.");
  } else {
    return true;
  }
  return false;
}

// The handler holds the callback by value because it can run after the caller has returned. The
// moment is only a view, so it must point to text that lives as long, such as the literals passed
// below.
SocialService::OnResult PassFlag(std::string_view moment, LuaFunctionRef callback) {
  return
      [=](const SocialResult& result) { LuaFunctionHelper::Call(callback, Check(moment, result)); };
}

// The member pointer chooses which optional list of the result goes to the script. The flag is
// true when the result passes Check and the list is there, even if it has no items; after a
// failure the list is withheld even if the result has one.
template <class List>
SocialService::OnResult PassList(std::string_view moment, List SocialResult::*member,
                                 std::string_view whenMissing, LuaFunctionRef callback) {
  return [=](const SocialResult& result) {
    const bool passed = Check(moment, result);
    const List list = passed ? result.*member : std::nullopt;
    if (passed && !list) s_logger->Warn(whenMissing);
    LuaFunctionHelper::Call(callback, list.has_value(), list);
  };
}

SocialService::OnResult PassRecipients(std::string_view moment, LuaFunctionRef callback) {
  return PassList(moment, &SocialResult::recipients, "IAppRequestResult.To is null.",
                  std::move(callback));
}

// Turns an empty text into no URL; a nil one is none already and passes through as it is.
std::optional<std::string> UrlFrom(FacebookComponent::Text text) {
  return text == "" ? std::nullopt : text;
}

}  // namespace

const Ref<FacebookComponent>& FacebookComponent::Instance() { return s_instance; }

std::string FacebookComponent::ClientToken() { return Sdk().ClientToken(); }

std::string FacebookComponent::AppID() { return Sdk().AppId(); }

// Calls back at once in two cases: with (false, false) when the SDK is not ready, so the script
// has to ask again after the start, and with (true, false) when a user is logged in, whatever
// permissions are asked for.
void FacebookComponent::Login(const std::optional<std::vector<std::string>>& permissions,
                              LuaFunctionRef callback) {
  LogState("Login called.");
  if (!IsInitialized()) {
    LuaFunctionHelper::Call(callback, false, false);
    s_logger->Warn("FB is not initialized.");
    return Initialize();
  }
  if (IsLoggedIn()) return LuaFunctionHelper::Call(callback, true, false);

  Sdk().LogIn(permissions.value_or(std::vector<std::string>()),
              [callback](const SocialResult& result) {
                const bool passed = Check("Login completed.", result);
                const bool hasUser = Sdk().CurrentAccess().has_value();
                // A session that exists despite a failed result is ended, so that IsLoggedIn does
                // not contradict the false that the script gets. Success needs both a passed
                // result and a user.
                if (!passed && hasUser) Sdk().LogOut();
                LuaFunctionHelper::Call(callback, passed && hasUser, result.cancelled, result.raw);
              });
}

void FacebookComponent::Logout() {
  LogState("Logout called.");
  Sdk().LogOut();
}

bool FacebookComponent::IsLoggedIn() const { return Sdk().CurrentAccess().has_value(); }

bool FacebookComponent::IsInitialized() const { return Sdk().IsInitialized(); }

std::optional<std::string> FacebookComponent::GetAccessToken() const {
  const auto access = Sdk().CurrentAccess();
  return access ? std::optional(access->token) : std::nullopt;
}

std::optional<std::string> FacebookComponent::GetUserID() const {
  const auto access = Sdk().CurrentAccess();
  return access ? std::optional(access->userId) : std::nullopt;
}

void FacebookComponent::Invite(Text title, Text message, LuaFunctionRef callback) {
  // Names no recipients; the filter limits the choice to people who do not use the app yet.
  Sdk().SendAppRequest(
      {.message = message.value_or(""), .filters = {"app_non_users"}, .title = title.value_or("")},
      PassRecipients("Invite callback.", std::move(callback)));
}

void FacebookComponent::AppRequest(Text message, std::optional<std::vector<std::string>> to,
                                   Text data, Text title, LuaFunctionRef callback) {
  Sdk().SendAppRequest({.message = message.value_or(""),
                        .to = std::move(to),
                        .data = data.value_or(""),
                        .title = title.value_or("")},
                       PassRecipients("AppRequest callback.", std::move(callback)));
}

void FacebookComponent::ShareLink(Text uriString, Text contentTitle, Text contentDescription,
                                  Text photo, LuaFunctionRef callback) {
  Sdk().ShareLink({.url = UrlFrom(uriString),
                   .title = contentTitle.value_or(""),
                   .description = contentDescription.value_or(""),
                   .photoUrl = UrlFrom(photo)},
                  PassFlag("ShareLink callback.", std::move(callback)));
}

void FacebookComponent::FeedShare(Text toID, Text link, Text linkName, Text linkCaption,
                                  Text linkDescription, Text picture, LuaFunctionRef callback) {
  Sdk().ShareToFeed({.toId = toID.value_or(""),
                     .link = UrlFrom(link),
                     .linkName = linkName.value_or(""),
                     .linkCaption = linkCaption.value_or(""),
                     .linkDescription = linkDescription.value_or(""),
                     .picture = UrlFrom(picture)},
                    PassFlag("FeedShare callback.", std::move(callback)));
}

void FacebookComponent::SetAdvertiserTrackingEnabled(bool enabled) {
  Sdk().SetAdvertiserTrackingEnabled(enabled);
}

void FacebookComponent::FriendInGame(LuaFunctionRef callback) {
  s_logger->Info("GetFBFriendInGame");
  if (!IsLoggedIn()) return s_logger->Info("FBNotLogin");
  // In the Graph path, "me" stands for the logged-in user, hence the check above.
  Sdk().GetGraph("me/friends?fields=id,name,picture",
                 PassList("FriendInGame callback.", &SocialResult::entries,
                          "IFriedInGame.ResultList is null.", std::move(callback)));
}

void FacebookComponent::OnWake() {
  s_instance = this;
  Initialize();
}

// Can be called repeatedly: once the SDK is ready, a further call just activates the app.
void FacebookComponent::Initialize() {
  LogState("Initialize called.");
  if (IsInitialized()) return Sdk().ActivateApp();
  Sdk().Initialize(
      [] { LogState("Initialize completed. "); },
      [](bool isGameShown) { s_logger->Info("OnHide called. IsGameShown = {}", isGameShown); });
}

}  // namespace Game

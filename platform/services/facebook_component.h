// Login, app requests, sharing and the list of friends. Each callback is guarded, and gets a
// success flag first.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/script/lua_ref.h"
#include "framework/kernel/hosting/kq_component.h"
#include "platform/platform_module.h"

namespace Game {

class FacebookComponent final : public KQComponent {
 public:
  // Nil counts as empty.
  using Text = const std::optional<std::string>&;

  static const Ref<FacebookComponent>& Instance();
  static std::string ClientToken();
  static std::string AppID();

  // callback(ok, cancelled), and the raw result too when the SDK was asked.
  void Login(const std::optional<std::vector<std::string>>& permissions, LuaFunctionRef callback);
  void Logout();
  bool IsLoggedIn() const;
  bool IsInitialized() const;
  std::optional<std::string> GetAccessToken() const;
  std::optional<std::string> GetUserID() const;

  // callback(ok, ids)
  void Invite(Text title, Text message, LuaFunctionRef callback);
  void AppRequest(Text message, std::optional<std::vector<std::string>> to, Text data, Text title,
                  LuaFunctionRef callback);

  // callback(ok)
  void ShareLink(Text uriString, Text contentTitle, Text contentDescription, Text photo,
                 LuaFunctionRef callback);
  void FeedShare(Text toID, Text link, Text linkName, Text linkCaption, Text linkDescription,
                 Text picture, LuaFunctionRef callback);

  void SetAdvertiserTrackingEnabled(bool enabled);

  // callback(ok, friends). It is never called while nobody is logged in.
  void FriendInGame(LuaFunctionRef callback);

 private:
  void OnWake() override;

  void Initialize();
};

}  // namespace Game

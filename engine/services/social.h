// What a social network's SDK must offer. It is called, and answers, on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/data_node.h"

namespace Engine {

struct SocialAccess {
  std::string token;
  std::string userId;
};

struct SocialResult {
  // Empty for none.
  std::string error;
  bool cancelled = false;
  // The answer as it arrived. It may hold the access token.
  std::string raw;
  // Of an app request.
  std::optional<std::vector<std::string>> recipients;
  // Of a graph request: the parsed objects.
  std::optional<std::vector<DataNode>> entries;
};

// It excludes nobody, and sets no maximum of recipients.
struct SocialAppRequest {
  std::string message;
  std::optional<std::vector<std::string>> to;
  std::vector<std::string> filters;
  std::string data;
  std::string title;
};

struct SocialLink {
  std::optional<std::string> url;
  std::string title;
  std::string description;
  std::optional<std::string> photoUrl;
};

struct SocialFeedPost {
  std::string toId;
  std::optional<std::string> link;
  std::string linkName;
  std::string linkCaption;
  std::string linkDescription;
  std::optional<std::string> picture;
  std::string mediaSource;
};

class SocialService {
 public:
  using OnResult = std::function<void(const SocialResult&)>;

  static SocialService& Instance();

  virtual std::string AppId() const = 0;
  virtual std::string ClientToken() const = 0;

  // `onHide` hears when the SDK's own screens cover the game, and when they leave.
  virtual void Initialize(std::function<void()> onInitialized,
                          std::function<void(bool isGameShown)> onHide) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void ActivateApp() = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;

  virtual void LogIn(const std::vector<std::string>& readPermissions, OnResult onResult) = 0;
  virtual void LogOut() = 0;
  // None while nobody is logged in.
  virtual std::optional<SocialAccess> CurrentAccess() const = 0;

  virtual void SendAppRequest(const SocialAppRequest& request, OnResult onResult) = 0;
  virtual void ShareLink(const SocialLink& link, OnResult onResult) = 0;
  virtual void ShareToFeed(const SocialFeedPost& post, OnResult onResult) = 0;
  virtual void GetGraph(const std::string& query, OnResult onResult) = 0;

 protected:
  ~SocialService() = default;
};

}  // namespace Engine

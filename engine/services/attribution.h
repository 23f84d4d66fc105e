// What an attribution SDK must offer. It is called on the main thread, except `DeviceId`, which may
// also come from a worker that is attached to Java. It may answer on any thread.
#pragma once

#include "engine/services/attribution_records.h"

namespace Engine {

class AttributionService {
 public:
  enum class ParameterKind { Callback, Partner };

  static AttributionService& Instance();

  virtual void Start(AttributionConfig config) = 0;
  // Ends the start delay.
  virtual void SendFirstPackages() = 0;
  virtual std::string Version() const = 0;
  virtual bool IsEnabled() const = 0;
  virtual void SetEnabled(bool enabled) = 0;
  virtual void SetOfflineMode(bool enabled) = 0;

  // An id that the SDK lacks is empty.
  virtual std::string DeviceId() const = 0;
  virtual std::string Idfa() const = 0;
  virtual std::string AmazonAdId() const = 0;
  virtual void RequestGoogleAdId(std::function<void(const std::string&)> onId) = 0;
  virtual std::optional<Attribution> CurrentAttribution() const = 0;

  virtual void AppWillOpenUrl(const std::string& url) = 0;
  virtual void SetPushToken(const std::string& token) = 0;

  // 0 not determined, 1 restricted, 2 denied, 3 authorised.
  virtual int TrackingAuthorizationStatus() const = 0;
  virtual void RequestTrackingAuthorization(std::function<void(int status)> onStatus,
                                            const std::string& receiverName) = 0;
  virtual void ForgetDevice() = 0;
  virtual void DisableThirdPartySharing() = 0;

  virtual void Track(const TrackedEvent& event) = 0;
  virtual void Track(const TrackedAdRevenue& revenue) = 0;
  virtual void Track(const TrackedAppStoreSubscription& subscription) = 0;
  virtual void Track(const TrackedPlayStoreSubscription& subscription) = 0;
  virtual void Track(const TrackedSharing& sharing) = 0;
  virtual void TrackMeasurementConsent(bool consent) = 0;
  virtual void UpdateConversionValue(int value) = 0;

  virtual void AddSessionParameter(ParameterKind kind, const std::string& key,
                                   const std::string& value) = 0;
  virtual void RemoveSessionParameter(ParameterKind kind, const std::string& key) = 0;
  virtual void ResetSessionParameters(ParameterKind kind) = 0;

 protected:
  ~AttributionService() = default;
};

}  // namespace Engine

// The services that only the operating system offers. Android alone has an implementation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/kernel/framework.h"

namespace DODuzuvozav {

// Sets the contract between the portable `NativeUtility` functions and a platform's
// implementation. Its methods are const and pure, so an implementation must supply them all and
// can be a constant object.
struct INativeUtility {
  virtual bool IsAppInstalled(const std::string& appName) const = 0;
  virtual bool IsNotificationsEnabled() const = 0;
  virtual void OpenAppSettings() const = 0;
  virtual void ToStore(const std::string& appID) const = 0;
  virtual void CopyTextToClipboard(const std::string& text) const = 0;
  virtual std::string GetTextFromClipboard() const = 0;
  // In milliseconds.
  virtual double GetSystemUptime() const = 0;
  virtual void Vibrate(const std::vector<std::int64_t>& timings,
                       const std::vector<std::int64_t>& amplitudes, std::int64_t repeat,
                       int mode) const = 0;
  virtual void TerminateApp() const = 0;
  virtual std::string GetSystemVersion() const = 0;
  virtual std::string GetDeepLinkURL() const = 0;

 protected:
  // Protected and not virtual: nobody can delete an implementation through this interface, so
  // holders of a pointer only borrow it.
  ~INativeUtility() = default;
};

}  // namespace DODuzuvozav

/*
 * Registers the ad, social, analytics and crash-report components with the reflection module, each
 * member under a string name. The component classes follow one pattern: Instance is a static
 * property, and the operations are methods on the object that it gives. The strings are separate
 * from the C++ names, so renaming a member in C++ leaves the registered name as it was until its
 * string is changed too.
 */
#include "engine/reflect/module.h"
#include "platform/services/ad_mob_component.h"
#include "platform/services/crash_sight_component.h"
#include "platform/services/facebook_component.h"
#include "platform/services/firebase_component.h"

namespace Game {
namespace {

// Lets a caller pass a parameter's name and value as two plain arguments instead of an
// AnalyticsParameter. The type of Value decides which kind the parameter holds, so 3 as
// std::int64_t stays an integer and 3.5 as double a fraction.
template <class Value>
void LogEventWith(FirebaseComponent& self, const std::string& name, std::string parameterName,
                  Value parameterValue) {
  // The braces build the parameter in place and so select the overload with two arguments.
  self.LogEvent(name, {std::move(parameterName), std::move(parameterValue)});
}

}  // namespace

// The component classes name KQComponent as their base, so it must be described before this runs;
// LoadModules loads the kernel ahead of the platform for such cases.
void DeclareServiceAdapters(Module& module) {
  // These belong to no object, so they are static properties of a namespace rather than members of
  // a class.
  module.Namespace("AdMobEvents")
      .StaticProperty<&AdMobEvents::SkdInitEnd>("SkdInitEnd")
      .StaticProperty<&AdMobEvents::AdLoadSucceed>("AdLoadSucceed")
      .StaticProperty<&AdMobEvents::AdLoadFailed>("AdLoadFailed")
      .StaticProperty<&AdMobEvents::AdRewarded>("AdRewarded")
      .StaticProperty<&AdMobEvents::AdPaid>("AdPaid")
      .StaticProperty<&AdMobEvents::AdShowed>("AdShowed")
      .StaticProperty<&AdMobEvents::AdClosed>("AdClosed")
      .StaticProperty<&AdMobEvents::AdShowFailed>("AdShowFailed");

  module.Class<AdMobComponent, KQComponent>("AdMobComponent")
      .StaticProperty<&AdMobComponent::Instance>("Instance")
      .Method<&AdMobComponent::Initialize>("Initialize")
      .Method<&AdMobComponent::LoadRewardedAd>("LoadRewardedAd")
      .Method<&AdMobComponent::IsRewardedAdReady>("IsRewardedAdReady")
      .Method<&AdMobComponent::GetRewardedAdSrc>("GetRewardedAdSrc")
      .Method<&AdMobComponent::ShowRewardedAd>("ShowRewardedAd")
      .Method<&AdMobComponent::ShowAdInspector>("ShowAdInspector");

  // ClientToken and AppID are static in C++ and are read as properties, without a component.
  // IsLoggedIn and IsInitialized are methods and have to be called on the instance.
  module.Class<FacebookComponent, KQComponent>("FacebookComponent")
      .StaticProperty<&FacebookComponent::Instance>("Instance")
      .StaticProperty<&FacebookComponent::ClientToken>("ClientToken")
      .StaticProperty<&FacebookComponent::AppID>("AppID")
      .Method<&FacebookComponent::Login>("Login")
      .Method<&FacebookComponent::Logout>("Logout")
      .Method<&FacebookComponent::IsLoggedIn>("IsLoggedIn")
      .Method<&FacebookComponent::IsInitialized>("IsInitialized")
      .Method<&FacebookComponent::GetAccessToken>("GetAccessToken")
      .Method<&FacebookComponent::GetUserID>("GetUserID")
      .Method<&FacebookComponent::Invite>("Invite")
      .Method<&FacebookComponent::AppRequest>("AppRequest")
      .Method<&FacebookComponent::ShareLink>("ShareLink")
      .Method<&FacebookComponent::FeedShare>("FeedShare")
      .Method<&FacebookComponent::SetAdvertiserTrackingEnabled>("SetAdvertiserTrackingEnabled")
      .Method<&FacebookComponent::FriendInGame>("FriendInGame");

  // LogEvent is registered four times: with the name alone, and with a parameter whose value is an
  // integer, a double or a string. The first goes through a lambda because the address of the
  // overloaded member would be ambiguous.
  module.Class<FirebaseComponent, KQComponent>("FirebaseComponent")
      .StaticProperty<&FirebaseComponent::Instance>("Instance")
      .Method<&FirebaseComponent::Initialize>("Initialize")
      .Method<&FirebaseComponent::GetMessageToken>("GetMessageToken")
      .Method<&FirebaseComponent::SetUserID>("SetUserID")
      .Method<&FirebaseComponent::SetUserProperty>("SetUserProperty")
      .Method("LogEvent",
              [](FirebaseComponent& self, const std::string& name) { self.LogEvent(name); })
      .Method<&LogEventWith<std::int64_t>>("LogEvent")
      .Method<&LogEventWith<double>>("LogEvent")
      .Method<&LogEventWith<std::string>>("LogEvent")
      .Method<&FirebaseComponent::LogLTVEvent>("LogLTVEvent");

  // The strings are registered as data fields, and the interface is named apart from the class
  // since it is not its described base.
  module.Class<CrashSightSetting>("CrashSightSetting")
      .Implements<IKQSetting>()
      .Field<&CrashSightSetting::CrashSightAppIDForiOS>("CrashSightAppIDForiOS")
      .Field<&CrashSightSetting::CrashSightAppIDForAndroid>("CrashSightAppIDForAndroid")
      .Field<&CrashSightSetting::CrashSightUploadURLForiOS>("CrashSightUploadURLForiOS")
      .Field<&CrashSightSetting::CrashSightUploadURLForAndroid>("CrashSightUploadURLForAndroid");

  // The app id and the upload URL are private to the component and are not registered.
  module.Class<CrashSightComponent, KQComponent>("CrashSightComponent")
      .StaticProperty<&CrashSightComponent::Instance>("Instance")
      .Method<&CrashSightComponent::SetUserID>("SetUserID");
}

}  // namespace Game

#include "engine/reflect/module.h"
#include "framework/kernel/startup/declarations.h"
#include "plugins/dzr/dzr_module.h"
#include "plugins/dzr/kq_dzr_plugin.h"

namespace DODuzuvozav::Plugin::DZR {
namespace {

std::string_view IdOf(const KQDZRPlugin&) { return KQDZRPlugin::ID; }

void DeclareSetting(Module& module) {
  module.Record<KQAdjustConfig>("KQAdjustConfig")
      .Field<&KQAdjustConfig::IsEventBuffering>("IsEventBuffering")
      .Field<&KQAdjustConfig::AppToken>("AppToken")
      .Field<&KQAdjustConfig::AppSecret>("AppSecret")
      .Field<&KQAdjustConfig::LogLevel>("LogLevel")
      .Field<&KQAdjustConfig::Environment>("Environment")
      .Field<&KQAdjustConfig::LaunchDeferredDeeplin>("LaunchDeferredDeeplin")
      .Field<&KQAdjustConfig::DelayStart>("DelayStart")
      .Field<&KQAdjustConfig::DeactivateSKAdNetworkHandling>("DeactivateSKAdNetworkHandling")
      .Field<&KQAdjustConfig::EventName2TokenMap>("EventName2TokenMap");

  module.Class<KQDZRSetting>("KQDZRSetting")
      .Implements<IKQSetting>()
      .Field<&KQDZRSetting::AdjustConfig>("AdjustConfig")
      .LeftOutOfJson()
      .Field<&KQDZRSetting::ServerCGI>("ServerCGI")
      .Field<&KQDZRSetting::APIToken>("APIToken")
      .Field<&KQDZRSetting::AppId>("AppId")
      .Field<&KQDZRSetting::AppSecret>("AppSecret")
      .Field<&KQDZRSetting::Platform>("Platform")
      .Field<&KQDZRSetting::Channel>("Channel")
      .Field<&KQDZRSetting::ProtocolType>("ProtocolType")
      .Field<&KQDZRSetting::VrkApiUrl>("VrkApiUrl")
      .Field<&KQDZRSetting::ReportURL>("ReportURL");
}

}  // namespace

void DeclareDZR(Module& module) {
  DeclareSetting(module);

  module.Class<KQAdjust>("KQAdjust")
      .Inject<&KQAdjust::logger>()
      .Inject<&KQAdjust::setting>()
      .Method<&KQAdjust::GetAttribution>("GetAttribution")
      .Method<&KQAdjust::GetAdjustId>("GetAdjustId")
      .Method<&KQAdjust::GetOrWaitAdjustId>("GetOrWaitAdjustId")
      .Method<&KQAdjust::GetIDFA>("GetIDFA")
      .Method<&KQAdjust::GetGoogleAdId>("GetGoogleAdId")
      .Method<&KQAdjust::GetAmazonAdId>("GetAmazonAdId")
      .Method<&KQAdjust::GetSdkVersion>("GetSdkVersion")
      .Method<&KQAdjust::GetDeeplinkURL>("GetDeeplinkURL")
      .Method<&KQAdjust::AppWillOpenUrl>("AppWillOpenUrl")
      .Method<&KQAdjust::SetPushToken>("SetPushToken")
      .Method<&KQAdjust::GetAppTrackingAuthorizationStatus>("GetAppTrackingAuthorizationStatus")
      .Method<&KQAdjust::RequestTrackingAuthorization>("RequestTrackingAuthorization")
      .Method<&KQAdjust::GdprForgetMe>("GdprForgetMe")
      .Method<&KQAdjust::DisableThirdPartySharing>("DisableThirdPartySharing")
      .Method<&KQAdjust::SetOfflineMode>("SetOfflineMode")
      .Method<&KQAdjust::isEnabled>("isEnabled")
      .Method<&KQAdjust::SetEnabled>("SetEnabled")
      .Method<&KQAdjust::ToEventToken>("ToEventToken")
      .Method<&KQAdjust::GetDefaultEventPartnerParameter>("GetDefaultEventPartnerParameter")
      .Method<&KQAdjust::SetDefaultEventPartnerParameter>("SetDefaultEventPartnerParameter")
      .Method<&KQAdjust::RemoveDefaultEventPartnerParameter>("RemoveDefaultEventPartnerParameter")
      .Method<&KQAdjust::ClearAllDefaultEventPartnerParameter>(
          "ClearAllDefaultEventPartnerParameter")
      .Method<&KQAdjust::GetDefaultEventCallbackParameter>("GetDefaultEventCallbackParameter")
      .Method<&KQAdjust::SetDefaultEventCallbackParameter>("SetDefaultEventCallbackParameter")
      .Method<&KQAdjust::RemoveDefaultEventCallbackParameter>("RemoveDefaultEventCallbackParameter")
      .Method<&KQAdjust::ClearAllDefaultEventCallbackParameter>(
          "ClearAllDefaultEventCallbackParameter")
      .Method<&KQAdjust::TrackEvent>("TrackEvent")
      .Method<&KQAdjust::TrackAdRevenue>("TrackAdRevenue")
      .Method<&KQAdjust::TrackAppStoreSubscription>("TrackAppStoreSubscription")
      .Method<&KQAdjust::TrackPlayStoreSubscription>("TrackPlayStoreSubscription")
      .Method<&KQAdjust::TrackThirdPartySharing>("TrackThirdPartySharing")
      .Method<&KQAdjust::TrackMeasurementConsent>("TrackMeasurementConsent")
      .Method<&KQAdjust::UpdateConversionValue>("UpdateConversionValue")
      .Method<&KQAdjust::AddSessionCallbackParameter>("AddSessionCallbackParameter")
      .Method<&KQAdjust::RemoveSessionCallbackParameter>("RemoveSessionCallbackParameter")
      .Method<&KQAdjust::ResetSessionCallbackParameters>("ResetSessionCallbackParameters")
      .Method<&KQAdjust::AddSessionPartnerParameter>("AddSessionPartnerParameter")
      .Method<&KQAdjust::RemoveSessionPartnerParameter>("RemoveSessionPartnerParameter")
      .Method<&KQAdjust::ResetSessionPartnerParameters>("ResetSessionPartnerParameters")
      .Method<&KQAdjust::SendFirstPackages>("SendFirstPackages");

  module.Class<KQDZRPlugin, KQPluginBase>("KQDZRPlugin")
      .Inject<&KQDZRPlugin::setting>()
      .Inject<&KQDZRPlugin::adjust>()
      .Constructor<>()
      .StaticProperty<&KQDZRPlugin::ID>("ID")
      .Property<&IdOf>("ID")
      .Property<&KQDZRPlugin::Adjust>("Adjust")
      .Method<&KQDZRPlugin::GetUUID>("GetUUID")
      .Method<&KQDZRPlugin::GetDeviceToken>("GetDeviceToken")
      .Method<&KQDZRPlugin::UpdateDeviceToken>("UpdateDeviceToken");

  module.Class<KQDZRRuntimeInstaller, Installer>("KQDZRRuntimeInstaller")
      .Inject<&KQDZRRuntimeInstaller::frameworkSetting>()
      .With(KQComponentInstallerAttribute{.Order = 1000});
}

}  // namespace DODuzuvozav::Plugin::DZR

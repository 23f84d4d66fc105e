#include "engine/engine_module.h"
#include "engine/reflect/module.h"
#include "engine/services/stand_ins/answers.h"

namespace Engine {

void DeclareStandIns(Module& module) {
  using namespace StandIn;

  module.Enum<Outcome>("Outcome")
      .Hidden()
      .Value("Success", Outcome::Success)
      .Value("Failure", Outcome::Failure)
      .Value("Cancellation", Outcome::Cancellation)
      .Value("Empty", Outcome::Empty);

  module.Enum<PermissionAnswer>("PermissionAnswer")
      .Hidden()
      .Value("Granted", PermissionAnswer::Granted)
      .Value("Denied", PermissionAnswer::Denied)
      .Value("DeniedForGood", PermissionAnswer::DeniedForGood);

  module.Record<Attribution>("Attribution")
      .Field<&Attribution::deviceId>("deviceId")
      .Field<&Attribution::network>("network")
      .Field<&Attribution::adGroup>("adGroup")
      .Field<&Attribution::campaign>("campaign")
      .Field<&Attribution::creative>("creative")
      .Field<&Attribution::clickLabel>("clickLabel")
      .Field<&Attribution::trackerName>("trackerName")
      .Field<&Attribution::trackerToken>("trackerToken")
      .Field<&Attribution::costType>("costType")
      .Field<&Attribution::costAmount>("costAmount")
      .Field<&Attribution::costCurrency>("costCurrency");

  module.Record<NotificationContent>("NotificationContent")
      .Field<&NotificationContent::title>("title")
      .Field<&NotificationContent::text>("text")
      .Field<&NotificationContent::data>("data");

  module.Record<NativeAnswers>("NativeAnswers")
      .Field<&NativeAnswers::installedApps>("installedApps")
      .Field<&NativeAnswers::notificationsEnabled>("notificationsEnabled")
      .Field<&NativeAnswers::deepLinkURL>("deepLinkURL");

  module.Record<AdsAnswers>("AdsAnswers")
      .Field<&AdsAnswers::delay>("delay")
      .Field<&AdsAnswers::networks>("networks")
      .Field<&AdsAnswers::load>("load")
      .Field<&AdsAnswers::show>("show")
      .Field<&AdsAnswers::inspector>("inspector")
      .Field<&AdsAnswers::errorCode>("errorCode")
      .Field<&AdsAnswers::errorMessage>("errorMessage")
      .Field<&AdsAnswers::source>("source")
      .Field<&AdsAnswers::clicked>("clicked")
      .Field<&AdsAnswers::rewardType>("rewardType")
      .Field<&AdsAnswers::rewardAmount>("rewardAmount")
      .Field<&AdsAnswers::paidValue>("paidValue")
      .Field<&AdsAnswers::currency>("currency");

  module.Record<SocialAnswers>("SocialAnswers")
      .Field<&SocialAnswers::delay>("delay")
      .Field<&SocialAnswers::appId>("appId")
      .Field<&SocialAnswers::clientToken>("clientToken")
      .Field<&SocialAnswers::loggedIn>("loggedIn")
      .Field<&SocialAnswers::login>("login")
      .Field<&SocialAnswers::failedLoginLeavesUser>("failedLoginLeavesUser")
      .Field<&SocialAnswers::requests>("requests")
      .Field<&SocialAnswers::error>("error")
      .Field<&SocialAnswers::userId>("userId")
      .Field<&SocialAnswers::accessToken>("accessToken")
      .Field<&SocialAnswers::invited>("invited")
      .Field<&SocialAnswers::friends>("friends");

  module.Record<AnalyticsAnswers>("AnalyticsAnswers")
      .Field<&AnalyticsAnswers::delay>("delay")
      .Field<&AnalyticsAnswers::status>("status");

  module.Record<AttributionAnswers>("AttributionAnswers")
      .Field<&AttributionAnswers::delay>("delay")
      .Field<&AttributionAnswers::session>("session")
      .Field<&AttributionAnswers::events>("events")
      .Field<&AttributionAnswers::deviceId>("deviceId")
      .Field<&AttributionAnswers::attribution>("attribution")
      .Field<&AttributionAnswers::deepLink>("deepLink")
      .Field<&AttributionAnswers::googleAdId>("googleAdId")
      .Field<&AttributionAnswers::idfa>("idfa")
      .Field<&AttributionAnswers::amazonAdId>("amazonAdId")
      .Field<&AttributionAnswers::trackingStatus>("trackingStatus");

  module.Record<NotificationAnswers>("NotificationAnswers")
      .Field<&NotificationAnswers::delay>("delay")
      .Field<&NotificationAnswers::permitted>("permitted")
      .Field<&NotificationAnswers::permission>("permission")
      .Field<&NotificationAnswers::openedBy>("openedBy")
      .Field<&NotificationAnswers::received>("received");

  module.Record<ServiceAnswers>("ServiceAnswers")
      .Field<&ServiceAnswers::printCalls>("printCalls")
      .Field<&ServiceAnswers::native>("native")
      .Field<&ServiceAnswers::ads>("ads")
      .Field<&ServiceAnswers::social>("social")
      .Field<&ServiceAnswers::analytics>("analytics")
      .Field<&ServiceAnswers::attribution>("attribution")
      .Field<&ServiceAnswers::notifications>("notifications");
}

}  // namespace Engine

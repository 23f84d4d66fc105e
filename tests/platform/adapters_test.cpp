#include "engine/async/threads.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "framework/kernel/device/device_info.h"
#include "platform/services/firebase_component.h"
#include "platform/system/android_back_dispatcher.h"
#include "platform/system/native_receiver.h"
#include "tests/platform/platform_fixture.h"

namespace Testing {
namespace {

// The list of calls is exact: without settings neither the ads nor the crash reporter may reach
// its SDK at launch, and a user id set by a script must be dropped without a warning.
TEST_F(PlatformTest, AGameWithoutSettingsForTheAdaptersLaunchesQuietly) {
  Start();
  Settle();
  Lua("CrashSightComponent.Instance:SetUserID('7')");
  EXPECT_EQ(TakeWarnings(), "");
  EXPECT_THAT(StandIn::TakeCalls(),
              ElementsAre("notifications.RegisterChannel(DefaultChannelID, DefaultChannel, Generic "
                          "notifications, importance=4)",
                          "notifications.CancelAll()", "social.Initialize()",
                          "analytics.CheckDependencies()"));
}

TEST_F(PlatformTest, AMistakeUnderServicesIsFoundWhenTheProfileIsLoaded) {
  folder.Write("device.yaml", "services:\n  ads: {lod: Failure}\n");
  EXPECT_THAT(ErrorFrom([&] { DeviceProfile::Load(folder.Path("device.yaml")); }),
              AllOf(HasSubstr("device.yaml: line 2"), HasSubstr("lod")));
}

// Covers four states of the handler in turn: not defined, called and failing, called again after
// its failure, and still in place after a restart. The script defines it once, so the last hold
// also shows that the restart keeps Lua globals and does not double the call.
TEST_F(PlatformTest, AHeldBackKeyMakesOneScriptCall) {
  const auto hold = [this] {
    for (int frame = 0; frame < 6; ++frame) {
      // The key is down in frames 0 to 4 and released in frame 5. The release matters, since
      // without it the next hold would not begin with a fresh press.
      Input::PostKey(Key::Escape, frame < 5);
      Step();
    }
  };
  Start();
  hold();
  // The handler notes first and raises afterwards, so the note proves the call and the error
  // proves that a failing handler stays registered for the next press.
  Lua("function OnAndroidBackTouched(...) note('back', ...) error('in the handler') end");
  hold();
  EXPECT_EQ(Heard(), "back");
  hold();
  EXPECT_EQ(Heard(), "back");
  RestartGame();
  hold();
  EXPECT_EQ(Heard(), "back");
  EXPECT_THAT(TakeErrors(), HasSubstr("in the handler"));
}

// A request for permission must still be answered, with false and a reason, so that a waiting
// script is not left hanging. The pause and the restart at the end run those paths while no
// notification centre exists.
TEST_F(PlatformTest, APlatformOtherThanAndroidHasNoBackKeyAndNoNotificationCentre) {
  Answer("", {.platform = RuntimePlatform::iOS});
  Start();
  EXPECT_EQ(Heard("LocalNotificationComponent.Instance:RequestAuthorizationDialog(note)"),
            "false No notification center on curr platform");
  EXPECT_THAT(Scene::FindAll<AndroidBackDispatcher>(), IsEmpty());
  Application::SetPaused(true);
  RestartGame();
}

TEST_F(PlatformTest, ANativeMessageReachesTheReceiverInALaterFrame) {
  Start();
  // With the receiver gone, the first Initialize has to create a new one and the second has to
  // find it. Two receivers under one name would make the target of a message ambiguous.
  Scene::Find("NativeReceiver")->Destroy();
  Game::NativeReceiver::Initialize();
  Game::NativeReceiver::Initialize();
  EXPECT_EQ(Scene::FindAll<Game::NativeReceiver>().size(), 1);

  // The message is posted from a worker thread, and the Join makes sure it has been sent before
  // the output is examined. Without the Join the check for no output could pass simply because the
  // worker had not run yet.
  ThreadPool::Post([] { SendNativeMessage("NativeReceiver", "OnSignInAppleResult", "{1}"); });
  ThreadPool::Join();
  SendNativeMessage("NativeReceiver", "OnOther", "");
  // No frame has run since the message was sent, so nothing may have been handled. The same text
  // is expected further down, once Heard has let the game go on.
  EXPECT_THAT(TakeOutput(), Not(HasSubstr("SignInCallback")));
  EXPECT_EQ(Heard("AppleSignInUtil.SignIn(note)"), "");
  const std::string output = TakeOutput();
  // The payload {1} must appear in the log as *** and nowhere in the clear.
  EXPECT_THAT(output, HasSubstr("[AppleSignInUtil] SignInCallback:***\n"));
  EXPECT_THAT(output, Not(HasSubstr("{1}")));
  EXPECT_THAT(TakeWarnings(), HasSubstr("NativeReceiver.OnOther has no receiver"));
}

// Leaves ads and service as Lua globals, so that later chunks of the same test can use them. The
// equal(self, service) proves that events arrive as method calls on the very table that was handed
// to Initialize.
constexpr std::string_view StartAds = R"lua(
  ads, service = AdMobComponent.Instance, {}
  function service:onAdMobEvent(...) equal(self, service) note(...) end
  ads:Initialize(service, "unit")
)lua";

// Follows one ad unit through a whole cycle: initialize, load, restart, show, replace. The exact
// list of SDK calls near the end is what ties the steps together.
TEST_F(PlatformTest, AnAdIsLoadedShownAndReplaced) {
  Answer(
      "ads: {networks: {A: true, B: false, C: true}, source: A, paidValue: 12345, clicked: true}");
  Start();
  EXPECT_EQ(Heard(StartAds), "onSdkInitEnd true -1");
  // A second Initialize changes the unit to 'next' but makes no second SDK call, as the list of
  // calls below shows. The inner equal requires that its event is not raised within the call
  // itself but afterwards.
  EXPECT_EQ(Heard("ads:Initialize(service, 'next') equal(heard(), '')"), "onSdkInitEnd 2 -1");
  // Showing before anything was loaded raises no event and leaves the source unset.
  EXPECT_EQ(Heard("ads:ShowRewardedAd() equal(ads:GetRewardedAdSrc(), '')"), "");
  EXPECT_EQ(Heard("ads:LoadRewardedAd()"), "onAdLoadSucceed -1 -1");
  RestartGame();
  // The ad loaded before the restart is still ready after it. Two shows in a row yield one series
  // of events and one Show() call, because an ad can be used once. The paidValue of 12345 is
  // reported as 1.2345, so it is divided by 10000 on the way.
  EXPECT_EQ(Heard("assert(ads:IsRewardedAdReady()) ads:ShowRewardedAd() ads:ShowRewardedAd()"),
            "onAdShowed -1 -1; onAdPaid 1.2345 USD; onAdRewarded coins 10; onAdClosed -1 -1");
  Heard("equal(ads:GetRewardedAdSrc(), 'A') ads:LoadRewardedAd() ads:ShowAdInspector()");
  // Loading over a loaded ad destroys the old one at once, so no ad is ready until the new one has
  // arrived. Lua is used here and not Heard, as the check sits in the same chunk as the load.
  Lua("ads:LoadRewardedAd() assert(not ads:IsRewardedAdReady())");
  // Three loads and two Destroy() calls: the first load has nothing to replace, and each later one
  // destroys its predecessor before it asks for the next ad.
  EXPECT_THAT(CallsOf("ads"),
              ElementsAre("Initialize()", "LoadRewarded(next, game)", "Show()", "Destroy()",
                          "LoadRewarded(next, game)", "OpenInspector()", "Destroy()",
                          "LoadRewarded(next, game)"));
  EXPECT_THAT(TakeOutput(),
              AllOf(HasSubstr("Network B's status: NotReady"), HasSubstr("RewardedAd clicked")));
}

// Both loads are started before either is answered, so neither finds an ad to destroy and two ads
// arrive. The adapter has to remember both: the third load then destroys two, not just the latest,
// before it makes its own request.
TEST_F(PlatformTest, TheAdsOfOverlappingLoadsLastUntilTheNextLoad) {
  Start();
  Heard(StartAds);
  Heard("ads:LoadRewardedAd() ads:LoadRewardedAd()");
  EXPECT_THAT(CallsOf("ads"), Not(Contains("Destroy()")));
  Heard("ads:LoadRewardedAd()");
  EXPECT_THAT(CallsOf("ads"), ElementsAre("Destroy()", "Destroy()", "LoadRewarded(unit, game)"));
}

// Failures reach the script as events with a code and a message, not as Lua errors. With its one
// network not ready, even the initialization ends with false, yet the loads that follow are still
// attempted.
TEST_F(PlatformTest, AnAdsFailuresAreEvents) {
  Answer("ads: {networks: {A: false}}");
  Start();
  EXPECT_EQ(Heard(StartAds), "onSdkInitEnd false -1");
  const std::pair<std::string, std::string> cases[] = {
      {"load: Failure", "onAdLoadFailed 3 No fill; "},
      {"load: Empty", "onAdLoadFailed nil nil; "},
      {"show: Failure", "onAdLoadSucceed -1 -1; onAdShowFailed 3 No fill"},
      {"show: Cancellation",
       "onAdLoadSucceed -1 -1; onAdShowed -1 -1; onAdPaid 0.01 USD; onAdClosed -1 -1"},
  };
  for (const auto& [answers, events] : cases) {
    Answer("ads: {inspector: Failure, " + answers + "}");
    const std::string loading = Heard("ads:LoadRewardedAd()");
    // The separator is added even when the show is silent. After a failed load there is no ad, the
    // second half is empty, and the expected text therefore ends in "; ".
    EXPECT_EQ(loading + "; " + Heard("ads:ShowRewardedAd()"), events);
  }
  Heard("ads:ShowAdInspector()");
  EXPECT_THAT(TakeErrors(), HasSubstr("Open AdInspector error: No fill"));
}

// The component is destroyed in the chunk that starts the load, so the answer comes when nobody is
// left to hear it. No event may be raised then.
TEST_F(PlatformTest, ALateAnswerFindsItsComponentDestroyed) {
  Answer("ads: {" + Never + "}");
  Start();
  Lua(StartAds);
  EXPECT_EQ(Heard("ads:LoadRewardedAd() ads:Destroy()"), "");
}

// The callback receives three values: success, cancelled and the raw result. The first login comes
// before the SDK has finished initializing, and is refused at once with a warning instead of being
// kept for later.
TEST_F(PlatformTest, ALoginSucceedsIsCancelledOrFails) {
  Answer("social: {" + Never + "}");
  Start();
  EXPECT_EQ(Heard("social = FacebookComponent.Instance social:Login({}, note)"), "false false");
  EXPECT_THAT(TakeWarnings(), HasSubstr("FB is not initialized."));

  const struct {
    std::string answers, heard, warning;
  } cases[] = {
      {"login: Cancellation", R"(false true {"cancelled":true})", "Cancelled"},
      {"login: Empty", "false false ", "Empty Response."},
      {"login: Failure, error: Denied, failedLoginLeavesUser: true",
       R"(false false {"error":"Denied"})", "Denied"},
      {"login: Failure, error: 'at me?access_token=s3cret&x'",
       R"(false false {"error":"at me?access_token=s3cret&x"})", "at me?access_token=***&x"},
  };
  for (const auto& [answers, heard, warning] : cases) {
    Answer("social: {" + answers + "}");
    EXPECT_EQ(Heard("social:Login({'email'}, note)"), heard);
    EXPECT_THAT(TakeWarnings(), HasSubstr(warning));
    Lua("assert(not social:IsLoggedIn()) equal(social:GetAccessToken(), nil)");
  }

  Answer("printCalls: true, social: {accessToken: s3cret}");
  EXPECT_EQ(Heard("social:Login({'email'}, note)"),
            R"(true false {"access_token":"s3cret","user_id":"1000"})");
  EXPECT_THAT(TakeOutput(),
              AllOf(HasSubstr(R"(Login completed. RawResult = {"access_token":"***")"),
                    HasSubstr("social.LogIn([email])"), Not(HasSubstr("s3cret"))));
  StandIn::TakeCalls();
  // A login while logged in succeeds from the state at hand: it passes no raw result, and the SDK
  // sees no LogIn call. The TakeCalls before it drops the earlier LogIn, which would otherwise
  // spoil that check.
  EXPECT_EQ(Heard("social:Login({}, note) note(social:GetAccessToken(), social:GetUserID())"),
            "true false; s3cret 1000");
  EXPECT_THAT(CallsOf("social"), Not(Contains(StartsWith("LogIn"))));
  // After the logout, asking for friends does not call the callback at all, not even with false.
  EXPECT_EQ(Heard("social:Logout() social:FriendInGame(note)"), "");
}

// The same five requests run under three sets of answers: success, missing lists and cancellation.
// Each request notes once, so the five parts of the heard text stand in the order of the requests.
TEST_F(PlatformTest, SocialRequestsCarryTheirArgumentsAndBringLists) {
  Answer("social: {loggedIn: true, invited: [8, 9], friends: [{name: Al, picture: {url: a.png}}]}");
  Start();
  Settle();
  StandIn::TakeCalls();
  constexpr std::string_view Requests = R"lua(
    local social = FacebookComponent.Instance
    social:Invite("Title", "Join", note)
    social:AppRequest("Gift", {"5"}, "gold", "Title", note)
    social:ShareLink("https://a.test", "Title", "Text", "", note)
    social:FeedShare("5", "", "Name", "Caption", "Text", "https://b.test", note)
    social:FriendInGame(function(ok, list) note(ok, list and list[1].picture.url) end)
  )lua";
  EXPECT_EQ(Heard(Requests), "true {8,9}; true {5}; true; true; true a.png");
  EXPECT_THAT(
      CallsOf("social"),
      ElementsAre(
          "SendAppRequest(message=Join, to=none, filters=[app_non_users], data=, title=Title)",
          "SendAppRequest(message=Gift, to=[5], filters=[], data=gold, title=Title)",
          "ShareLink(url=https://a.test, title=Title, description=Text, photo=none)",
          "ShareToFeed(to=5, link=none, name=Name, caption=Caption, description=Text, "
          "picture=https://b.test, media=)",
          "GetGraph(me/friends?fields=id,name,picture)"));

  // The ~ is YAML's null. A request that promises a list fails with a warning when the list is
  // missing, while AppRequest, which still gets its recipient 5 back, succeeds.
  Answer("social: {invited: ~, friends: ~}");
  EXPECT_EQ(Heard(Requests), "false nil; true {5}; true; true; false nil");
  EXPECT_THAT(TakeWarnings(), AllOf(HasSubstr("IAppRequestResult.To is null."),
                                    HasSubstr("IFriedInGame.ResultList is null.")));
  Answer("social: {requests: Cancellation}");
  EXPECT_EQ(Heard(Requests), "false nil; false nil; false; false; false nil");
}

// Events sent before the dependency check is answered are logged but not passed on. They are not
// kept either: after the second run of the same script the SDK has received one set of events, not
// two.
TEST_F(PlatformTest, AnalyticsAreSentOnlyOnceTheSdkIsAvailable) {
  constexpr std::string_view Events = R"lua(
    local analytics = FirebaseComponent.Instance
    analytics:SetUserID("7")
    analytics:SetUserProperty("tier", "gold")
    analytics:LogEvent("open")
    for _, value in ipairs({5, 0.5, "5"}) do analytics:LogEvent("win", "score", value) end
    analytics:LogLTVEvent(4.99)
  )lua";
  Answer("analytics: {" + Never + "}");
  Start();
  Heard(Events);
  EXPECT_THAT(CallsOf("analytics"), ElementsAre("CheckDependencies()"));
  EXPECT_THAT(TakeOutput(),
              HasSubstr("LogEvent. name: win parameterName: score parameterValue: 0.5"));
  Lua(Events);
  EXPECT_THAT(CallsOf("analytics"),
              ElementsAre("SetUserId(7)", "SetUserProperty(tier, gold)", "LogEvent(open)",
                          "LogEvent(win, score=5L)", "LogEvent(win, score=0.5)",
                          R"(LogEvent(win, score="5"))",
                          R"(LogEvent(purchase_sev, value=4.99, currency="USD"))"));
}

// Messaging has to work although the analytics SDK reports itself unavailable. A message that
// arrives before the script has registered its callbacks is kept and delivered on Initialize, with
// NotificationOpened added to its data. The empty message yields a warning and no call.
TEST_F(PlatformTest, PushMessagesWaitForTheServiceAndNeedNoAnalytics) {
  Answer("analytics: {status: UnavailableMissing}");
  Start();
  const auto& component = Game::FirebaseComponent::Instance();
  component->OnMessageReceived({.data = {{"gift", "gold"}}, .notificationOpened = true});
  component->OnMessageReceived({});
  EXPECT_EQ(Heard(R"lua(FirebaseComponent.Instance:Initialize({
    onMessageReceived = function(_, message) note(message.gift, message.NotificationOpened) end,
    onTokenReceived = function(_, token) note(token) end,
  }))lua"),
            "gold true");
  component->OnTokenReceived("s3cret");
  // An empty token is ignored. It neither calls the callback nor replaces the token that
  // GetMessageToken returns, so s3cret is heard twice: once from the callback and once from the
  // getter.
  component->OnTokenReceived("");
  EXPECT_EQ(
      Heard("local it = FirebaseComponent.Instance it:LogEvent('x') note(it:GetMessageToken())"),
      "s3cret; s3cret");
  EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("registration token : ***"), Not(HasSubstr("s3cret"))));
  EXPECT_THAT(TakeWarnings(), AllOf(HasSubstr("Received a new message : null"),
                                    HasSubstr("Firebase dependencies: UnavailableMissing")));
  EXPECT_THAT(CallsOf("analytics"), ElementsAre("CheckDependencies()"));
}

// After the restart nothing is set up again by the script: the login, the registered token
// callback and the availability of analytics must all carry over.
TEST_F(PlatformTest, SocialAndAnalyticsKeepTheirStateAcrossARestart) {
  Answer("social: {loggedIn: true, accessToken: s3cret}");
  Start();
  Settle();
  Lua("FirebaseComponent.Instance:Initialize({onTokenReceived = function(_, t) note(t) end})");
  RestartGame();
  Game::FirebaseComponent::Instance()->OnTokenReceived("t0ken");
  StandIn::TakeCalls();
  EXPECT_EQ(Heard(R"lua(
    note(FacebookComponent.Instance:IsLoggedIn(), FacebookComponent.Instance:GetAccessToken())
    FirebaseComponent.Instance:LogEvent("open")
  )lua"),
            "t0ken; true s3cret");
  EXPECT_THAT(CallsOf("analytics"), ElementsAre("LogEvent(open)"));
}

// Two launches share one store of preferences. The first has no known user and reports under the
// device id, the second under the user id saved by the first.
TEST_F(PlatformTest, TheCrashReporterStartsUnderTheDeviceOrTheLastUser) {
  project.Write("resources/active_config.yaml", DefaultActiveConfig() + R"(CrashSightSetting:
  CrashSightAppIDForAndroid: 0123456789
  CrashSightUploadURLForAndroid: https://crash.test/rqd/pb/async
  CrashSightAppIDForiOS: abcdefabcd
)");
  Start();
  // The empty id is ignored, so the SDK hears of one user, and player remains the stored id.
  Heard("for _, id in ipairs({'player', ''}) do CrashSightComponent.Instance:SetUserID(id) end");
  const std::string device = DeviceInfo::GetDeviceUniqueIdentifier();
  EXPECT_THAT(
      CallsOf("crashes"),
      ElementsAre("EnableDebugMode()", "SetDefaults(English, 1.0.0, " + device + ", 0)",
                  "SetReportThreshold(Error)", "SetServerUrl(https://crash.test/rqd/pb/async)",
                  "Initialize(0123456789)", "SetUserId(player)"));
  // A script's user id has the room of the scripts' values only.
  Preferences::SetString("bulk", std::string(Preferences::MaxScriptFileSize - 1000, 'a'));
  // Only about 1000 bytes are left for script values, so an id of 2000 is refused with a warning.
  // The id stored before must survive, as the second launch still starts under player.
  Heard("CrashSightComponent.Instance:SetUserID(('u'):rep(2000))");
  EXPECT_THAT(TakeWarnings(), HasSubstr("The preference 'CrashSight.UserID' is not stored"));
  Preferences::DeleteKey("bulk");

  // The second launch reads the preferences from the file, so they have to be written first. It
  // also switches to Release and iOS, which drops the debug mode and selects the other app id.
  Preferences::Save();
  project.Write("resources/GameSettings.yaml", "_environmentName: Release\n");
  folder.Write("device.yaml", "{platform: iOS, services: {printCalls: true}}");
  EXPECT_THAT(project
                  .Play("function main() Routine.Start(function() Routine.WaitFrame() "
                        "Application.Quit() end) end",
                        {"--device", folder.Path("device.yaml")})
                  .out,
              AllOf(HasSubstr("SetDefaults(English, 1.0.0, player, 0)"),
                    HasSubstr("Initialize(abcdefabcd)"), Not(HasSubstr("EnableDebugMode"))));
}

// Reminders are kept by name, sent on pause and cancelled on resume. Of those added here, the
// second chest replaces the first, due has no time left to wait and gone was removed, so chest
// alone remains from the script itself.
TEST_F(PlatformTest, NotificationsAreScheduledOnPauseAndWithdrawnOnResume) {
  Start();
  Lua(R"lua(
    reminders = LocalNotificationComponent.Instance
    local red = Color.New(1, 0, 0, 1)
    reminders:AddNotification("chest", "Old", "Old", 5000, red, "")
    reminders:AddNotification("chest", "Chest", "Open it", 3600, red, '{"a":1}')
    reminders:AddNotification("due", "Due", "", 0, red, nil)
    reminders:AddNotification("gone", "Gone", "", 3600, red, nil)
    reminders:RemoveNotification("gone")
    equal(reminders.onPauseAction, nil)
    reminders.onPauseAction = function() error("in a hook") end
    reminders:AddPauseAction(function() reminders:AddNotification("odd", "Odd", "", 3600, red, "[1]") end)
  )lua");
  RestartGame();
  StandIn::TakeCalls();
  // The second round must equal the first. The hook adds odd again, and the shared name keeps it
  // from being sent twice.
  for (int round = 0; round < 2; ++round) {
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_THAT(CallsOf("notifications"),
                ElementsAre(StartsWith(R"(Send(title=Chest, text=Open it, data={"a":1}, )"
                                       "color=[1, 0, 0, 1], icon=notify_icon_small, "
                                       "channel=DefaultChannelID, in 3"),
                            StartsWith("Send(title=Odd, text=, data=[1],"), "CancelAll()"));
  }
  EXPECT_THAT(TakeErrors(), AllOf(HasSubstr("in a hook"), HasSubstr("not a JSON object")));

  // Assigning onPauseAction replaces the earlier hooks, and AddPauseAction chains onto the one
  // assigned. Calling the property runs both: note without arguments gives an empty entry, then
  // comes second. The 100000 open brackets must end in an error rather than exhaust the stack.
  EXPECT_EQ(Heard(R"lua(
    reminders.onPauseAction = note
    equal(reminders.onPauseAction, note)
    reminders:AddPauseAction(function() note("second") end)
    reminders.onPauseAction()
    reminders:AddNotification("deep", "", "", 9, Color.New(0, 0, 0, 1), '{"a":' .. ("["):rep(1e5))
  )lua"),
            "; second");
  EXPECT_THAT(TakeErrors(), HasSubstr("nested too deeply"));
}

// The data of a notification is merged into the table the script receives. Its values become
// strings, so 1 compares equal to "1", and its title, true, wins over the notification's own T.
TEST_F(PlatformTest, NotificationsComeBackAsTables) {
  Answer("notifications: {" + Never +
         R"(, received: [{title: T, text: M, data: '{"a": 1, "b": "x", "title": true}'}]})");
  Start();
  EXPECT_EQ(Heard(R"lua(
    reminders = LocalNotificationComponent.Instance
    function show(it) note(it.name, it.title, it.message, it.a == "1", it.b) end
    equal(reminders:GetLastNotification(), nil)
    reminders:RegisterReceiveCallback(show)
  )lua"),
            "nil true M true x");
  // Without data the table holds just the title and the text. The function show is a global so
  // that this later chunk can use it.
  Answer("notifications: {openedBy: {title: T, text: M}}");
  EXPECT_EQ(Heard("show(reminders:GetLastNotification())"), "nil T M false nil");
}

// The callback stays silent in two of the cases: at level 23 even with the permission granted, and
// at level 33 when it is Denied but not DeniedForGood. The level is set anew for each case, so it
// must be read at the time of the request and not once at launch.
TEST_F(PlatformTest, ThePermissionIsAskedForOnlyWhenItIsNeeded) {
  Start();
  Settle();
  const struct {
    std::string level, permission, heard;
  } cases[] = {
      {"23", "Granted", ""},
      {"33", "DeniedForGood", "false Request notification authorization failed, error msg: "},
      {"24", "Granted", "true Request notification authorization succeed, deviceToken: "},
      {"33", "Denied", ""},
  };
  for (const auto& [level, permission, heard] : cases) {
    Answer("notifications: {permission: " + permission + "}", {.systemVersion = level});
    EXPECT_EQ(Heard("LocalNotificationComponent.Instance:RequestAuthorizationDialog(note)"), heard);
    Lua("equal(LocalNotificationComponent.Instance:IsAuthorizationAlertShowed(), false)");
  }
}

}  // namespace
}  // namespace Testing

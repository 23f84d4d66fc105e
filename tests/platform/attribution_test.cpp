#include <filesystem>

#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "framework/kernel/plugins/kq_plugin_manager.h"
#include "framework/kernel/preferences/kq_player_prefs.h"
#include "framework/kernel/startup/kq_context.h"
#include "framework/script_host/launch/kq_launch_manager.h"
#include "player/player.h"
#include "tests/platform/platform_fixture.h"

namespace Testing {
namespace {

// Both names are globals on purpose, since each later chunk of a test refers to them.
constexpr std::string_view FindPlugin = R"lua(
  plugin = KQPluginManager.Instance:GetPluginById("DZR")
  adjust = plugin.Adjust
)lua";

class AttributionTest : public PlatformTest {
 protected:
  // Written in the constructor, so a valid configuration with one known event, win, is in place
  // before a test starts the game. A test that needs another one calls Configure again before its
  // start.
  AttributionTest() { Configure("AdjustConfig: {LogLevel: Info, EventName2TokenMap: {win: t1}}"); }

  // Replaces the whole file, so settings from an earlier call do not linger. The plugins argument
  // is the list in which the plugin has to appear to be loaded at all.
  void Configure(const std::string& setting, std::string_view plugins = "DZR") {
    project.Write("resources/active_config.yaml",
                  DefaultActiveConfig(plugins) + "KQDZRSetting: {" + setting + "}\n");
  }

  // The answers come before Start because the plugin contacts the SDK during the launch.
  // FindPlugin has to come last, as the plugin does not exist earlier.
  void StartWith(const std::string& answers) {
    Answer("attribution: {" + answers + "}");
    Start();
    Lua(FindPlugin);
  }
};

// Each case is a complete run, because a bad configuration has to stop the launch with status 1.
// Ids and log levels are matched by case: dzr is not DZR and simply leaves the plugin out, while
// info is an error.
TEST_F(AttributionTest, ThePluginStartsOnlyWhenItIsListedAndConfigured) {
  const struct {
    std::string plugins, environment, setting, out, error;
  } cases[] = {
      {"dzr", "Test", "", "plugin nil", ""},
      {"DZR", "Test", "", "", "KQDZRSetting has no AdjustConfig"},
      {"DZR", "Test", "AdjustConfig: {LogLevel: info}", "",
       "'info', and not one of Verbose, Debug"},
      {"DZR", "Beta",
       "AdjustConfig: {LogLevel: Verbose, Environment: production, AppSecret: [1, 2, 3, 4]}",
       "Start(sandbox, appToken=, buffering=false, logLevel=0, launchesDeepLink=true, "
       "SKAdNetwork=true)"},
      {"DZR", "Release",
       "AdjustConfig: {LogLevel: Suppress, AppToken: t, IsEventBuffering: true, DelayStart: 2.5, "
       "AppSecret: [1, 2, 3, 4, 5], DeactivateSKAdNetworkHandling: true}",
       "Start(production, appToken=***, buffering=true, logLevel=6, launchesDeepLink=true, "
       "SKAdNetwork=false, appSecret=***, startDelay=2.5)"},
  };
  // Printing the calls is what makes Start(...) visible in the output of the run, where the cases
  // look for it.
  folder.Write("device.yaml", "services: {printCalls: true}");
  for (const auto& [plugins, environment, setting, out, error] : cases) {
    Configure(setting, plugins);
    project.Write("resources/GameSettings.yaml", "_environmentName: " + environment);
    const Outcome run = project.Play(R"lua(function main()
      print("plugin " .. tostring(KQPluginManager.Instance:GetPluginById("DZR")))
      Application.Quit()
    end)lua",
                                     {"--device", folder.Path("device.yaml")});
    EXPECT_THAT(run.out, HasSubstr(out));
    EXPECT_THAT(run.err, HasSubstr(error));
    EXPECT_EQ(run.status, error.empty() ? 0 : 1);
  }
}

// The script quits in the frame that creates the id, so the id must reach the file during the
// quit. The second run would otherwise make up a new one.
TEST_F(AttributionTest, TheInstallIdSurvivesAQuitInTheFrameThatMadeIt) {
  const auto play = [this] {
    const std::string out = project
                                .Play(R"lua(function main()
      print("id " .. KQPluginManager.Instance:GetPluginById("DZR"):GetUUID())
      Application.Quit()
    end)lua")
                                .out;
    // The search includes the line break, so that id is matched at the start of a line, and the 4
    // skips the break and the three characters after it.
    const std::size_t start = out.find("\nid ") + 4;
    return out.substr(start, out.find('\n', start) - start);
  };
  const std::string first = play();
  // The form is checked before the comparison, as two runs that print nothing useful would also be
  // equal.
  EXPECT_THAT(first, ::testing::MatchesRegex("[0-9a-f]{32}"));
  EXPECT_EQ(play(), first);
}

TEST_F(AttributionTest, ThePluginKeepsTheDeviceTokenAndHandsOutItsSettings) {
  Configure("AdjustConfig: {LogLevel: Info}, AppId: 12, VrkApiUrl: {b: x, a: y}");
  StartWith("");
  // Missing settings become null, the number 12 becomes a string, and the entries of VrkApiUrl
  // keep their written order, b before a. An empty or nil token does not overwrite the one already
  // stored.
  Lua(R"lua(
    equal(plugin.ID .. plugin.Id .. KQDZRPlugin.ID, "DZRDZRDZR")
    equal(plugin:GetConfigJson(), '{"ServerCGI":null,"APIToken":null,"AppId":"12","AppSecret":null,'
      .. '"Platform":null,"Channel":null,"ProtocolType":null,"VrkApiUrl":{"b":"x","a":"y"},"ReportURL":null}')
    equal(plugin:GetDeviceToken(), "")
    plugin:UpdateDeviceToken("token")
    plugin:UpdateDeviceToken("")
    plugin:UpdateDeviceToken(nil)
    equal(plugin:GetDeviceToken(), "token")
    equal(KQDZRPlugin.New().Adjust, nil)
    uuid = plugin:GetUUID()
    equal(plugin:GetUUID(), uuid)
  )lua");
  // The id lives in the preferences and nowhere else for good: once they are cleared, the next
  // request must produce a different one rather than return a copy held in memory.
  KQPlayerPrefs::DeleteAll();
  Lua("assert(plugin:GetUUID() ~= uuid)");
  // Also when the scripts clear the engine's store, or delete the key there.
  Lua(R"lua(
    local deleteKey = function() Preferences.DeleteKey("DZR.UUID") end
    for _, clear in ipairs({Preferences.DeleteAll, deleteKey}) do
      uuid = plugin:GetUUID()
      clear()
      assert(plugin:GetUUID() ~= uuid)
    end
  )lua");

  // Bound under its id, and found by the plugin manager all the same.
  const Ref<Container> container = KQContext::Instance()->Container;
  // A lookup by type alone must find nothing, since the binding carries the id DZR. Both ways of
  // finding the plugin have to lead to the same object.
  EXPECT_FALSE(container->HasBinding(TypeOf<IKQPlugin>()));
  EXPECT_EQ(container->Resolve<IKQPlugin>("DZR"),
            KQPluginManager::Instance()->GetPluginById("DZR"));
}

TEST_F(AttributionTest, ADeviceTokenHasTheRoomOfTheScriptsValuesOnly) {
  namespace fs = std::filesystem;
  Configure("AdjustConfig: {LogLevel: Info}");
  StartWith("");
  // Both stores are written out first, so that the file size measured below counts everything
  // already stored.
  KQPlayerPrefs::Save();
  Preferences::SetString("bulk", std::string(Preferences::MaxScriptFileSize - 1000, 'a'));
  Preferences::Save();
  // The framework's room, but for 100 bytes, and for the key and the bytes around it.
  const std::size_t room = Preferences::MaxFileSize - fs::file_size(Preferences::FilePath());
  // The token would still fit the file as a whole, but not the smaller part open to script values.
  // It is refused there, which leaves room for the framework's own 100 bytes at the end.
  Lua(fmt::format(R"lua(plugin:UpdateDeviceToken(("t"):rep({})))lua", room - 120));
  KQPlayerPrefs::Save();
  EXPECT_THAT(TakeWarnings(), HasSubstr("The preference 'DZR.DEVICE_TOKEN' is not stored"));
  EXPECT_THAT(TakeErrors(), HasSubstr("Failed to store the preference DZR.DEVICE_TOKEN"));
  EXPECT_TRUE(Preferences::StoreString("Own", std::string(100, 'o')));
}

// Boots the player by hand instead of using Start, so the SDK can report before a frame has run.
// The values are then read within one chunk, which proves that the callbacks are answered at once
// from what was kept.
TEST_F(AttributionTest, WhatTheSdkReportsBeforeTheFirstFrameIsKept) {
  Answer("attribution: {deviceId: first, deepLink: 'game://x', attribution: {deviceId: second}}");
  project.Install();
  Player::Boot();
  StandIn::SkipDelays();
  ASSERT_TRUE(StepUntil([] {
    return KQLaunchManager::Instance()->State() == KQLaunchManager::LaunchState::Running;
  }));
  Lua(FindPlugin);
  Lua(R"lua(
    local id, link
    adjust:GetOrWaitAdjustId(function(value) id = value end, 0)
    adjust:GetDeeplinkURL(function(value) link = value end)
    equal(id .. " " .. link, "first game://x")
    local from = adjust:GetAttribution()
    equal(from.adid .. from.costAmount .. from.network, "second0")
  )lua");
  EXPECT_THAT(TakeOutput(),
              HasSubstr("OnAttributionChanged: {trackerName:, trackerToken:, network:, campaign:, "
                        "creative:, clickLabel:, adid:second }"));
}

// Two waits overlap: one long enough to get the id and one that ends after 50 milliseconds with an
// empty string. The end of the short wait must not disturb the long one.
TEST_F(AttributionTest, TheWaitForTheIdEndsAtItsTimeOutOrWhenTheIdComes) {
  StartWith(Never + ", deviceId: late, session: Failure");
  Play(R"lua(
    equal(adjust:GetAdjustId(), nil)
    equal(next(adjust:GetAttribution()), nil)
    adjust:GetOrWaitAdjustId(function(id) found = id end, 1e9)
    local answer
    local gameStart, realStart = Time.time, Time.realTime
    adjust:GetOrWaitAdjustId(function(id) answer = id end, 50)
    waitFor(function() return answer end)
    equal(answer, "")
    assert(Time.time - gameStart >= 0.099 and Time.realTime - realStart >= 0.048)
    equal(found, nil)
  )lua");
  EXPECT_EQ(Heard("adjust:GetDeeplinkURL(error) adjust:GetDeeplinkURL(note)"), "nil");
  // The length can be taken of a string but not of nil, so this also shows that a later request
  // gets an empty string where the earlier one got nil.
  EXPECT_EQ(Heard("adjust:GetDeeplinkURL(function(url) note(#url) end)"), "0");
  Play("waitFor(function() return found end) equal(found, 'late')");
}

// The callbacks are held in a table with weak values, so after a collection they survive only if a
// wait still refers to them. The check runs during the quit, while Lua is alive, and an empty
// table proves that the waits were released by then.
TEST_F(AttributionTest, AQuitDropsTheWaitsThatAreUnderWay) {
  StartWith(Never + ", deviceId: late, googleAdId: g");
  Lua(R"lua(
    local waiting = setmetatable({}, {__mode = "v"})
    waiting.id = function() print("answered") end
    waiting.google = function() print("answered") end
    adjust:GetOrWaitAdjustId(waiting.id, 0)
    adjust:GetGoogleAdId(waiting.google)
    -- The newest object of the scene goes first, while the scripts still run.
    SceneObject.New("Last"):AddComponent(LuaBehaviour):RegOnActiveChanged(function()
      collectgarbage()
      print("still held: " .. tostring(next(waiting)))
    end)
  )lua");
  // One frame lets the waits get under way before the quit, and the output so far is then thrown
  // away.
  Step();
  TakeOutput();
  Application::Close();
  EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("still held: nil"), Not(HasSubstr("answered"))));
  // What the waits were for arrives after the quit, and finds nobody.
  Settle();
  Step(10, 0.1);
  EXPECT_EQ(TakeOutput(), "");
  EXPECT_EQ(TakeWarnings(), "");
}

// An id that is still unknown is asked for again, but once known it is kept: the later answers i2
// and g2 change nothing. The tracking status is not kept, and follows each new answer.
TEST_F(AttributionTest, AdvertisingIdsAreKeptOnceTheyAreKnown) {
  constexpr std::string_view Ask = R"lua(
    note(adjust:GetIDFA())
    adjust:GetGoogleAdId(function(id) note("google", id) end)
    adjust:RequestTrackingAuthorization(note)
  )lua";
  StartWith("trackingStatus: 4");
  EXPECT_EQ(Heard(Ask), "nil; google ; 4 Unknown");
  Answer("attribution: {idfa: i1, googleAdId: g1, trackingStatus: 2}");
  EXPECT_EQ(Heard(Ask), "i1; google g1; 2 Denied");
  Answer("printCalls: true, attribution: {idfa: i2, googleAdId: g2}");
  EXPECT_EQ(Heard(Ask), "i1; google g1; 3 Authorized");

  Lua("adjust:SetPushToken('s3cret')");
  EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("SetPushToken: ***"), Not(HasSubstr("s3cret"))));
}

// The default callback parameter uid=7 must show up in events, ad revenue and subscriptions, but
// not in sharing or session calls. Setting a default to nil removes it, so removing it again
// returns false.
TEST_F(AttributionTest, EachTrackedRecordIsBuiltFromItsEntries) {
  StartWith("");
  Lua(R"lua(
    adjust:SetDefaultEventCallbackParameter("uid", 7)
    adjust:SetDefaultEventPartnerParameter("gone", "x")
    adjust:SetDefaultEventPartnerParameter("gone", nil)
    equal(adjust:RemoveDefaultEventPartnerParameter("gone"), false)
    equal(adjust:GetDefaultEventCallbackParameter("uid"), "7")
    equal(adjust:ToEventToken("lose"), nil)
  )lua");
  const std::pair<std::string, std::string> cases[] = {
      {"TrackEvent(adjust:ToEventToken('win'))", "TrackEvent(t1, callback:uid=7)"},
      {"TrackEvent('t2', {'skipped', Revenue = {1.99, 'EUR'}, TransactionId = 123456789012345, "
       "CallbackId = 'c', Callback_stage = 'b', Partner_level = 3})",
       "TrackEvent(t2, revenue=1.99, currency=EUR, transactionId=123456789012345, callbackId=c, "
       "callback:uid=7, callback:stage=b, partner:level=3)"},
      {"TrackEvent('t3', {'skipped', revenue = 0.00001})",
       "TrackEvent(t3, callback:uid=7, partner:revenue=0.00001)"},
      {"TrackAdRevenue('s', {revenue = {'0.05'}, setAdImpressionsCount = 2, adRevenueNetwork = "
       "'n', adRevenueUnit = 'u', adRevenuePlacement = 'p', first = true})",
       "TrackAdRevenue(s, revenue=0.05, impressions=2, network=n, unit=u, placement=p, "
       "callback:uid=7, partner:first=true)"},
      {"TrackAppStoreSubscription('5', 'EUR', 'id', 'r', {transactionDate = 9LL, salesRegion = "
       "'NL'})",
       "TrackAppStoreSubscription(5, EUR, id, ***, date=9, region=NL, callback:uid=7)"},
      {"TrackPlayStoreSubscription('5', 'EUR', 'sku', 'order', 's', 't', {purchaseTime = 9})",
       "TrackPlayStoreSubscription(5, EUR, sku, order, ***, ***, time=9, callback:uid=7)"},
      {"TrackThirdPartySharing(true, {ads = {[0] = 'eea', 1}})", "TrackSharing(true, ads:eea=1)"},
      {"AddSessionPartnerParameter('k', 'v')", "AddSessionParameter(partner:k=v)"},
      {"RemoveSessionCallbackParameter('k')", "RemoveSessionParameter(callback:k)"},
  };
  StandIn::TakeCalls();
  for (const auto& [call, record] : cases) {
    Lua("adjust:" + call);
    EXPECT_THAT(CallsOf("attribution"), ElementsAre(record));
  }
  Settle();
  EXPECT_THAT(TakeOutput(),
              AllOf(HasSubstr("TackEvent[t1] \n"), HasSubstr("TackEvent[t3] {revenue:0.00001}\n"),
                    HasSubstr("TrackRevenue[double amount1.99, string currencyEUR]"),
                    HasSubstr("OnEventSuccess: {")));

  // Bad input must raise an error that says what was expected. 2^31 is 2147483648, one more than a
  // signed 32-bit integer can hold.
  Lua(R"lua(
    for _, bad in ipairs({1.99, {}, {"much"}, {true}}) do
      fails("'Revenue' must be", adjust.TrackEvent, adjust, "t", {Revenue = bad})
    end
    for _, bad in ipairs({1.5, 2^31, "x"}) do
      fails("32-bit integer", adjust.TrackAdRevenue, adjust, "s", {setAdImpressionsCount = bad})
    end
    fails("a name at 0", adjust.TrackThirdPartySharing, adjust, true, {ads = {"eea", 1}})
  )lua");
  // The entries are checked before anything is sent, so none of the failed calls may have reached
  // the SDK.
  EXPECT_THAT(CallsOf("attribution"), IsEmpty());
}

}  // namespace
}  // namespace Testing

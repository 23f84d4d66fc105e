-- Rewarded ads. On the desktop a stand-in answers, as the device profile tells it to.
local scope = require("Game.scope")

local ads = {}
local service = {}
local onReward, onFailure

function service:onAdMobEvent(event)
  if not onReward then return end
  if event == AdMobEvents.AdLoadSucceed then
    AdMobComponent.Instance:ShowRewardedAd()
  elseif event == AdMobEvents.AdRewarded then
    onReward()
  elseif event == AdMobEvents.AdLoadFailed or event == AdMobEvents.AdShowFailed then
    onFailure()
  end
end

function ads.initialize(rewarded, failed)
  onReward, onFailure = rewarded, failed
  AdMobComponent.Instance:Initialize(service, "sample-rewarded")
  -- The component outlives a restart, and may still answer.
  scope.defer(function() onReward = nil end)
end

function ads.show() AdMobComponent.Instance:LoadRewardedAd() end

return ads

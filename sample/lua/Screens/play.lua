-- The game itself: one of three cards hides a gem. An ad pays for more tries.
local ads = require("Game.ads")
local rules = require("Game.rules")
local scope = require("Game.scope")
local sound = require("Game.sound")
local view = require("Game.view")
local balance = require("Screens.balance")

local HEADLINE = "Find the gem"
local CARDS, HALF_TURN = 3, 0.12

local play = {}
local cards = {}
local cardGroup, hint, round

-- Adds the turning of a card to a sequence. `side` is "Back", "Gem" or "Blank".
local function turn(sequence, time, card, side)
  sequence:Insert(time, KQTweenFacade.TweenScaleX(card, 0, HALF_TURN))
  sequence:InsertCallback(time + HALF_TURN, function()
    for _, name in ipairs({"Back", "Gem", "Blank"}) do card:Find(name):SetActive(name == side) end
  end)
  sequence:Insert(time + HALF_TURN, KQTweenFacade.TweenScaleX(card, 1, HALF_TURN))
end

local function settle(card, hasWon)
  hint.text = hasWon and ("Found it! You win %d chips"):format(rules.prize) or "Not there. Try again!"
  if hasWon then balance.award(rules.prize, card) else sound.play("Miss") end
end

local function pick(picked)
  if not balance.pay(rules.stake) then
    hint.text = "Out of chips. An ad gives you more"
    return
  end
  cardGroup.blocksRaycasts = false
  local gem = math.random(CARDS)
  round = Sequence.New()
  for i, card in ipairs(cards) do
    turn(round, i == picked and 0 or 0.4, card, i == gem and "Gem" or "Blank")
    turn(round, 1.3, card, "Back")
  end
  round:InsertCallback(2 * HALF_TURN, function() settle(cards[picked], picked == gem) end)
  round:OnComplete(function() cardGroup.blocksRaycasts = true end)
end

function play.bind(page)
  view.get(page, "Headline", Text).text = HEADLINE
  hint, cardGroup = view.get(page, "Hint", Text), view.get(page, "Cards", CanvasGroup)
  hint.text = ("A card costs %d chips, and the gem pays %d"):format(rules.stake, rules.prize)

  for i = 1, CARDS do
    cards[i] = view.open("UI/Lobby/Card.view", cardGroup.sceneObject)
    cards[i].name = tostring(i)
    view.onClick(cards[i], function() pick(i) end)
  end
  scope.defer(function()
    if round then round:Kill(false) end
  end)

  local ad = page:Find("Ad")
  view.get(ad, "Label", Text).text = ("Watch an ad  +%d"):format(rules.adReward)
  view.onClick(ad, ads.show)
  ads.initialize(function() balance.award(rules.adReward, ad) end,
                 function() hint.text = "There is no ad just now" end)
end

return play

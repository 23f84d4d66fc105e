-- The header's balance, and the chips that fly into it.
local scope = require("Game.scope")
local sound = require("Game.sound")
local view = require("Game.view")
local wallet = require("Game.wallet")

local MOST_CHIPS_OF_A_BURST = 30

local balance = {}
local icon, amount, burst, shown, counting

local function show(chips)
  shown = chips
  amount.text = view.number(math.floor(chips + 0.5))
end

local function stopCounting()
  if counting then counting:Kill(false) end
end

local function countToWallet()
  stopCounting()
  counting = KQTweenFacade.ValueTo(show, shown, wallet.chips, 0.4)
end

function balance.bind(root, burstObject)
  icon, amount = root:Find("Icon"), view.get(root, "Amount", Text)
  burst = burstObject:GetComponent(SpawnAnimCtrl)
  burst:OnFirstReach(countToWallet)
  show(wallet.chips)
  -- A value tween belongs to no object, so destroying the view does not end it.
  scope.defer(stopCounting)
end

-- Gives whether the player could afford it.
function balance.pay(chips)
  if wallet.chips < chips then return false end
  wallet.add(-chips)
  countToWallet()
  return true
end

-- The chips are stored at once; the header follows when the first has flown there from `source`.
function balance.award(chips, source)
  wallet.add(chips)
  sound.play("Win")
  local function placeOf(object)
    return burst.transform:InverseTransformPoint(object.transform.position)
  end
  burst:Play({math.min(math.ceil(chips / 4), MOST_CHIPS_OF_A_BURST)}, placeOf(source), placeOf(icon))
end

return balance

-- Plays the game when nobody else can: presses its buttons, prints what the screens show, and quits.
local scope = require("Game.scope")
local view = require("Game.view")
local wallet = require("Game.wallet")

-- In seconds: how long a screen is looked at, and how long anything may take.
local GLANCE, PATIENCE = 0.4, 90

local tour = {}
local lobby

local function report(...)
  print("Tour: " .. string.format(...))
  Routine.Wait(GLANCE)
end

local function waitFor(what, condition)
  local deadline = Time.realTime + PATIENCE
  while not condition() do
    if Time.realTime > deadline then error("waited in vain for " .. what) end
    Routine.WaitFrame()
  end
end

local function get(path, class) return view.get(lobby, path, class) end

local function press(path) get(path, Button).onClick:Invoke() end

local function balance() return get("Header/Balance/Amount", Text).text end

local function waitForBalance()
  waitFor("the balance", function() return balance() == view.number(wallet.chips) end)
end

local function visitPlay()
  report("'%s' opens with %s chips", get("Pages/Play/Headline", Text).text, balance())
  press("Pages/Play/Cards/2")
  waitFor("the next round", function() return get("Pages/Play/Cards", CanvasGroup).blocksRaycasts end)
  waitForBalance()
  report("turned a card: %s", get("Pages/Play/Hint", Text).text)

  local before = wallet.chips
  press("Pages/Play/Ad")
  waitFor("the chip burst", function()
    return wallet.chips > before and lobby:Find("Burst").transform.childCount > 0
  end)
  report("watched an ad for %d chips", wallet.chips - before)
  waitForBalance()
end

local function visitRanks()
  press("Tabs/Ranks")
  report("opened the ranks")
  local list = get("Pages/Ranks/List", VirtualList)
  waitFor("the last rank", function()
    list.scrollRect.verticalNormalizedPosition = 0
    local items = list:GetRequestedItems()
    return #items > 0 and items[#items].index == list.itemCount - 1
  end)
  report("scrolled to rank %d with %d rows alive", list.itemCount, #list:GetRequestedItems())
end

local function visitChat()
  press("Tabs/Chat")
  local list = get("Pages/Chat/List", VirtualList)
  local function lastWords()
    local items = list:GetRequestedItems()
    return #items > 0 and items[#items].luaTarget.words
  end
  local function lastLine() return lastWords() and lastWords():GetOriginalText() or "" end
  waitFor("a greeting", function() return list.itemCount > 0 end)
  get("Pages/Chat/Input", InputField).text = "Hello from the *tour* :chip:"
  press("Pages/Chat/Send")
  waitFor("an answer", function() return lastLine():find("tour") or lastLine():find("not sent") end)
  report("chat ends with: %s (pictures: %d)", lastLine(), lastWords().transform.childCount)
end

local function play()
  waitFor("the lobby", function()
    return SceneObject.Find("Lobby") and not SceneObject.Find("Patch")
  end)
  lobby = SceneObject.Find("Lobby/Safe/Column")
  visitPlay()
  visitRanks()
  visitChat()
  report("leaving with %s chips", balance())
end

-- SAMPLE_TOUR=1 asks for the tour in a window too, and SAMPLE_TOUR=0 declines it without one.
function tour.isWanted()
  local wish = os.getenv("SAMPLE_TOUR")
  return wish == "1" or (wish ~= "0" and Application.isHeadless)
end

function tour.start()
  scope.start(function()
    local ok, problem = pcall(play)
    Application.Quit()
    if not ok then error(problem, 0) end
  end)
end

return tour

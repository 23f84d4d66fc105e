-- A long list of made-up players. Only the rows on the screen exist; they are reused as it scrolls.
local rules = require("Game.rules")
local view = require("Game.view")

local FIRST_NAMES = {"Lucky", "Bold", "Quiet", "Swift", "Merry", "Sly", "Grand"}
local LAST_NAMES = {"Otter", "Heron", "Badger", "Lynx", "Finch", "Marten", "Gecko", "Hare", "Moth"}
local MEDALS = {Color.New(0.95, 0.66, 0.13, 1), Color.New(0.6, 0.65, 0.75, 1), Color.New(0.76, 0.46, 0.27, 1)}
local NO_MEDAL = Color.New(1, 1, 1, 0.1)

local ranks = {}

local function findParts(item)
  local row = item.sceneObject
  return {
    medal = view.get(row, "Medal", Image),
    rank = view.get(row, "Medal/Rank", Text),
    name = view.get(row, "Name", Text),
    chips = view.get(row, "Chips", Text),
  }
end

local function fill(item)
  local row, index = item.luaTarget, item.index
  row.medal.color = MEDALS[index + 1] or NO_MEDAL
  row.rank.text = tostring(index + 1)
  row.name.text = FIRST_NAMES[index % #FIRST_NAMES + 1] .. " " .. LAST_NAMES[index % #LAST_NAMES + 1]
  row.chips.text = view.number(math.floor(9876543 / (index + 10)))
end

function ranks.bind(page)
  local list = view.get(page, "List", VirtualList)
  list:RegOnInitializeItem(findParts)
  list:RegOnRequestItem(fill)
  list:RegOnDestroyItem(function() end)
  list:Rebuild(rules.rankedPlayers)
end

return ranks

-- Makes views from their templates, and reaches into them.
local scope = require("Game.scope")
local sound = require("Game.sound")

local view = {}

-- Inside a routine: loads a template and gives an instance, which lasts until the restart at most.
function view.open(path, parent)
  local templates = scope.await(function(done)
    local request = AssetManager.Instance:LoadPrefab(path, done)
    scope.defer(function() request:Unload() end)
  end)
  local root = SceneObject.Instantiate(templates[1], parent and parent.transform)
  root.name = templates[1].name
  scope.defer(function()
    if IsAlive(root) then root:Destroy() end
  end)
  return root
end

function view.get(root, path, class) return root:Find(path):GetComponent(class) end

function view.onClick(object, listener)
  object:GetComponent(Button).onClick:AddListener(function()
    sound.play("Tap")
    listener()
  end)
end

-- 12345 gives "12,345".
function view.number(value)
  return (("%d"):format(value):reverse():gsub("%d%d%d", "%0,"):reverse():gsub("^,", ""))
end

return view

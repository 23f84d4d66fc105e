-- The framework runs this file and calls main(), at the launch and again after each RestartGame().
local requests, title = {}, nil

function main()
  local assets = AssetManager.Instance
  requests.welcome = assets:LoadAsset("Variants/Text/English/Welcome.txt", TextAsset, function(texts)
    print((texts[1].text:gsub("%s+$", "")))
  end)
  requests.title = assets:LoadPrefab("UI/Main/Title.view", function(templates)
    title = SceneObject.Instantiate(templates[1])
  end)
end

-- Called by RestartGame(), before the new scripts are read.
function DestroyGame()
  if IsAlive(title) then title:Destroy() end
  for _, request in pairs(requests) do request:Unload() end
end

function OnApplicationQuit() end

-- Reaches every script library the client registers, the way game scripts do, so that the host's
-- exit after it shows that nothing a library made outlives the client.
local present = {}
for line in io.lines(Application.persistentDataPath .. "/binding_surface.tsv") do
  local class, _, _, status = line:match("^([^#\t][^\t]*)\t([^\t]*)\t([^\t]*)\t([^\t]*)$")
  if class and status == "present" then present[class] = true end
end
for class in pairs(present) do
  local value = _G
  for part in class:gmatch("[^.]+") do value = value and value[part] end
  assert(value ~= nil, "missing library " .. class)
end

-- core
Log.LogInfo("every_library", "core")
-- the start-up road has loaded the quality store by now
assert(type(QualityConfigManager.Instance:Get("HeightFog")) == "number")
MemoryManager.MemoryGC()

-- assets: facade, pools (their root node), templates, scenes, scene objects
ResourceLoader.Start()
ObjectPoolManager.AddToPoolAsync("assets/res/fx/none.prefab", 1, SceneNodeType.Effect, function() end)
ObjectPoolManager.ClearAllSceneNodePool()
MaterialPool.ClearAll()
DataAssetPool.ClearAll(true)
GameSceneManager.SetLuaLoadSingleSceneCallBack(function() end)
ResPreLoader.SetLoadAssetCallback(function() end)

-- net and start-up
NetManager.SetLuaOnReceiveCallBack({}, function() end)
NetManager.ClearCache()
local proto = ProtocolBuffer.New(32, 0)
assert(proto.Length == 0)
CheckInConfig.IsShowGM = 1
SolarEngineSdk.Instance:TrackCustomEvent("every_library", {})

-- the Lua host
local event = DestroyEvent.New()
assert(event ~= nil)
LuaManager.LuaGC()
print("every library reached")
-- script mode runs frames until the script quits
Application.Quit()

-- Content authored as the editor would, read back as a script sees it:
--   stalwyn script examples/authored.lua [--fixed-step 0.016]
-- Environment: the packaged stage "envstage" carries its environment as content: an environment
-- driver with its main and fill lights, sky and post volume, a region whose show/hide items show
-- by day, by night, or through everything, a light-preset controller that names its preset list by
-- asset and applies the preset "night" when it starts, and a scene template's lightmap slots. The
-- script places it, lets the environment run, checks what shows by day, switches the preset by id
-- and reads the post volume's profile back. Prints ok/FAIL lines and exits with 1 when one fails.
local failed = 0

local function check(what, good)
    print("authored: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return a ~= nil and b ~= nil and math.abs(a - b) < 1e-4 end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end
local function find(root, name) return TransfomrFindTool.DeepFindChild(root, name) end

local function environment()
    local root = ObjectPoolManager.GetSceneNode("assets/res/prefab/envstage", SceneNodeType.Generic)
    check("environment: the stage is placed", root ~= nil)
    if root == nil then return end
    wait(3)  -- the environment driver updates its regions every frame
    check("environment: the day item shows by day", find(root, "DayLamp").active)
    check("environment: the night item is hidden by day", not find(root, "NightLamp").active)
    check("environment: the item kept through day, night and rain shows", find(root, "Awning").active)

    local mixed = find(root, "MixedLight")
    check("environment: the preset named on the controller is applied at start",
        find(mixed, "MaInLight") ~= nil and find(mixed, "FillLight") == nil)
    SceneEffectControlLua.ChangeEnvLight("day", root)
    wait(1)  -- the replaced rig goes at the end of the frame
    check("environment: the day preset applied by id brings its fill light", find(mixed, "FillLight") ~= nil)

    local volume = find(root, "PostVolume")
    local function value(component, field) return RenderPipelineDebug.VolumeValue(volume, component, field) end
    check("environment: the post volume carries the sphere scan",
        near(value("SphereScanVolume", "Radius"), 6))
    check("environment: the post volume carries the film tonemapping", near(value("Tonemapping", "mode"), 3))
    ObjectPoolManager.ReleaseSceneNode(root)
end

local routine = coroutine.create(function()
    environment()
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("authored: %d failed", failed))
        if failed > 0 then error(failed .. " authored checks failed") end
        Application.Quit()
    end
end

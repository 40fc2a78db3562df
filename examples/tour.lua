-- A short tour of the script libraries, run as the client's entry module:
--   stalwyn script examples/tour.lua --fixed-step 0.016
-- It loads a template from package "Main", runs a routine over frames, takes instances from a
-- pool and gives them back, then quits.
local clock = require "game.clock"

local crate = "assets/res/prefab/crate"
local steps = {}
local function say(text)
    steps[#steps + 1] = text
    print("tour: " .. text)
end

-- The routine: one step per frame, driven from the host's update callback.
local routine = coroutine.create(function()
    local loaded = false
    ResourceLoader.LoadAssetAsync(crate, function(asset, handle)
        say("loaded " .. tostring(asset))
        handle:Release()
        loaded = true
    end)
    while not loaded do coroutine.yield() end

    local pooled
    ObjectPoolManager.AddToPoolAsync(crate, 2, SceneNodeType.Generic, function(instances)
        pooled = instances
    end)
    while pooled == nil do coroutine.yield() end
    say("pool holds " .. #pooled .. " instances")

    local node = ObjectPoolManager.GetSceneNode(crate, SceneNodeType.Generic)
    say("took " .. node.name .. " from the pool")
    coroutine.yield()
    ObjectPoolManager.ReleaseSceneNode(node)
    say("gave it back after " .. string.format("%.3f", clock.elapsed()) .. " s")
    ObjectPoolManager.ClearAllSceneNodePool()
end)

function update(deltaTime)
    clock.advance(deltaTime)
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        say("done in " .. Time.frameCount .. " frames")
        Application.Quit()
    end
end

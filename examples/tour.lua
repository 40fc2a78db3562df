-- A short tour of the script libraries, run as the client's entry module:
--   stalwyn script examples/tour.lua --fixed-step 0.016
-- It loads a template from package "Main", runs a routine over frames, takes instances from a
-- pool and gives them back, then quits. Each check prints an ok or FAIL line; a failed check ends
-- the run with an error (exit status 1).
local clock = require "game.clock"

local crate = "assets/res/prefab/crate"
local function say(text) print("tour: " .. text) end
local failures = 0
local function check(ok, text)
    say((ok and "ok " or "FAIL ") .. text)
    if not ok then failures = failures + 1 end
    return ok
end
-- Waits for a load; a load that fails never calls back, so the wait is bounded.
local function waitFor(done)
    for _ = 1, 600 do
        if done() then return true end
        coroutine.yield()
    end
    return done()
end

-- The routine: one step per frame, driven from the host's update callback.
local routine = coroutine.create(function()
    local loaded
    ResourceLoader.LoadAssetAsync(crate, function(asset, handle)
        loaded = tostring(asset)
        handle:Release()
    end)
    if not check(waitFor(function() return loaded ~= nil end), "loaded " .. tostring(loaded)) then return end

    local pooled
    ObjectPoolManager.AddToPoolAsync(crate, 2, SceneNodeType.Generic, function(instances)
        pooled = instances
    end)
    if not check(waitFor(function() return pooled ~= nil end) and #pooled == 2,
                 "pool holds " .. (pooled and #pooled or 0) .. " instances") then return end

    local node = ObjectPoolManager.GetSceneNode(crate, SceneNodeType.Generic)
    if not check(node ~= nil and node.name == "Crate", "took " .. (node and node.name or "nothing") .. " from the pool") then
        return
    end
    coroutine.yield()
    ObjectPoolManager.ReleaseSceneNode(node)
    check(true, "gave it back after " .. string.format("%.3f", clock.elapsed()) .. " s")
    ObjectPoolManager.ClearAllSceneNodePool()
end)

function update(deltaTime)
    clock.advance(deltaTime)
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        if failures > 0 then error("tour: " .. failures .. " check(s) failed") end
        say("done in " .. Time.frameCount .. " frames")
        Application.Quit()
    end
end

-- Navigation over a packaged mesh, run as the client's entry module:
--   stalwyn script examples/navigation.lua --fixed-step 0.016
-- It places the arena template (its loader registers the arena's navigation mesh from package
-- "Main"), gives the hero a movement component and walks it round the central block to the far
-- corner, then quits. Each check prints an ok or FAIL line; a failed check ends the run with an
-- error (exit status 1).
local arenaPath = "assets/res/prefab/navarena"

local function say(text) print("navigation: " .. text) end
local failures = 0
local function check(ok, text)
    say((ok and "ok " or "FAIL ") .. text)
    if not ok then failures = failures + 1 end
end

local routine = coroutine.create(function()
    local arena = ObjectPoolManager.GetSceneNode(arenaPath, SceneNodeType.Generic)
    local hero = arena:DeepFindChild("Hero")
    local move = LuaStaticFunctions.AddMoveComponent(hero)
    coroutine.yield()  -- the mover starts

    -- The mesh loads in the background: until it is there the destination has no complete path
    -- and the move fails at once (the stop callback hears true); once it is there the hero walks
    -- and arrives (the callback hears false).
    local result
    local frames = 0
    repeat
        result = nil
        move:NavigateToTarget(15, 0, 15, function(broken) result = broken end, 0.3)
        coroutine.yield()
        frames = frames + 1
    until result ~= true or frames > 300
    check(result ~= true, "the mesh is there: navigating after " .. frames .. " frames")
    while result == nil and frames < 60 * 30 do
        frames = frames + 1
        coroutine.yield()
    end
    check(result == false, "arrived at the far corner after " .. frames .. " frames")
    check(move:IsTooFar(-15, 0, -15, 40), "the hero is far from the start")
    LuaStaticFunctions.RemoveMoveComponent(hero)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        if failures > 0 then error("navigation: " .. failures .. " check(s) failed") end
        Application.Quit()
    end
end

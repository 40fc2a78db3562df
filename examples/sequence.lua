-- A packaged sequence, run as the client's entry module:
--   stalwyn script examples/sequence.lua --fixed-step 0.016
-- It takes the intro sequence of package "Main" from its pool and a stage template, binds the
-- sequence's animation, activation and signal tracks to the stage's nodes by path, then plays,
-- pauses, seeks and stops it. It prints each callback with the frame it came in (counted from
-- the first play), one ok or FAIL line per check, and exits 1 when any check failed.
local sequence = "assets/res/prefab/introsequence"
local stage = "assets/res/prefab/stage"
local T = TimelineManager
local failed = 0
local start = 0
local seen = {}

local function check(what, good)
    print("sequence: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function note(what)
    local frame = Time.frameCount - start
    seen[#seen + 1] = what
    print(string.format("sequence: frame %d %s", frame, what))
end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end
local function has(what)
    for _, w in ipairs(seen) do if w == what then return true end end
    return false
end

local routine = coroutine.create(function()
    local root = ObjectPoolManager.GetSceneNode(stage, SceneNodeType.Generic)
    check("the stage is placed", root ~= nil)
    local hero = TransfomrFindTool.DeepFindChild(root, "Hero")
    local banner = TransfomrFindTool.DeepFindChild(root, "Banner")
    TavroAnimationLua.GetTavroAnimationCom(hero, true)  -- the hero gets its animator

    local seq = ObjectPoolManager.GetSceneNode(sequence, SceneNodeType.Timeline)
    check("the sequence comes from its pool", seq ~= nil)
    T.InitTimeLineEvent(seq, function(director, kind, text) note("event " .. kind .. " " .. text) end)
    T.SetTimeLinePlayedCallBack(seq, function(director) note("played") end)
    T.SetTimeLinePausedCallBack(seq, function(director) note("paused") end)
    local stopped = function(director) note("stopped") end
    T.SetTimeLineStopedCallBack(seq, stopped)
    EventTriggerHelper.AddGraphStartListener(seq, function(d, l, s, o) note("graph start " .. s) end)
    EventTriggerHelper.AddTriggerBehaviourPlayListener(seq, function(d, l, s, o) note("trigger play " .. s) end)
    EventTriggerHelper.AddTriggerBehaviourPauseListener(seq, function(d, l, s, o) note("trigger pause " .. s) end)
    EventTriggerHelper.AddGraphStopListener(seq, function(d, l, s, o) note("graph stop " .. s) end)

    T.BindTimelineByFullPath(seq, { ["Stage/Hero"] = "Units/Hero", ["Stage/Banner"] = "Props/Banner",
        Cues = "Cues" }, root)
    local director = T.GetPlayableDirector(seq)
    check("the sequence lasts 2 s", director ~= nil and math.abs(director.duration - 2) < 1e-9)

    start = Time.frameCount
    T.Play(seq)
    check("playing raises played, graph start first", seen[1] == "graph start beat" and seen[2] == "played")
    while director.time < 0.75 and Time.frameCount - start < 600 do coroutine.yield() end
    check("the trigger clip reached its listener once", has("trigger play beat"))
    check("the banner is shown while its clip plays", banner.active)

    T.Pause(seq)
    local held = director.time
    wait(10)
    check("pausing holds the time", director.time == held)
    T.Resume(seq)
    wait(2)
    check("resuming goes on from there", director.time > held)

    T.Play(seq, 1.75)  -- seek: the frame at 1.75 s shows first
    check("seeking shows the frame at 1.75 s", math.abs(director.time - 1.75) < 1e-9 and not banner.active)
    wait(3)
    T.Stop(seq)
    check("stopping raises the graph stop and stopped", has("graph stop beat") and seen[#seen] == "stopped")
    T.RemoveTimeLineStoppedCallBack(seq, stopped)

    ObjectPoolManager.ReleaseSceneNode(seq)
    ObjectPoolManager.ReleaseSceneNode(root)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("sequence: %d failed", failed))
        if failed > 0 then error(failed .. " sequence checks failed") end
        Application.Quit()
    end
end

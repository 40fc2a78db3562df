-- A packaged skill sequence, run as the client's entry module:
--   stalwyn script examples/skill_sequence.lua --fixed-step 0.016
-- It takes the skill sequence of package "Main" from its pool and the stage template, binds the
-- sequence's tracks to the stage's nodes by path and plays it to its end. On the way it reads back
-- what the sequence drives: the caster's grid move and its move with height (transform events),
-- the prop's position lerp, and the subtitle and message events the scripts receive. It prints
-- one ok or FAIL line per check and exits 1 when any check failed.
local sequence = "assets/res/prefab/skilleventsequence"
local stage = "assets/res/prefab/stage"
local T = TimelineManager
local failed = 0
local events = {}

local function check(what, good)
    print("skill_sequence: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return math.abs(a - b) < 1e-4 end
local function at(node, x, y, z)
    local p = node.localPosition
    return near(p.x, x) and near(p.y, y) and near(p.z, z)
end
-- Where the sequence puts its nodes at sequence time t (s).
local function dash(t) local u = math.min(t, 1) return 2 * u, 0, -1.68 * u end
local function lift(t) return 2 * math.min(math.max(t - 0.5, 0), 1) end
local function leap(t) return math.min(2 * math.max(t - 1.5, 0), 1) end
local function hero_at(t)
    if t < 1.5 then return dash(t) end
    return 2, leap(t), -1.68
end
local function show(node)
    local p = node.localPosition
    return string.format("(%.3f, %.3f, %.3f)", p.x, p.y, p.z)
end

local routine = coroutine.create(function()
    local root = ObjectPoolManager.GetSceneNode(stage, SceneNodeType.Generic)
    check("the stage is placed", root ~= nil)
    local hero = TransfomrFindTool.DeepFindChild(root, "Hero")
    local banner = TransfomrFindTool.DeepFindChild(root, "Banner")

    local seq = ObjectPoolManager.GetSceneNode(sequence, SceneNodeType.Timeline)
    check("the skill sequence comes from its pool", seq ~= nil)
    T.InitTimeLineEvent(seq, function(director, kind, text)
        events[#events + 1] = kind .. " " .. text
        print(string.format("skill_sequence: event %d %s at %.3f s", kind, text, director.time))
    end)
    -- Listening to the sequence's triggers gives it the event component the lerp follows.
    EventTriggerHelper.AddGraphStartListener(seq, function() end)
    T.BindTimelineByFullPath(seq, { ["Caster/Move"] = "Units/Hero", Prop = "Props/Banner" }, root)
    local director = T.GetPlayableDirector(seq)
    check("the sequence lasts 3 s", director ~= nil and math.abs(director.duration - 3) < 1e-9)

    local start = Time.frameCount
    local function until_time(t)
        while director.time < t and director.playableGraphValid and Time.frameCount - start < 2000 do
            coroutine.yield()
        end
    end
    T.Play(seq)

    until_time(0.5)
    local t = director.time
    print(string.format("skill_sequence: mark %.3f s hero %s prop %s", t, show(hero), show(banner)))
    check("the dash moves the hero toward its cell on the ground", at(hero, hero_at(t)))
    check("the prop follows its clip", at(banner, 0, lift(t), 0))

    until_time(1.25)
    t = director.time
    print(string.format("skill_sequence: mark %.3f s hero %s prop %s", t, show(hero), show(banner)))
    check("the dash arrives on cell (5, 3)", at(hero, hero_at(t)))
    check("the subtitle started and ended, then the message came",
        events[1] == "0 skill_line_01" and events[2] == "1 skill_line_01" and events[3] == "2 hit, 3")

    until_time(1.75)
    t = director.time
    print(string.format("skill_sequence: mark %.3f s hero %s prop %s", t, show(hero), show(banner)))
    check("the leap lifts the hero at its speed", at(hero, hero_at(t)))
    check("the prop stands on its end once its clip is over", at(banner, 0, lift(t), 0))

    until_time(2.5)
    print(string.format("skill_sequence: mark %.3f s hero %s", director.time, show(hero)))
    check("the leap ends on its target", at(hero, 2, 1, -1.68))
    check("no further events came", #events == 3)

    T.Stop(seq)
    ObjectPoolManager.ReleaseSceneNode(seq)
    ObjectPoolManager.ReleaseSceneNode(root)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("skill_sequence: %d failed", failed))
        if failed > 0 then error(failed .. " skill_sequence checks failed") end
        Application.Quit()
    end
end

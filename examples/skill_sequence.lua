-- A packaged skill sequence, run as the client's entry module:
--   stalwyn script examples/skill_sequence.lua --fixed-step 0.016
-- It takes the skill sequence of package "Main" from its pool and the stage template, binds the
-- sequence's tracks to the stage's nodes by path and plays it to its end. On the way it reads back
-- what the sequence drives: the caster's grid move and its move with height (transform events),
-- the prop's position lerp, and the subtitle and message events the scripts receive. Then it
-- plays the post-effect sequence on a stage volume, reads the vignette and radial blur values back
-- at marks, and plays it again with both effects switched off in the quality settings, when the
-- volume keeps the values its prefab gives. Both times its shadow clip brings the main shadows in
-- while it plays, and the pipeline's own shadow settings come back at its end. It prints one ok or FAIL line per check and exits 1
-- when any check failed.
local sequence = "assets/res/prefab/skilleventsequence"
local stage = "assets/res/prefab/stage"
local postSequence = "assets/res/prefab/skillpostsequence"
local postStage = "assets/res/prefab/poststage"
local T = TimelineManager
local failed = 0
local events = {}

local function check(what, good)
    print("skill_sequence: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return a ~= nil and b ~= nil and math.abs(a - b) < 1e-4 end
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

-- The post-effect sequence on a volume whose prefab gives the vignette 0.1 and the blur 0.1:
-- the vignette clip (0.6) runs 0 to 1.5 s easing in and out over 0.5 s, the blur clip (0.8) runs
-- 0.5 to 1.5 s. A track mixes from the volume's own value by the clip's weight w: v + w (w a - v).
local authored = { intensity = 0.1, blur = 0.1 }
local function ease(t) return math.max(0, math.min(1, t / 0.5, (1.5 - t) / 0.5)) end
local function vignette_at(t)
    if t >= 1.5 then return authored.intensity end
    local w = ease(t)
    return authored.intensity + w * (w * 0.6 - authored.intensity)
end
local function blur_at(t)
    if t >= 0.5 and t < 1.5 then return 0.8 end
    return authored.blur
end

-- The shadow clip runs 0.5 to 1.5 s: distance 30 with 2 cascades, then the settings from before.
local function shadow_at(t, base)
    if t >= 0.5 and t < 1.5 then return 30, 2 end
    return base.distance, base.cascades
end
local function shadows()
    return { distance = RenderPipelineDebug.ShadowDistance(), cascades = RenderPipelineDebug.ShadowCascadeCount() }
end

local function play_post(gated)
    local root = ObjectPoolManager.GetSceneNode(postStage, SceneNodeType.Generic)
    local volume = TransfomrFindTool.DeepFindChild(root, "PostVolume")
    local seq = ObjectPoolManager.GetSceneNode(postSequence, SceneNodeType.Timeline)
    local label = gated and "gated " or ""
    check(label .. "the post stage and its sequence are placed", volume ~= nil and seq ~= nil)
    local function value(component, field) return RenderPipelineDebug.VolumeValue(volume, component, field) end
    check(label .. "the stage volume holds its prefab's profile",
        near(value("Vignette", "intensity"), authored.intensity) and near(value("Vignette", "smoothness"), 0.4)
        and near(value("RadialBlurV2Volume", "BlurRadius"), authored.blur)
        and value("Vignette", "noSuchField") == nil and value("Bloom", "intensity") == nil)
    T.BindTimelineByFullPath(seq, { Edge = "PostVolume", Burst = "PostVolume" }, root)
    -- Switching the sequence on applies the quality settings to its post-effect tracks.
    T.SetTimelineActive(seq, true)
    local director = T.GetPlayableDirector(seq)
    local start = Time.frameCount
    local function until_time(t)
        while director.time < t and director.playableGraphValid and Time.frameCount - start < 2000 do
            coroutine.yield()
        end
    end
    local base = shadows()
    check(label .. "the pipeline has shadow settings to read", base.distance ~= nil and base.cascades ~= nil)
    T.Play(seq)
    for _, mark in ipairs({ 0.25, 0.75, 1.25, 1.75 }) do
        until_time(mark)
        local t = director.time
        local intensity, blur = value("Vignette", "intensity"), value("RadialBlurV2Volume", "BlurRadius")
        print(string.format("skill_sequence: %spost mark %.3f s vignette %.4f blur %.4f", label, t,
            intensity or -1, blur or -1))
        if gated then
            check(string.format("gated post effects write nothing at %.2f s", mark),
                near(intensity, authored.intensity) and near(blur, authored.blur))
        else
            check(string.format("the vignette and the blur follow their clips at %.2f s", mark),
                near(intensity, vignette_at(t)) and near(blur, blur_at(t)))
        end
        local now = shadows()
        local distance, cascades = shadow_at(t, base)
        print(string.format("skill_sequence: %sshadow mark %.3f s distance %s cascades %s", label, t,
            tostring(now.distance), tostring(now.cascades)))
        check(string.format("%sthe shadow distance and cascades follow the shadow clip at %.2f s", label, mark),
            near(now.distance, distance) and now.cascades == cascades)
    end
    T.Stop(seq)
    local after = shadows()
    check(label .. "the shadow settings from before the clip are back once the sequence stops",
        near(after.distance, base.distance) and after.cascades == base.cascades)
    check(label .. "the volume is back on its own values once the sequence stops",
        near(value("Vignette", "intensity"), authored.intensity)
        and near(value("RadialBlurV2Volume", "BlurRadius"), authored.blur))
    return { seq, root }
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

    -- The gate reads each family's quality key when a sequence instance is switched on (again
    -- only once the quality level changes), so the gated run takes an instance of its own.
    local quality = QualityConfigManager.Instance
    local saved = {}
    for _, key in ipairs({ "Vignette", "RadialBlur" }) do
        if quality:ContainsKey(key) then saved[key] = quality:Get(key) end
        quality:Set(key, 1)
    end
    local open = play_post(false)
    quality:Set("Vignette", 0)
    quality:Set("RadialBlur", 0)
    local gated = play_post(true)
    for key, level in pairs(saved) do quality:Set(key, level) end
    for _, nodes in ipairs({ open, gated }) do
        ObjectPoolManager.ReleaseSceneNode(nodes[1])
        ObjectPoolManager.ReleaseSceneNode(nodes[2])
    end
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

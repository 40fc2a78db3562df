-- The story editor's preview of a packaged story, run as the client's entry module:
--   stalwyn script examples/story_preview.lua [--fixed-step 0.016]
-- It opens the story "harbor" of package "Main" (its actors, timeline and subtitle table all come
-- from the package): the captain and the mate stand at their scene positions below the story's
-- root as units of the preview squad, the captain's animation track plays a wave whose event
-- comes at 0.75 s, the mate walks from z 2 to z 4 between 1 s and 2 s, the cargo is shown
-- from 1.5 s to 2.5 s, and the talk panel shows subtitle 12 from 0.5 s to 1.5 s and 13 from 2 s.
-- At marks it prints what it checks, one ok or FAIL line each. Then it opens the story again with
-- three hostile subtitle tables from the package (an endless loop, a table that grows without
-- end, a command run through os.execute): each is refused with its reason and the client goes
-- on running frames. Exits 1 when any check failed.
local T = TransformStaticFunctions
local story = "assets/res/story/harbor/harbor"
local config = "assets/res/story/harbor/config/"
local failed = 0

local function check(what, good)
    print("story_preview: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return math.abs(a - b) < 1e-3 end

local routine = coroutine.create(function()
    local root = DebugStaticFunctions.PreviewStory(story, config)
    check("the story opens as a preview", root ~= nil and root.name == "Story_harbor")
    local director = TimelineManager.GetPlayableDirector(root)
    check("its timeline is bound and lasts 3 s", director ~= nil and near(director.duration, 3))
    local captain = T.GetChild(root, "Actor1")
    local mate = T.GetChild(root, "Actor2")
    local cargo = T.GetChild(root, "Actor3")
    local panel = T.GetChild(root, "StoryUIRoot/UIPanel_StoryTalk")
    check("every actor and the talk panel have a node", captain ~= nil and mate ~= nil and cargo ~= nil
        and panel ~= nil)

    local waveAt = nil
    AnimatorEventManager.AddAnimationEventListener(captain, function(_, _, text)
        if text == "wave" then waveAt = waveAt or director.time end
    end)

    -- Frames until the story reaches t (or a bounded number of frames went by).
    local function until_(t)
        local frames = 0
        while director.time < t and frames < 2000 do
            coroutine.yield()
            frames = frames + 1
        end
        return director.time
    end
    local function talk()
        local ui = WidgetManager.GetSceneUI_UIPanel(panel)
        if ui == nil or not ui.visible then return nil end
        local dialog = ui:GetChild("text_dialog").text
        if dialog == "" then return nil end
        return ui:GetChild("text_title").text .. ": " .. dialog
    end
    local function at(node, x, y, z)
        local px, py, pz = T.GetPosition(node)
        return near(px, x) and near(py, y) and near(pz, z), string.format("(%.3f, %.3f, %.3f)", px, py, pz)
    end

    local t = until_(0.25)
    print(string.format("story_preview: mark %.3f s", t))
    local good, where = at(captain, 1, 0, 12)
    check("the captain stands at his scene position below the root: " .. where, good)
    good, where = at(mate, -1, 0, 12)
    check("the mate stands at hers: " .. where, good)
    check("both are up and active", captain.active and mate.active)
    check("the cargo is hidden before its clip", not cargo.active)
    check("no subtitle is shown yet", talk() == nil)

    t = until_(1.2)
    print(string.format("story_preview: mark %.3f s", t))
    check(string.format("the captain's wave sent its event at 0.75 s (%.3f)", waveAt or -1),
        waveAt ~= nil and waveAt >= 0.75 and waveAt < 1.0)
    check("subtitle 12 is shown: " .. tostring(talk()), talk() == "Captain: The tide turns at dawn.")
    good, where = at(mate, -1, 0, 12 + 2 * (t - 1))
    check(string.format("the mate walks: %s at %.3f s", where, t), good)

    t = until_(1.75)
    print(string.format("story_preview: mark %.3f s", t))
    check("the cargo is shown during its clip", cargo.active)
    check("subtitle 12 has ended", talk() == nil)

    t = until_(2.3)
    print(string.format("story_preview: mark %.3f s", t))
    good, where = at(mate, -1, 0, 14)
    check("the mate has arrived: " .. where, good)
    check("subtitle 13 is shown: " .. tostring(talk()), talk() == "Mate: Then we sail at dawn.")

    t = until_(2.9)
    print(string.format("story_preview: mark %.3f s", t))
    check("the cargo is hidden after its clip", not cargo.active)
    check("subtitle 13 has ended", talk() == nil)
    LuaStaticFunctions.Destroy(root)

    -- Hostile configurations from the package: each is refused, the client keeps running.
    local hostile = {
        { folder = "assets/res/story/hostile/loop/", reason = "ran past its limit" },
        { folder = "assets/res/story/hostile/hugetable/", reason = "bytes of memory" },
        { folder = "assets/res/story/hostile/osexecute/", reason = "global 'os'" },
    }
    for _, case in ipairs(hostile) do
        local frame = Time.frameCount
        local ok, err = pcall(DebugStaticFunctions.PreviewStory, story, case.folder)
        print("story_preview: " .. case.folder .. ": " .. tostring(err))
        check(case.folder .. " is refused with its reason", not ok and tostring(err):find(case.reason, 1, true) ~= nil)
        coroutine.yield()
        check("the client runs the next frame", Time.frameCount > frame)
    end
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("story_preview: %d failed", failed))
        if failed > 0 then error(failed .. " story preview checks failed") end
        Application.Quit()
    end
end

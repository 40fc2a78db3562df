-- Authored content, run as the client's entry module:
--   stalwyn script examples/authored.lua [--fixed-step 0.016]
-- It places templates of package "Main" whose components and fields come from content alone and
-- reads back what the content set. One ok or FAIL line per check; exits 1 when any check failed.
-- Each section keeps to its own templates.
local failed = 0

local function check(what, good)
    print("authored: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end
local function place(name)
    return ObjectPoolManager.GetSceneNode("assets/res/prefab/" .. name, SceneNodeType.Generic)
end

-- ---- Characters, sequences and scene actions -------------------------------------------------
local function characters()
    -- Clip entries that play automatically.
    local hero = place("tavrohero")
    check("the character with clip entries is placed", hero ~= nil)
    local A = TavroAnimationLua
    local com = hero and A.GetTavroAnimationCom(hero)
    check("its animation component comes from the template", com ~= nil)
    wait(5)
    check("the entries load their clips by path", com ~= nil and A.IsContains(com, "stand")
        and A.GetClipName(com, "stand") == "hero_idle" and A.GetClipName(com, "sprint") == "hero_run")
    check("the first entry plays by itself", com ~= nil and A.IsPlaying(com, "stand")
        and A.GetTime(com, "stand") > 0)
    check("the second entry waits", com ~= nil and not A.IsPlaying(com, "sprint"))

    -- Baked texture animation and GPU skinning.
    check("the baked-animation crowd is placed", place("bakedcrowd") ~= nil)
    local skinned = place("skinnedcrowd")
    check("the GPU-skinned crowd is placed", skinned ~= nil)
    check("its animators sit on their nodes", skinned ~= nil and skinned:DeepFindChild("Walker") ~= nil)

    -- The character-select scene's sequence.
    check("the character-select template is placed", place("characterselect") ~= nil)

    -- A scene-action controller driven through SceneActionLuaTool.
    local stage = place("sceneactionstage")
    check("the scene-action stage is placed", stage ~= nil)
    local banner = stage and stage:DeepFindChild("Banner")
    local flag = stage and stage:DeepFindChild("Flag")
    wait(1)
    check("the default group hides the banner when the stage starts", banner ~= nil and not banner.active)
    check("group 2's flag waits hidden", flag ~= nil and not flag.active)
    SceneActionLuaTool.PlayOne(stage, 2)
    check("switching to group 2 shows the flag", flag ~= nil and flag.active)
    check("the start's group keeps running", banner ~= nil and not banner.active)
    SceneActionLuaTool.Stop(stage, 2)
    check("stopping group 2 hides the flag again", flag ~= nil and not flag.active)
    SceneActionLuaTool.PlayDefault(stage)
    check("the default replay keeps the banner hidden", banner ~= nil and not banner.active)
end

local routine = coroutine.create(function()
    characters()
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

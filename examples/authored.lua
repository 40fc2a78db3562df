-- Content authored as the editor would, read back as a script sees it:
--   stalwyn script examples/authored.lua [--fixed-step 0.016]
-- It places templates of package "Main" whose components and fields come from content alone and
-- reads back what the content set; each section keeps to its own templates.
-- Characters, sequences and scene actions: a character whose clip entries play by themselves, the
-- baked-animation and GPU-skinned crowds (the latter with material, mesh and baked clips named by
-- location), a rider on an authored spline, the character-select template, and a scene-action
-- controller driven through SceneActionLuaTool.
-- Environment: the packaged stage "envstage" carries its environment as content: an environment
-- driver with its main and fill lights, sky and post volume, a region whose show/hide items show
-- by day, by night, or through everything, a light-preset controller that names its preset list by
-- asset and applies the preset "night" when it starts, a weather controller, and a scene template's
-- lightmap slots. The script places it, lets the environment run, checks what shows by day,
-- switches the preset by id and reads the post volume's profile back; then the packaged sequence
-- "weathersequence" plays an animation clip on the controller's node whose events call its
-- actions Day2Night (at 0.1 s) and Rain (at 0.5 s), both fading over the controller's 2 s: the
-- night item comes as the night does and goes again as the rain comes, the day item goes, the item
-- kept through everything stays.
-- Weather controller: a second "envstage" gives the script its weather controller
-- (LuaStaticFunctions.GetCorvaneWeatherCtrl); the script reads the settings the content gave it,
-- sets it to switch at once and calls its actions, reading the environment's answer back from the
-- region's show/hide items and the rain keyword. Prints ok/FAIL lines and exits with 1 when one
-- fails.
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
local function place(name)
    return ObjectPoolManager.GetSceneNode("assets/res/prefab/" .. name, SceneNodeType.Generic)
end

-- ---- GPU skinning from the package -----------------------------------------------------------
-- The crowd's animators name their material, mesh and baked clips by location; when they wake they
-- hand the material and mesh to their renderer and filter and play from the baked data.
local function skinnedFromPackage(crowd)
    local runner = crowd and find(crowd, "Runner")
    local walker = crowd and find(crowd, "Walker")
    local material = runner and MaterialStaticFunctions.Get(runner)
    check("skinning: the runner's renderer draws the packaged material", material ~= nil and material.name == "CrowdBody")
    local idler = crowd and find(crowd, "Idler")
    local idleMaterial = idler and MaterialStaticFunctions.Get(idler)
    check("skinning: the instance's renderer names the same material", idleMaterial ~= nil and idleMaterial.name == "CrowdBody")
    wait(2)
    -- The model-matrix animator packs its values into the node's scale: x kept, the frame in y,
    -- the mirror flag (1000 for a negative x) plus blend frame and progress in z.
    local s = walker and walker.localScale
    check("skinning: the mirrored walker's animator packs its frame into the scale",
        s ~= nil and near(s.x, -1) and near(s.y, 0) and near(s.z, 1000))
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
    skinnedFromPackage(skinned)

    -- A rider on an authored spline: the container's knots and the follower's reference are content.
    local ride = place("splineride")
    local rider = ride and find(ride, "Rider")
    wait(2)
    local p = rider and rider.localPosition
    check("the rider sits half-way along the authored track", p ~= nil and near(p.x, 0) and near(p.y, 0)
        and math.abs(p.z - 3) < 1e-3)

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

-- ---- Environment -----------------------------------------------------------------------------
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

    local T = TimelineManager
    local seq = ObjectPoolManager.GetSceneNode("assets/res/prefab/weathersequence", SceneNodeType.Timeline)
    check("environment: the weather sequence is placed", seq ~= nil)
    T.BindTimelineByFullPath(seq, { Weather = "Weather" }, root)
    T.Play(seq)
    local day, night, awning = find(root, "DayLamp"), find(root, "NightLamp"), find(root, "Awning")
    local nightShown = false
    local t0 = Time.time
    -- Night by 2.1 s, full rain by 2.5 s of game time; bounded in game time and in real time.
    local r0 = Time.realtimeSinceStartup
    while Time.time - t0 < 3 and Time.realtimeSinceStartup - r0 < 30 do
        if night.active then nightShown = true end
        coroutine.yield()
    end
    check("environment: the sequence's event brings the night, and the night item with it", nightShown)
    check("environment: the day item is gone by night", not day.active)
    check("environment: the night item goes as the sequence's rain comes", not night.active)
    check("environment: the item kept through the rain stays", awning.active)
    T.Stop(seq)
    ObjectPoolManager.ReleaseSceneNode(seq)
    ObjectPoolManager.ReleaseSceneNode(root)
end

-- ---- Weather controller ----------------------------------------------------------------------
local function weatherControl()
    local root = place("envstage")
    check("weather controller: the stage is placed", root ~= nil)
    if root == nil then return end
    wait(3)
    local ctrl = LuaStaticFunctions.GetCorvaneWeatherCtrl(find(root, "Weather"))
    check("weather controller: the script takes it from its node", ctrl ~= nil)
    check("weather controller: a node without one gives nil",
        LuaStaticFunctions.GetCorvaneWeatherCtrl(root) == nil and LuaStaticFunctions.GetCorvaneWeatherCtrl(nil) == nil)
    if ctrl == nil then
        ObjectPoolManager.ReleaseSceneNode(root)
        return
    end
    check("weather controller: the settings come from the content", ctrl.fade == true and near(ctrl.fadeTime, 2)
        and near(ctrl.skyPercent, 0) and ctrl.m_FlashSwitch == true)
    check("weather controller: its drivers are the stage's", ctrl.rain ~= nil and ctrl.env ~= nil
        and ctrl.dayAndNight ~= nil and ctrl.snow == nil)

    local day, night, awning = find(root, "DayLamp"), find(root, "NightLamp"), find(root, "Awning")
    local function raining() return EnvironmentDebug.IsKeywordEnabled("WEATHER_RAIN_ON") end
    -- The environment answers in its next update; bounded in frames and in real time.
    local function settle(good)
        local r0 = Time.realtimeSinceStartup
        for _ = 1, 30 do
            if good() or Time.realtimeSinceStartup - r0 > 30 then break end
            coroutine.yield()
        end
        return good()
    end
    ctrl.fadeTime = 0  -- every action switches at once from here on
    check("weather controller: the script's setting holds", near(ctrl.fadeTime, 0))
    -- A rain request faded out (fade off) makes the region look at its items again without
    -- raining: the stage, back from the pool with its items as the last rain left them, shows the
    -- day.
    ctrl.fade = false
    ctrl:Rain()
    check("weather controller: a faded-out rain shows the stage by day, dry",
        settle(function() return day.active and not night.active end) and not raining())
    ctrl.fade = true

    ctrl:Day2Night()
    check("weather controller: Day2Night brings the night item and takes the day item",
        settle(function() return night.active and not day.active end))
    ctrl:Rain()
    check("weather controller: Rain switches the rain on", settle(raining))
    check("weather controller: the night item goes in the rain, the item kept through it stays",
        not night.active and awning.active)
    ctrl:Clear()
    check("weather controller: Clear takes the rain away", settle(function() return not raining() end))

    -- Night2Day and SetDayNightPer move the day at once; a faded-out rain shows it.
    ctrl:Night2Day()
    ctrl.fade = false
    ctrl:Rain()
    check("weather controller: Night2Day brings the day back",
        settle(function() return day.active and not night.active end) and not raining())
    ctrl:SetDayNightPer(1)
    ctrl:Rain()
    check("weather controller: SetDayNightPer(1) makes it night",
        settle(function() return night.active and not day.active end))
    ctrl:SetDayNightPer(0)
    ctrl:Rain()
    check("weather controller: SetDayNightPer(0) makes it day",
        settle(function() return day.active and not night.active end))
    ctrl.fade = true
    check("weather controller: Snow, Flash and DisableRainPS run without the stage's snow and flash drivers",
        pcall(function()
            ctrl:Snow()
            ctrl:Flash()
            ctrl:DisableRainPS()
        end) and awning.active)
    ObjectPoolManager.ReleaseSceneNode(root)
end

-- ---- Script-library components ----------------------------------------------------------------
-- The packaged template "minimap" carries a minimap area, a map camera whose cull distances come
-- from a data asset named by location, the login screen's skeleton references, and a racing car
-- and coin: the coin reports the item key its content set once the car reaches it.
local function scriptComponents()
    local map = place("minimap")
    check("scripts: the minimap template is placed", map ~= nil)
    if map == nil then return end
    local camera = TransformStaticFunctions.GetCameraComponent(find(map, "MapCamera"))
    check("scripts: its map camera comes from the template",
        camera ~= nil and camera.orthographic and near(camera.orthographicSize, 50))
    local G = GameRacingStaticFunction
    local hits = {}
    G.SetCollisionCallback({ name = "coin" }, function(t, key) hits[#hits + 1] = t.name .. key end)
    local x, y, z = TransformStaticFunctions.GetPosition(find(map, "Coin"))
    G.AddCar(find(map, "Car"), map, x, y, z)
    local r0 = Time.realtimeSinceStartup
    while #hits == 0 and Time.realtimeSinceStartup - r0 < 10 do coroutine.yield() end
    check("scripts: the coin reports the item key its content set", hits[1] == "coin7")
    G.ClearCollisionCallback()
    ObjectPoolManager.ReleaseSceneNode(map)
end

local routine = coroutine.create(function()
    characters()
    environment()
    weatherControl()
    scriptComponents()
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

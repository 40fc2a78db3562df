-- The render pipeline's frame, run as the client's entry module:
--   stalwyn script examples/render.lua [--fixed-step 0.016]
-- It switches post-processing, the game's effect volumes, the film tonemapping, the opaque copy and
-- the quality level, and after each switch prints the passes every camera recorded in the last
-- frame, checking that the switch shows; then it places a reflective floor and checks that the
-- screen-space reflection runs while the floor is there. Prints ok/FAIL lines and exits with 1 when a check fails.
local failures = 0

local function check(name, cond)
    print("render: " .. (cond and "ok " or "FAIL ") .. name)
    if not cond then failures = failures + 1 end
end

local function frame(label)
    coroutine.yield()
    coroutine.yield()
    local passes = RenderPipelineDebug.FramePasses()
    print("-- " .. label)
    io.write(passes)
    return passes
end

local routine = coroutine.create(function()
    local plain = frame("plain frame")
    check("every camera draws its opaque objects", plain:find("DrawOpaqueObjects", 1, true) ~= nil)
    check("the last camera blits to the screen", plain:find("FinalBlit", 1, true) ~= nil)
    check("no post-processing while it is off", plain:find("PostProcessing", 1, true) == nil)

    RenderPipelineDebug.SetPostProcessing(true)
    local post = frame("post-processing on, no effect active")
    check("post-processing runs", post:find("PostProcessing", 1, true) ~= nil)
    check("no effect step without an active effect", post:find("CircleBlur", 1, true) == nil)
    check("post-processing builds the colour-grading table", post:find("ColorGradingLut", 1, true) ~= nil)

    RenderPipelineDebug.SetEffectActive("Tonemapping", true)
    local film = frame("film tonemapping on")
    check("the film curve replaces the colour-grading table", film:find("ColorGradingLut", 1, true) == nil
        and film:find("PostProcessing", 1, true) ~= nil)
    RenderPipelineDebug.SetEffectActive("Tonemapping", false)

    check("the circle blur is a known effect", RenderPipelineDebug.SetEffectActive("CircleBlurVolume", true))
    RenderPipelineDebug.SetEffectActive("UniqueSkillVolume", true)
    RenderPipelineDebug.SetEffectActive("RadialBlurV2Volume", true)
    check("an unknown effect is refused", not RenderPipelineDebug.SetEffectActive("NoSuchVolume", true))
    local effects = frame("circle blur, radial blur and unique skill on")
    local circle = effects:find("CircleBlur", 1, true)
    local radial = effects:find("RadialBlur", 1, true)
    local skill = effects:find("UniqueSkill", 1, true)
    check("the effects run in their fixed order", circle ~= nil and radial ~= nil and skill ~= nil
        and circle < radial and radial < skill)
    local _, radialSteps = effects:gsub("RadialBlur", "")
    check("the radial blur takes its two steps", radialSteps >= 2)

    RenderPipelineDebug.SetEffectActive("CircleBlurVolume", false)
    RenderPipelineDebug.SetEffectActive("UniqueSkillVolume", false)
    RenderPipelineDebug.SetEffectActive("RadialBlurV2Volume", false)
    local off = frame("effects off again")
    check("switched-off effects draw nothing", off:find("CircleBlur", 1, true) == nil
        and off:find("UniqueSkill", 1, true) == nil)

    VolumeStaticFunctions.SetPipelineColorCopyEnable(true)
    local copy = frame("opaque copy asked for")
    check("the opaque copy runs on demand", copy:find("CopyColor", 1, true) ~= nil)
    VolumeStaticFunctions.SetPipelineColorCopyEnable(false)
    local nocopy = frame("opaque copy no longer asked for")
    check("the opaque copy stops with the demand", nocopy:find("CopyColor", 1, true) == nil)

    DebugStaticFunctions.SetQualityLevel(0)
    DebugStaticFunctions.setShadowMapResolution(1024)
    local low = frame("quality level 0")
    check("the frame still renders at another quality level", low:find("DrawOpaqueObjects", 1, true) ~= nil)

    -- ---- the screen-space reflection ------------------------------------------------------------
    -- The packaged floor "reflectfloor" marks its plane as reflective. The reflection is drawn for
    -- world cameras (the UI layer is the UI camera's), so the main camera gives that layer up here.
    local camera = CameraStaticFunction.GetMainCamera()
    local mask = camera.cullingMask
    camera.cullingMask = mask & ~(1 << 5)
    local unmarked = frame("a world camera, no reflective plane")
    check("no reflection without a marked plane", unmarked:find("SSPR", 1, true) == nil)
    local floor = ObjectPoolManager.GetSceneNode("assets/res/prefab/reflectfloor", SceneNodeType.Generic)
    check("the reflective floor is placed", floor ~= nil)
    local marked = frame("the reflective floor is marked")
    check("the reflection runs while a plane is marked", marked:find("SSPR", 1, true) ~= nil)
    ObjectPoolManager.ReleaseSceneNode(floor)
    local released = frame("the reflective floor is back in its pool")
    check("the reflection stops with the last marked plane", released:find("SSPR", 1, true) == nil)
    camera.cullingMask = mask
    ObjectPoolManager.ClearAllSceneNodePool()
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        -- A script error ends a script run with exit code 1.
        if failures > 0 then error("render: " .. failures .. " checks failed") end
        print("render: all checks passed")
        Application.Quit()
    end
end

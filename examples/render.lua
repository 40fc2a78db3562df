-- The render pipeline's frame, run as the client's entry module:
--   stalwyn script examples/render.lua [--fixed-step 0.016]
-- It switches post-processing, the game's effect volumes, the film tonemapping, the opaque copy and
-- the quality level, and after each switch prints the passes every camera recorded in the last
-- frame, checking that the switch shows; then it reads back the ambient-occlusion globals the
-- executed pass left in the shader state, and places a reflective floor and checks that the
-- screen-space reflection runs while the floor is there. Prints ok/FAIL lines and exits with 1
-- when a check fails.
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

    -- === ambient occlusion: the pass's globals reach the shader state ==================
    -- The main camera's buffer is executed pass by pass, so what the occlusion pass sets is what
    -- the shaders see after the frame.
    -- Occlusion is for world cameras: the main camera stops drawing the UI layer (5), as the
    -- game's world camera does.
    local main = CameraStaticFunction.GetMainCamera()
    local mask = main.cullingMask
    main.cullingMask = mask & ~(1 << 5)
    RenderPipelineDebug.SetPostProcessing(true)
    local ao = frame("ambient occlusion on the world camera")
    check("the occlusion pass runs", ao:find("HBAO", 1, true) ~= nil)
    local G = RenderPipelineDebug.GlobalFloat
    local function near(a, b, eps) return a ~= nil and math.abs(a - b) <= eps end
    local height = RenderPipelineDebug.MainCameraPixelHeight()
    local fov = main.fieldOfView
    local t = math.tan(fov * 0.5 * 0.017453292)
    local radius = 1.2 * 0.5 * (height // 2) / (2 * t)
    print(string.format("-- HBAO at height %d, fov %.1f: _Radius %.3f (expected %.3f), _MaxRadiusPixelCount %.3f, "
        .. "_AOMultiplier %.4f, _NegativeInverseSquareRadius %.4f", height, fov, G("_Radius") or -1, radius,
        G("_MaxRadiusPixelCount") or -1, G("_AOMultiplier") or -1, G("_NegativeInverseSquareRadius") or -1))
    check("the design screen's main camera covers every row", height == 1080)
    check("_Radius follows the target height and the field of view", near(G("_Radius"), radius, 0.01))
    check("_MaxRadiusPixelCount is capped against the 1920 x 1080 reference",
        near(G("_MaxRadiusPixelCount"), 128.0, 0.01))
    check("_AOMultiplier is 2 / (1 - angle bias)", near(G("_AOMultiplier"), 2 / 0.95, 1e-3))
    check("_NegativeInverseSquareRadius is -1 / radius^2", near(G("_NegativeInverseSquareRadius"), -1 / 1.44, 1e-3))
    check("_Intensity and _BlurSharpness are the settings", near(G("_Intensity"), 1, 1e-6)
        and near(G("_BlurSharpness"), 8, 1e-6))
    main.cullingMask = mask
    -- === end of ambient occlusion =================================================================
    -- ---- the screen-space reflection ------------------------------------------------------------
    -- The packaged floor "reflectfloor" marks its plane as reflective. The reflection is drawn for
    -- world cameras (the UI layer is the UI camera's), so the main camera gives that layer up here.
    local camera = CameraStaticFunction.GetMainCamera()
    local floorMask = camera.cullingMask
    camera.cullingMask = floorMask & ~(1 << 5)
    local unmarked = frame("a world camera, no reflective plane")
    check("no reflection without a marked plane", unmarked:find("SSPR", 1, true) == nil)
    local floor = ObjectPoolManager.GetSceneNode("assets/res/prefab/reflectfloor", SceneNodeType.Generic)
    check("the reflective floor is placed", floor ~= nil)
    local marked = frame("the reflective floor is marked")
    check("the reflection runs while a plane is marked", marked:find("SSPR", 1, true) ~= nil)
    ObjectPoolManager.ReleaseSceneNode(floor)
    local released = frame("the reflective floor is back in its pool")
    check("the reflection stops with the last marked plane", released:find("SSPR", 1, true) == nil)
    camera.cullingMask = floorMask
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

-- Quality levels switched from a script, run as the client's entry module:
--   stalwyn script examples/quality.lua [--fixed-step 0.016]
-- For each engine quality level it applies the game's rendering LOD choices for that level
-- (effect LOD, post-processing, anti-aliasing, render scale, copies, planar reflection and the
-- global light switches), then prints what changed and checks it in the next frames: the
-- pipeline's passes, the effect volumes, the LOD values and the light switches. Prints ok/FAIL
-- lines and exits with 1 when a check fails.
local failures = 0

local function check(name, cond)
    print("quality: " .. (cond and "ok " or "FAIL ") .. name)
    if not cond then failures = failures + 1 end
end

local function frame()
    coroutine.yield()
    coroutine.yield()
    return RenderPipelineDebug.FramePasses()
end

local function has(passes, name) return passes:find(name, 1, true) ~= nil end

-- What the game picks per engine level (0 the lowest).
local levels = {
    [0] = { name = "Low", lod = RenderingLodType.Low, effectLod = 3, post = false,
            aa = CustomAntiAliasingType.None, scale = 0.7, copyColor = false, reflection = false,
            rim = false, specular = true, emissive = true },
    [1] = { name = "Medium", lod = RenderingLodType.Medium, effectLod = 2, post = true,
            aa = CustomAntiAliasingType.FXAA, scale = 0.85, copyColor = true, reflection = false,
            rim = true, specular = false, emissive = false },
    [2] = { name = "High", lod = RenderingLodType.High, effectLod = 1, post = true,
            aa = CustomAntiAliasingType.MSAA_4x, scale = 1.0, copyColor = true, reflection = true,
            rim = true, specular = false, emissive = false },
}

local function apply(level, choice)
    DebugStaticFunctions.SetQualityLevel(level)
    RenderingLodSettings.SwitchRenderingLodType(choice.lod)
    RenderingLodSettings.SetEffectLodLevel(choice.effectLod)
    RenderingLodSettings.UsePostProcessing(choice.post)
    RenderPipelineDebug.SetPostProcessing(choice.post)  -- the overlay cameras follow the main one
    RenderingLodSettings.SetAntiAliasing(choice.aa)
    RenderingLodSettings.SetRenderScale(choice.scale)
    RenderingLodSettings.IsEnableCopyColorPass = choice.copyColor
    RenderingLodSettings.EnablePlannarReflection = choice.reflection
    RenderingLodSettings.EnableRimLight = choice.rim
    RenderingLodSettings.EnableCloseSpecular = choice.specular
    RenderingLodSettings.CloseEmissive = choice.emissive
end

local routine = coroutine.create(function()
    -- An effect volume and a colour copy are asked for throughout: the level decides whether
    -- they run.
    RenderPipelineDebug.SetEffectActive("CircleBlurVolume", true)
    VolumeStaticFunctions.SetPipelineColorCopyEnable(true)
    local previous = nil
    for level = 0, 2 do
        local choice = levels[level]
        apply(level, choice)
        local passes = frame()
        print(string.format("-- level %d (%s): effect LOD %d, post-processing %s, anti-aliasing %d, "
            .. "render scale %.2f, colour copy %s, planar reflection %s, rim light %s",
            level, choice.name, RenderingLodSettings.EffectLodLevel,
            tostring(RenderingLodSettings.EnablePostPorcessing), choice.aa, choice.scale,
            tostring(RenderingLodSettings.IsEnableCopyColorPass),
            tostring(RenderingLodSettings.EnablePlannarReflection),
            tostring(RenderingLodSettings.EnableRimLight)))
        if previous then
            print(string.format("   changed from %s: effect LOD %d -> %d, post-processing %s -> %s",
                previous.name, previous.effectLod, choice.effectLod, tostring(previous.post), tostring(choice.post)))
        end
        local tag = " at " .. choice.name
        check("the LOD tier is stored" .. tag, RenderingLodSettings.sRenderingLodType == choice.lod)
        check("the effect LOD level follows" .. tag, RenderingLodSettings.EffectLodLevel == choice.effectLod)
        check("the post-processing switch follows" .. tag, RenderingLodSettings.EnablePostPorcessing == choice.post)
        check("the pipeline runs post-processing only when on" .. tag, has(passes, "PostProcessing") == choice.post)
        check("the effect volume draws only with post-processing" .. tag, has(passes, "CircleBlur") == choice.post)
        check("the colour copy runs only when allowed" .. tag, has(passes, "CopyColor") == choice.copyColor)
        check("the frame still draws its opaque objects" .. tag, has(passes, "DrawOpaqueObjects"))
        check("the planar reflection switch follows" .. tag,
            RenderingLodSettings.EnablePlannarReflection == choice.reflection)
        check("the light switches follow" .. tag, RenderingLodSettings.EnableRimLight == choice.rim
            and RenderingLodSettings.EnableCloseSpecular == choice.specular
            and RenderingLodSettings.CloseEmissive == choice.emissive)
        previous = choice
    end
    -- Anti-aliasing values that are no sample count are refused and change nothing.
    RenderingLodSettings.SetAntiAliasing(6)
    check("a scene without a render settings control has none", RenderingSettingCtrl.GetInstance() == nil)
    RenderPipelineDebug.SetEffectActive("CircleBlurVolume", false)
    VolumeStaticFunctions.SetPipelineColorCopyEnable(false)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        if failures > 0 then error("quality: " .. failures .. " checks failed") end
        print("quality: all checks passed")
        Application.Quit()
    end
end

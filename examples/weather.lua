-- The environment system, run as the client's entry module:
--   stalwyn script examples/weather.lua [--fixed-step 0.016]
-- It blends the two environment profiles of package "Main" ("clear" as the weather-default look,
-- "storm" as the weather look) over 600 frames, the main-weather fade following the frame count.
-- At frames 0, 150, 300, 450 and 600 it prints the global shader values the cameras got when
-- they began rendering and checks them against the values worked out by hand below. Prints
-- ok/FAIL lines and exits with 1 when a check fails.
local E = EnvironmentDebug
local failures = 0

local function check(name, cond)
    print("weather: " .. (cond and "ok " or "FAIL ") .. name)
    if not cond then failures = failures + 1 end
end

local function vec(name)
    return { E.GlobalVectorComponent(name, 0), E.GlobalVectorComponent(name, 1),
             E.GlobalVectorComponent(name, 2), E.GlobalVectorComponent(name, 3) }
end

local function near(got, want)
    for i = 1, #want do
        if math.abs(got[i] - want[i]) > 1e-4 then return false end
    end
    return true
end

local function show(v)
    return string.format("(%.6f, %.6f, %.6f, %.6f)", v[1], v[2], v[3], v[4])
end

-- By hand. Each profile is first combined with the default day base (every factor 1, fog on from
-- 20 units at exposure 0, height fog at 0, colour (0.6, 0.85, 1)):
--   clear: scene (1, 0.9, 0.8); fog from 0 + 20 * 2^0 = 20 at exposure 0, colour (0.6, 0.85, 1).
--   storm: scene (0.4, 0.5, 0.6); main light 0.5; fog from 0 + 20 * 2^-2 = 5 at exposure -2,
--          colour (0.5 * 0.6, 0.5 * 0.85, 0.5 * 1).
-- At fade w the look is their interpolation: scene (1 - 0.6w, 0.9 - 0.4w, 0.8 - 0.2w), plus the
-- flash colour (0, 0, 0, 1); fog start 20 - 15w at exposure -2w, so with r = 0.004 * 2^(2w) the
-- fog parameters are (-r, 0.02, (20 - 15w) r, -0.528766); the main light is the scene colour
-- times 1 - 0.5w.
local marks = {
    { frame = 0, w = 0.0,
      scene = { 1.0, 0.9, 0.8, 2.0 }, fog = { -0.004, 0.02, 0.08, -0.528766 },
      fogColor = { 0.6, 0.85, 1.0, 1.0 }, mainLight = { 1.0, 0.9, 0.8, 1.0 } },
    { frame = 150, w = 0.25,
      scene = { 0.85, 0.8, 0.75, 2.0 }, fog = { -0.00565685, 0.02, 0.0919239, -0.528766 },
      fogColor = { 0.525, 0.74375, 0.875, 1.0 }, mainLight = { 0.74375, 0.7, 0.65625, 1.0 } },
    { frame = 300, w = 0.5,
      scene = { 0.7, 0.7, 0.7, 2.0 }, fog = { -0.008, 0.02, 0.1, -0.528766 },
      fogColor = { 0.45, 0.6375, 0.75, 1.0 }, mainLight = { 0.525, 0.525, 0.525, 1.0 } },
    { frame = 450, w = 0.75,
      scene = { 0.55, 0.6, 0.65, 2.0 }, fog = { -0.0113137, 0.02, 0.0989949, -0.528766 },
      fogColor = { 0.375, 0.53125, 0.625, 1.0 }, mainLight = { 0.34375, 0.375, 0.40625, 1.0 } },
    { frame = 600, w = 1.0,
      scene = { 0.4, 0.5, 0.6, 2.0 }, fog = { -0.016, 0.02, 0.08, -0.528766 },
      fogColor = { 0.3, 0.425, 0.5, 1.0 }, mainLight = { 0.2, 0.25, 0.3, 1.0 } },
}

local routine = coroutine.create(function()
    check("the blend of two packaged profiles starts",
        E.BlendProfiles("assets/res/environment/clear", "assets/res/environment/storm", 600))
    local waited = 0
    while E.BlendFrame() < 0 and not E.BlendFailed() and waited < 600 do
        waited = waited + 1
        coroutine.yield()
    end
    check("both profiles load from the package", E.BlendFrame() >= 0)
    if E.BlendFrame() < 0 then return end
    for _, m in ipairs(marks) do
        -- The values read now are the ones the cameras got in the frame that pushed this mark.
        while E.BlendFrame() < m.frame do coroutine.yield() end
        local scene, fog = vec("_GlobalSceneColor"), vec("_GlobalFogParams")
        local fogColor, mainLight = vec("_GlobalFogColor"), vec("_GlobalSceneMainLightColor")
        print(string.format("weather: frame %d fade %.2f scene %s fog %s fog colour %s main light %s",
            E.BlendFrame(), m.w, show(scene), show(fog), show(fogColor), show(mainLight)))
        local at = " at frame " .. m.frame
        check("the scene colour" .. at, E.BlendFrame() == m.frame and near(scene, m.scene))
        check("the fog parameters" .. at, near(fog, m.fog))
        check("the fog colour" .. at, near(fogColor, m.fogColor))
        check("the main light colour" .. at, near(mainLight, m.mainLight))
    end
    check("no camera draws with the weather mask without rain or snow", E.GlobalFloat("_WeatherMaskOn") == 0)
    check("the weather keywords stay off", not E.IsKeywordEnabled("WEATHER_RAIN_ON")
        and not E.IsKeywordEnabled("WEATHER_SNOW_ON"))
    E.StopBlend()
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        -- A script error ends a script run with exit code 1.
        if failures > 0 then error("weather: " .. failures .. " checks failed") end
        print("weather: all checks passed")
        Application.Quit()
    end
end

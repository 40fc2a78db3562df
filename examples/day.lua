-- A day of weather, run as the client's entry module:
--   stalwyn script examples/day.lua [--fixed-step 0.016]
-- The debug day (EnvironmentDebug.StartDay) holds the packaged "clear" profile as the
-- weather-default look, a rain driver and a lightning driver under the scene's weather controller,
-- a main light of colour (1, 1, 0.5) at intensity 2 and one rain camera particle system (2000
-- particles, start size 0.1 to 0.4). Over 3000 frames of this script the day is clear, the rain
-- comes in (frames 300 to 1000), lightning strikes in the steady rain (frame 1200), and the rain
-- goes again (frames 2000 to 2700). This script sets the rain's fade share every frame, so its
-- frames, not the clock, say how far the rain has come; the lightning runs on the engine clock,
-- so the script waits for it to end. At marks it checks the blended values the cameras got, the
-- particle settings and the main light against the numbers worked out by hand below. Prints
-- ok/FAIL lines and exits with 1 when a check fails.
local E = EnvironmentDebug
local failures = 0

local function check(name, cond)
    print("day: " .. (cond and "ok " or "FAIL ") .. name)
    if not cond then failures = failures + 1 end
end

local function vec(name)
    return { E.GlobalVectorComponent(name, 0), E.GlobalVectorComponent(name, 1),
             E.GlobalVectorComponent(name, 2), E.GlobalVectorComponent(name, 3) }
end

local function near(got, want, eps)
    for i = 1, #want do
        if math.abs(got[i] - want[i]) > (eps or 1e-4) then return false end
    end
    return true
end

local function show(v)
    return string.format("(%.6f, %.6f, %.6f, %.6f)", v[1], v[2], v[3], v[4])
end

-- By hand. The rain starts its effect halfway through its fade (sky share 0.5), so a fade share p
-- gives the rain the weight w = (p - 0.5) / 0.5 in the blend. Combined with the default day base:
--   clear: scene (1, 0.9, 0.8); main light 1; fog from 20 at exposure 0, colour (0.6, 0.85, 1).
--   rain:  scene (0.8, 0.8, 0.8); main light 0.25; fog from 0 + 20 * 2^-2 = 5 at exposure -2,
--          colour (0.5 * 0.6, 0.6 * 0.85, 0.7 * 1).
-- At weight w: scene (1 - 0.2w, 0.9 - 0.1w, 0.8, 1); fog colour (0.6 - 0.3w, 0.85 - 0.34w,
-- 1 - 0.3w, 1); fog start 20 - 15w at exposure -2w, so with r = 0.004 * 2^(2w) the fog parameters
-- are (-r, 0.02, (20 - 15w) r, -0.528766); the main light colour is the light's (2, 2, 1) times
-- the look's intensity 1 - 0.75w times the scene colour. The wet-surface values with q = sqrt(w)
-- are (q / 0.1, q / 0.15, -0.3 q / 0.1, -0.5 q / 0.15); the rain particles are 2000w (cut toward
-- zero) with start sizes up to the larger of 0.4w and 0.1.
local function expected(w)
    local r = 0.004 * 2 ^ (2 * w)
    local scene = { 1 - 0.2 * w, 0.9 - 0.1 * w, 0.8, 1 }
    local i = 1 - 0.75 * w
    local q = math.sqrt(w)
    return {
        scene = scene,
        fog = { -r, 0.02, (20 - 15 * w) * r, -0.528766 },
        fogColor = { 0.6 - 0.3 * w, 0.85 - 0.34 * w, 1 - 0.3 * w, 1 },
        mainLight = { 2 * i * scene[1], 2 * i * scene[2], i * scene[3], 1 },
        rain = { q / 0.1, q / 0.15, -0.3 * q / 0.1, -0.5 * q / 0.15 },
        particles = math.floor(2000 * w),
        size = math.max(0.4 * w, 0.1),
    }
end

-- Spot checks of the formulas above, worked out fully by hand.
local handWorked = {
    { w = 0.25, mainLight = { 1.54375, 1.421875, 0.65, 1 }, fogColor = { 0.525, 0.765, 0.925, 1 },
      fog = { -0.00565685, 0.02, 0.0919239, -0.528766 }, rain = { 5, 10 / 3, -1.5, -5 / 3 } },
    { w = 1, mainLight = { 0.4, 0.4, 0.2, 1 }, fogColor = { 0.3, 0.51, 0.7, 1 },
      fog = { -0.016, 0.02, 0.08, -0.528766 }, rain = { 10, 20 / 3, -3, -10 / 3 } },
}
for _, h in ipairs(handWorked) do
    local e = expected(h.w)
    assert(near(e.mainLight, h.mainLight) and near(e.fogColor, h.fogColor) and near(e.fog, h.fog, 1e-6)
        and near(e.rain, h.rain), "day: the worked numbers disagree at weight " .. h.w)
end

-- The rain's fade share at a frame of the day (nil: not asked for yet).
local function rainShare(frame)
    if frame < 300 then return nil end
    if frame <= 1000 then return 0.5 + 0.5 * (frame - 300) / 700 end
    if frame <= 2000 then return 1 end
    if frame <= 2700 then return 1 - 0.5 * (frame - 2000) / 700 end
    return 0.5
end

local function weight(frame)
    local p = rainShare(frame)
    return p and (p - 0.5) / 0.5 or 0
end

local marks = { [100] = true, [300] = true, [475] = true, [650] = true, [825] = true, [1000] = true,
                [1500] = true, [2175] = true, [2350] = true, [2700] = true, [3000] = true }

local function checkMark(frame)
    local w = weight(frame)
    local e = expected(w)
    local scene, fog = vec("_GlobalSceneColor"), vec("_GlobalFogParams")
    local fogColor, mainLight = vec("_GlobalFogColor"), vec("_GlobalSceneMainLightColor")
    local rain = vec("_RainPercent")
    print(string.format("day: frame %d rain %.4f scene %s fog %s fog colour %s main light %s rain %s particles %d size %.4f",
        frame, w, show(scene), show(fog), show(fogColor), show(mainLight), show(rain),
        E.DayRainParticles(), E.DayRainParticleSize()))
    local at = " at frame " .. frame
    check("the rain's weight" .. at, math.abs(E.DayRainPercent() - w) < 1e-5)
    check("the scene colour" .. at, near(scene, e.scene))
    check("the fog parameters" .. at, near(fog, e.fog))
    check("the fog colour" .. at, near(fogColor, e.fogColor))
    check("the main light colour" .. at, near(mainLight, e.mainLight))
    if frame >= 300 then
        -- Before the rain is asked for its particle system keeps its own settings.
        check("the rain particles" .. at, E.DayRainParticles() == e.particles
            and math.abs(E.DayRainParticleSize() - e.size) < 1e-5)
    end
    check("the wet-surface values" .. at, w == 0 or near(rain, e.rain))
    check("the rain keyword" .. at, E.IsKeywordEnabled("WEATHER_RAIN_ON") == (w > 0))
end

-- Lightning adds brightness k times the flash colour (1, 0.8, 0.6, 0) to the scene colour, with
-- k between 0 and the intensity 0.5; checked on every frame of the flash.
local function checkFlash(base)
    local frames, lit, wrong = 0, 0, 0
    E.DayFlash()
    check("the lightning starts", E.DayFlashing())
    while E.DayFlashing() do
        coroutine.yield()
        frames = frames + 1
        local s = vec("_GlobalSceneColor")
        local k = s[1] - base[1]
        if k > 1e-5 then lit = lit + 1 end
        if k < -1e-5 or k > 0.5 + 1e-5 or not near(s, { base[1] + k, base[2] + 0.8 * k, base[3] + 0.6 * k, base[4] }) then
            wrong = wrong + 1
        end
    end
    coroutine.yield()
    print(string.format("day: the lightning lasted %d frames, %d of them lit", frames, lit))
    check("the flash adds its colour times a brightness within its intensity", wrong == 0)
    check("the flash lit the scene", lit > 0)
    check("the scene colour returns after the flash", near(vec("_GlobalSceneColor"), base))
end

local routine = coroutine.create(function()
    check("the day starts", E.StartDay())
    local waited = 0
    while E.DayFrame() < 0 and not E.DayFailed() and waited < 600 do
        waited = waited + 1
        coroutine.yield()
    end
    check("the day's profile loads from the package", E.DayFrame() >= 0)
    if E.DayFrame() < 0 then return end
    for frame = 0, 3000 do
        local p = rainShare(frame)
        if p then E.DayRain(p) end
        coroutine.yield()
        if marks[frame] then
            -- Held for a frame more, so the values read are the ones this share gave.
            coroutine.yield()
            checkMark(frame)
        end
        if frame == 1200 then checkFlash(expected(1).scene) end
    end
    E.StopDay()
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        -- A script error ends a script run with exit code 1.
        if failures > 0 then error("day: " .. failures .. " checks failed") end
        print("day: all checks passed")
        Application.Quit()
    end
end

-- A story scene, run as the client's entry module:
--   stalwyn script examples/story.lua --fixed-step 0.016
-- It places the story girl from package "Main", swaps in her animator controller, registers her
-- for eye blinking and counts the blink events her clips send (the controller's and the blink
-- layer's own), turns her head towards one point
-- and then another through the head rig, lays a separately loaded bow over her controller, and
-- swings her left thigh late in each frame so the mirrored skeleton shows it on the right. Over
-- 600 frames it prints the values it checks at marks, one ok or FAIL line per check, and exits 1
-- when any check failed.
local girlPath = "assets/res/prefab/storygirl"
local M = AnimatorEventManager
local T = TransformStaticFunctions
local failed = 0
local swing = false

local function check(what, good)
    print("story: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return math.abs(a - b) < 1e-3 end
local function angle(a, b)  -- degrees, either way round the circle
    local d = math.abs(a - b) % 360
    return math.min(d, 360 - d)
end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end

local girl, leftThigh, rightThigh
local routine = coroutine.create(function()
    girl = ObjectPoolManager.GetSceneNode(girlPath, SceneNodeType.Generic)
    check("the story girl is placed", girl ~= nil)
    local animator = M.GetAnimator(girl)
    check("she has an animator", animator ~= nil)
    M.SetRuntimeAnimatorController(animator, "assets/res/story/girl.assetpack", "girl")
    check("her controller starts on the looping idle", M.GetCurPlayAnimatorIsLoop(animator)
        and M.GetCurPlayAnimationName(animator) == "girl_idle")

    local blinks, firstBlinkAt = 0, nil
    local eyelids, firstEyelidsAt = 0, nil
    local start = Time.time
    M.AddAnimationEventListener(girl, function(_, _, text)
        if text == "blink" then
            blinks = blinks + 1
            firstBlinkAt = firstBlinkAt or (Time.time - start)
        elseif text == "eyelids" then  -- the blink layer's own clip
            eyelids = eyelids + 1
            firstEyelidsAt = firstEyelidsAt or (Time.time - start)
        end
    end)
    local record = CharacterEyeBlinkManager.Instance:Add(girl)
    check("she is registered for blinking on a blinkable state", record ~= nil and record.Enable)

    local aim = T.GetChild(girl, "HeadRig/Aim Target")
    local near1 = T.GetChild(girl, "Points/Near")
    local far = T.GetChild(girl, "Points/Far")
    local head = T.GetChild(girl, "Bip001/Bip001 Spine1/Bip001 Head")
    HeadRigStatiscFunction.SetRigTransform(girl, girl, "Points/Near", false)
    wait(2)  -- the new scene's components start in the next frame
    local ax, ay, az = T.GetPosition(aim)
    local nx, ny, nz = T.GetPosition(near1)
    print(string.format("story: frame 2 aim target at (%.3f, %.3f, %.3f)", ax, ay, az))
    check("from rest the aim target starts on the first point", near(ax, nx) and near(ay, ny) and near(az, nz))
    wait(60)
    local hx, hy, hz = T.GetLocalEuler(head)
    print(string.format("story: frame 62 head at (%.1f, %.1f, %.1f)", hx, hy, hz))
    check("the head has turned towards the point", angle(hx, 0) + angle(hy, 0) + angle(hz, 0) > 1)

    HeadRigStatiscFunction.SetRigTransform(girl, far, "", false)
    local retargeted = Time.time
    while Time.time - retargeted < 0.4 do coroutine.yield() end
    ax, ay, az = T.GetPosition(aim)
    local fx, fy, fz = T.GetPosition(far)
    print(string.format("story: aim target after the move at (%.3f, %.3f, %.3f)", ax, ay, az))
    check("the aim target has moved to the second point", near(ax, fx) and near(ay, fy) and near(az, fz))

    StoryCharacterFunction.PlayOrLoadThenPlay(girl, "anim.story.assetpack", "bow", 0.2, false)

    leftThigh = T.GetChild(girl, "Bip001/Bip001 L Thigh")
    rightThigh = T.GetChild(girl, "Bip001/Bip001 R Thigh")
    swing = true
    wait(2)
    local lx, ly, lz = T.GetLocalEuler(leftThigh)
    local rx, ry, rz = T.GetLocalEuler(rightThigh)
    print(string.format("story: mirrored thighs left (%.1f, %.1f, %.1f) right (%.1f, %.1f, %.1f)",
        lx, ly, lz, rx, ry, rz))
    check("the right thigh shows the left's swing reflected", angle(rx, 30) < 0.1 and angle(ry, 0) < 0.1
        and angle(rz, -10) < 0.1)
    check("the left thigh takes the right's rest reflected", angle(lx, 0) < 0.1 and angle(lz, 10) < 0.1)

    -- 600 frames, and at least 9.5 s of game time so a second blink (2 to 7.8 s after the first)
    -- has come on any clock.
    while (Time.frameCount < 600 or Time.time - start < 9.5) and Time.frameCount < 6000 do coroutine.yield() end
    print(string.format("story: frame %d %d blink events, the first after %.2f s", Time.frameCount, blinks,
        firstBlinkAt or -1))
    check("the first blink comes after 2 s of blinkable time", firstBlinkAt ~= nil and firstBlinkAt >= 2.0)
    check("she keeps blinking", blinks >= 2)
    print(string.format("story: %d eyelid clips on the blink layer, the first after %.2f s", eyelids,
        firstEyelidsAt or -1))
    check("the blink layer plays its clip with the first blink", firstEyelidsAt ~= nil and firstBlinkAt ~= nil
        and math.abs(firstEyelidsAt - firstBlinkAt) < 0.2)
    -- A single blink sends one blink event and a double blink two; the layer clip plays once each.
    check("the blink layer plays its clip once a blink", eyelids >= 1 and eyelids <= blinks)
    CharacterEyeBlinkManager.Instance:Remove(girl)
    LuaStaticFunctions.Destroy(girl)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("story: %d failed", failed))
        if failed > 0 then error(failed .. " story checks failed") end
        Application.Quit()
    end
end

-- After the frame's animation: the left thigh swings forward.
function onlateupdate()
    if swing and leftThigh ~= nil then T.SetLocalEuler(leftThigh, 30, 0, 10) end
end

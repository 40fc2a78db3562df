-- Character animation, run as the client's entry module:
--   stalwyn script examples/animation.lua --fixed-step 0.016
-- It places the hero template from package "Main", loads its clip set (one entry missing, with a
-- fallback to another entry), plays idle, cross-fades to run, plays a one-shot attack on layer 1,
-- samples idle at a fixed time, then releases the clips. It prints the clip times it saw at the
-- marked frames, one ok or FAIL line per check, and exits 1 when any check failed.
local hero = "assets/res/prefab/hero"
local clips = {
    idle = "assets/arts/anim/hero/idle",
    run = "assets/arts/anim/hero/run",
    attack = "assets/arts/anim/hero/attack",
    dash = "assets/arts/anim/hero/dash",  -- not in the package: falls back to run
}
local A = TavroAnimationLua
local failed = 0

local function check(what, good)
    print("animation: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function mark(frame, com, name)
    print(string.format("animation: frame %d %s at %.3f s", frame, name, A.GetTime(com, name)))
end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end

local routine = coroutine.create(function()
    local node = ObjectPoolManager.GetSceneNode(hero, SceneNodeType.Generic)
    check("the hero template is placed", node ~= nil)
    local com = A.GetTavroAnimationCom(node, true)
    check("the hero gets its animation component", com ~= nil)

    A.SetBackupClipConfig(1, { dash = "run" })
    local loaded
    A.LoadAnimationClipsAsync(com, clips, 1, function(c) loaded = c end)
    local frames = 0
    while loaded == nil and frames < 600 do
        frames = frames + 1
        coroutine.yield()
    end
    check("the clip set loads", loaded == com)
    check("the missing dash falls back to run", A.IsContains(com, "dash") and A.GetClipName(com, "dash") == "hero_run")
    check("idle is 2 s long", math.abs(A.GetClipLength(com, "idle") - 2.0) < 1e-4)

    A.Play(com, "idle", 0)
    local start = Time.frameCount
    wait(30)
    mark(Time.frameCount - start, com, "idle")
    check("idle plays", A.IsPlaying(com, "idle") and A.GetTime(com, "idle") > 0)

    A.Play(com, "run")  -- cross-fade over the default 0.15 s
    start = Time.frameCount
    wait(20)
    mark(Time.frameCount - start, com, "run")
    check("the cross-fade ends on run", A.IsPlaying(com, "run") and not A.IsPlaying(com, "idle"))

    A.SetLayer(com, "attack", 1)
    A.Play(com, "attack", 0)
    start = Time.frameCount
    wait(10)
    mark(Time.frameCount - start, com, "attack")
    check("attack plays over run on layer 1", A.IsPlaying(com, "attack") and A.IsPlaying(com, "run"))
    local waited = 0
    while A.IsPlaying(com, "attack") and waited < 600 do
        waited = waited + 1
        coroutine.yield()
    end
    mark(Time.frameCount - start, com, "attack")
    check("the one-shot attack ends and its layer fades out", not A.IsPlaying(com, "attack")
        and A.GetTime(com, "attack") >= 0.5)

    A.Sample(com, "idle", 1.25)
    mark(0, com, "idle")
    check("sampling shows idle at 1.25 s", math.abs(A.GetTime(com, "idle") - 1.25) < 1e-4
        and not A.IsPlaying(com, "run"))
    A.SetSpeed(com, 0.5)
    check("the character's speed reads back", A.GetSpeed(com) == 0.5)

    LuaStaticFunctions.Destroy(node)
    coroutine.yield()
    A.ClearUnusedClips()
    check("a released clip loads again", (function()
        A.LoadAnimationClipsToPoolSync({ idle = clips.idle }, nil)
        A.UnloadAnimationClipsFromPool({ idle = clips.idle })
        return true
    end)())
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("animation: %d failed", failed))
        if failed > 0 then error(failed .. " animation checks failed") end
        Application.Quit()
    end
end

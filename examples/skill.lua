-- A packaged skill, run as the client's entry module:
--   stalwyn script examples/skill.lua [--fixed-step 0.016]
-- It places the skill's stage (battle camera, main camera, main light) and the character "fxhero"
-- wearing the packaged material "herobody", binds the skill sequence's tracks to them and plays
-- it: the caster steps forward, the battle camera shifts and shakes, a layer of the main camera
-- is hidden, the main light brightens, the body's damage glow rises and falls, the squire
-- below the sequence's own units puts its weapon away (the editor-only rotate and units-hide
-- clips find no preview squad or editor in the game and leave it as it stands) and a spark
-- effect plays from 0.2 s to 1.4 s. At marks it checks what the tracks drive against hand-worked
-- values (the caster's z is -2 t up to 1 s, the glow t - 0.5 between 0.5 s and 1.5 s, the
-- spark's particle time t - 0.2), that a scrub back and a replay show the very same sparks, and
-- after the skill that everything is back. Prints ok/FAIL lines and exits 1 when a check fails.
local T = TimelineManager
local D = SkillTrackDebug
local E = EffectClipDebug
local failed = 0

local function check(what, good)
    print("skill: " .. (good and "ok " or "FAIL ") .. what)
    if not good then failed = failed + 1 end
end
local function near(a, b) return math.abs(a - b) < 1e-4 end

local material = "assets/res/fx/herobody"

local routine = coroutine.create(function()
    local stage = ObjectPoolManager.GetSceneNode("assets/res/prefab/skillstage", SceneNodeType.Generic)
    local hero = ObjectPoolManager.GetSceneNode("assets/res/prefab/fxhero", SceneNodeType.Generic)
    check("the stage and the caster are placed", stage ~= nil and hero ~= nil)
    -- The battle camera is looked up among the active scene's roots: the stage goes below one.
    local battle = TransformStaticFunctions.CreateObj("BattleScene", nil)
    TransformStaticFunctions.SetParent(stage, battle, false)
    local loaded = false
    MaterialPool.PreloadSync(material, function() loaded = true end)
    local look = LuaStaticFunctions.AddCharacterEffect(hero)
    look:OverrideMaterial({ { NodePath = "Body", MatPath = material, Index = 0 } })
    look:RefreshMaterial()
    check("the body wears its material", loaded)
    local vcam = TransfomrFindTool.DeepFindChild(stage, "vcam_battle")
    local light = TransfomrFindTool.DeepFindChild(stage, "MaInLight")
    local glow = function() return CharacterEffectDebug.MaterialFloat(hero, "Body", 0, "_DamagedIntensity") end
    local mask = D.MainCameraMask()
    check("the main light starts with one state at intensity 1",
        D.LightStateCount(light) == 1 and near(D.LightIntensity(light), 1))

    local seq = ObjectPoolManager.GetSceneNode("assets/res/prefab/skillsequence", SceneNodeType.Timeline)
    check("the skill comes from its pool", seq ~= nil)
    T.BindTimeline(seq, { ["Caster/Move"] = hero, ["Caster/Span"] = hero, ["Caster/Glow"] = hero,
        Light = light })
    local director = T.GetPlayableDirector(seq)
    check("the skill lasts 2 s", director ~= nil and near(director.duration, 2))
    local squire = TransfomrFindTool.DeepFindChild(seq, "Squire")
    local weapon = TransfomrFindTool.DeepFindChild(seq, "Weapon")
    local banner = TransfomrFindTool.DeepFindChild(seq, "Banner")
    local TS = TransformStaticFunctions
    check("the squire carries its weapon and banner", squire ~= nil and TS.IsActive(weapon) and TS.IsActive(banner))

    -- Frames until the sequence reaches t (or a bounded number of frames went by).
    local function until_(t)
        local frames = 0
        while director.time < t and frames < 2000 do
            coroutine.yield()
            frames = frames + 1
        end
        return director.time
    end

    T.Play(seq)
    -- 0.6 s or the first frame after it: every clip but the shake's end is running.
    local t = until_(0.6)
    print(string.format("skill: mark %.3f s", t))
    local z = TransformStaticFunctions.GetPositionZ(hero)
    check(string.format("the caster steps forward: z %.4f at %.3f s (-2 t up to 1 s)", z, t),
        near(z, -2 * math.min(t, 1)))
    local offset = D.CameraOffset(vcam)
    check("the battle camera is shifted by (0, 0.5, -1) and turned 5 degrees",
        near(offset.x, 0) and near(offset.y, 0.5) and near(offset.z, -1) and near(D.CameraRotationOffset(vcam).z, 5))
    check("the shake is running", D.ImpulseCount() >= 1)
    check("layer 8 of the main camera is hidden", (D.MainCameraMask() & 256) == 0 and
        (D.MainCameraMask() | 256) == (mask | 256))
    check("the main light takes a state of its own at intensity 2.5",
        D.LightStateCount(light) == 2 and near(D.LightIntensity(light), 2.5))
    check(string.format("the glow rises: %.4f (t - 0.5)", glow()), near(glow(), t - 0.5))
    check("the squire's weapon (a skin part) is put away", not TS.IsActive(weapon))
    check("its banner, neither a skin part nor drawn, is left alone", TS.IsActive(banner))
    check("without a preview squad the rotate clip turns nobody", near(squire.localEulerAngles.y, 0))
    local spark = TransfomrFindTool.DeepFindChild(seq, "FxSpark")
    check("the spark effect is placed below the sequence's effect node and shown",
        spark ~= nil and spark.active and TransfomrFindTool.DeepFindChild(seq, "Effects") ~= nil)
    check(string.format("the spark's particle time follows its clip: %.4f (t - 0.2)", E.ParticleTime(spark)),
        near(E.ParticleTime(spark), t - 0.2))
    check("the spark has particles in the air", E.ParticleCount(spark) > 0)
    -- Back to 0.5 s: the sparks are simulated again from the clip's start.
    E.Scrub(seq, 0.5)
    local scrubbed = { count = E.ParticleCount(spark), digest = E.ParticleDigest(spark) }
    check(string.format("scrubbed back the spark's particle time is 0.3 s: %.4f", E.ParticleTime(spark)),
        near(E.ParticleTime(spark), 0.3))

    -- 1.6 s: the caster has arrived, the camera, light and glow clips are over.
    t = until_(1.6)
    print(string.format("skill: mark %.3f s", t))
    check("the caster stands at z -2", near(TransformStaticFunctions.GetPositionZ(hero), -2))
    offset = D.CameraOffset(vcam)
    check("the battle camera has its own offset back", near(offset.x, 0) and near(offset.y, 0) and near(offset.z, 0))
    check("the main camera shows every layer again", D.MainCameraMask() == mask)
    check("the main light is back on its first state", D.LightStateCount(light) == 1 and near(D.LightIntensity(light), 1))
    check("the glow is back to 0", near(glow(), 0))
    check("the squire holds its weapon again", TS.IsActive(weapon) and TS.IsActive(banner))
    check("the spark is hidden once its clip is over", not spark.active)

    -- A replay builds a new spark and shows it at 0.5 s exactly as the scrub did.
    T.Stop(seq)
    coroutine.yield()
    check("the spark goes with the stopped sequence", TransfomrFindTool.DeepFindChild(seq, "FxSpark") == nil)
    T.Play(seq)
    E.Scrub(seq, 0.5)
    local again = TransfomrFindTool.DeepFindChild(seq, "FxSpark")
    check(string.format("the replay shows the same %d sparks", scrubbed.count), again ~= nil and again ~= spark
        and E.ParticleCount(again) == scrubbed.count and E.ParticleDigest(again) == scrubbed.digest)

    T.Stop(seq)
    ObjectPoolManager.ReleaseSceneNode(seq)
    ObjectPoolManager.ReleaseSceneNode(hero)
    ObjectPoolManager.ReleaseSceneNode(stage)
    LuaStaticFunctions.Destroy(battle)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("skill: %d failed", failed))
        if failed > 0 then error(failed .. " skill checks failed") end
        Application.Quit()
    end
end

-- Character material effects, run as the client's entry module:
--   stalwyn script examples/effects.lua [--fixed-step 0.016]
-- It places the packaged character "fxhero", gives its body the packaged material "herobody",
-- then applies and removes effects over frames: two effect templates with material controllers
-- (damage flash with FX lighting, depth fog with a stencil override), removed in the order they
-- came, a fade of the character and a packaged material animation played by path. At marks it prints the material values it reads back. At
-- the end every material must read as it started, property by property. Prints ok/FAIL lines and
-- exits with 1 when a check fails.
local D = CharacterEffectDebug
local failed = 0

local function check(name, cond)
    print("effects: " .. (cond and "ok " or "FAIL ") .. name)
    if not cond then failed = failed + 1 end
end
local function wait(frames)
    for _ = 1, frames do coroutine.yield() end
end
local function mark(label, hero)
    print(string.format("effects: %s: _UseDamagedColor %g, _DamagedIntensity %g, _FXAdditionalLight %g, "
        .. "_StencilRef %g, depth fog %s, queue %d", label,
        D.MaterialFloat(hero, "Body", 0, "_UseDamagedColor"), D.MaterialFloat(hero, "Body", 0, "_DamagedIntensity"),
        D.MaterialFloat(hero, "Body", 0, "_FXAdditionalLight"), D.MaterialFloat(hero, "Body", 0, "_StencilRef"),
        tostring(D.MaterialKeyword(hero, "Body", 0, "_CHARACTERDEPTHFOG_ON")),
        D.MaterialRenderQueue(hero, "Body", 0)))
end
local function lines(text)
    local out = {}
    for line in text:gmatch("[^\n]+") do out[#out + 1] = line end
    return out
end

local material = "assets/res/fx/herobody"

local routine = coroutine.create(function()
    local hero = ObjectPoolManager.GetSceneNode("assets/res/prefab/fxhero", SceneNodeType.Generic)
    check("the character is placed", hero ~= nil)
    local loaded = false
    MaterialPool.PreloadSync(material, function() loaded = true end)
    check("its material loads", loaded)
    local look = LuaStaticFunctions.AddCharacterEffect(hero)
    look:OverrideMaterial({ { NodePath = "Body", MatPath = material, Index = 0 } })
    look:RefreshMaterial()
    check("the body wears the material", D.MaterialRenderQueue(hero, "Body", 0) == 2450)
    check("the hit point resolves through the attach-point cache",
        LuaStaticFunctions.GetBonePoint(hero, "S_Hit") ~= nil)
    wait(1)
    local before = D.MaterialSnapshot(hero)
    mark("start", hero)

    -- A damage flash with FX lighting on every skin node of the character.
    local flash = ObjectPoolManager.GetSceneNode("assets/res/prefab/fxdamage", SceneNodeType.Generic)
    local flashControl = TemplateStaticFunctions.GetCharacterEffectControl(flash)
    flashControl.DamagedPropertyData = { UseDamagedColor = true, DamagedIntensity = 0.8 }
    flashControl.FXLighting = { enableFXLighting = true }
    TemplateStaticFunctions.AddParticleCharacterEffect(flash, hero)
    wait(2)
    mark("damage flash", hero)
    check("the flash colours the body", D.MaterialFloat(hero, "Body", 0, "_UseDamagedColor") == 1
        and math.abs(D.MaterialFloat(hero, "Body", 0, "_DamagedIntensity") - 0.8) < 1e-6)
    check("FX lighting is on", D.MaterialKeyword(hero, "Body", 0, "_FXADDITIONALLIGHT_ON"))

    -- Depth fog and a stencil override from a second template, on the same body.
    local fog = ObjectPoolManager.GetSceneNode("assets/res/prefab/fxfog", SceneNodeType.Generic)
    local fogControl = TemplateStaticFunctions.GetCharacterEffectControl(fog)
    fogControl.DepthFogProperty = { enableDepthFog = true }
    fogControl.StencilProperty = { OverrideStencil = true, stencilID = 12, StencilComp = 3, StencilOp = 2 }
    fogControl:AddCharacter(TransformStaticFunctions.GetChild(hero, "Body"))
    wait(2)
    mark("fog over the flash", hero)
    check("the fog switches its keyword on", D.MaterialKeyword(hero, "Body", 0, "_CHARACTERDEPTHFOG_ON"))
    check("the stencil override writes its reference", D.MaterialFloat(hero, "Body", 0, "_StencilRef") == 12)

    -- The first effect goes first: the second keeps writing, the first's values are gone.
    TemplateStaticFunctions.ClearParticleCharacterEffect(flash)
    wait(2)
    mark("flash removed", hero)
    check("the flash is gone", D.MaterialFloat(hero, "Body", 0, "_UseDamagedColor") == 0)
    check("the fog stays while its effect runs", D.MaterialKeyword(hero, "Body", 0, "_CHARACTERDEPTHFOG_ON"))

    -- A fade of the whole character.
    look.m_Opacity = 0.3
    look.enableOpacity = true
    wait(2)
    mark("fading", hero)
    check("the fade blends in the transparent queue", D.MaterialRenderQueue(hero, "Body", 0) == 3050
        and math.abs(D.MaterialFloat(hero, "Body", 0, "_OpacityScale") - 0.3) < 1e-6)
    look.enableOpacity = false
    wait(1)

    -- A packaged material animation (a data-asset file): the body's pulse glow (a value no effect group writes) rises
    -- from 0.25 to 0.75 along its curve, and stopping it puts the value back.
    local pulse = "assets/res/fx/glowpulse"
    local pulseLoaded, pulseAsset = false, nil
    DataAssetPool.LoadAssetAsync(pulse, function(asset) pulseLoaded, pulseAsset = true, asset end)
    local waited = 0
    while not pulseLoaded and waited < 600 do
        wait(1)
        waited = waited + 1
    end
    check("the packaged material animation loads", pulseAsset ~= nil)
    local lerpBefore = D.MaterialFloat(hero, "Body", 0, "_PulseGlow")
    look:PlayMaterialAnimationByPath(pulse, 5)
    wait(2)
    local lerp = D.MaterialFloat(hero, "Body", 0, "_PulseGlow")
    print(string.format("effects: material animation: _PulseGlow %g", lerp))
    check("the material animation drives the body along its curve", lerp > 0.25 and lerp < 0.75)
    look:StopMaterialAnimation()
    check("stopping the animation puts the value back",
        D.MaterialFloat(hero, "Body", 0, "_PulseGlow") == lerpBefore)
    DataAssetPool.ClearByPath(pulse)

    fogControl:RemoveCharacter(TransformStaticFunctions.GetChild(hero, "Body"))
    wait(2)
    mark("everything removed", hero)
    local after = lines(D.MaterialSnapshot(hero))
    local start = lines(before)
    local same = #after == #start
    for i, line in ipairs(start) do
        if after[i] ~= line then
            print("effects: differs: " .. line .. " -> " .. tostring(after[i]))
            same = false
        end
    end
    check(string.format("every material reads as it started (%d properties, keywords and settings)", #start), same)

    LuaStaticFunctions.Destroy(flash)
    LuaStaticFunctions.Destroy(fog)
    LuaStaticFunctions.Destroy(hero)
end)

function update()
    local ok, err = coroutine.resume(routine)
    if not ok then error(err) end
    if coroutine.status(routine) == "dead" then
        print(string.format("effects: %d failed", failed))
        if failed > 0 then error(failed .. " effects checks failed") end
        Application.Quit()
    end
end

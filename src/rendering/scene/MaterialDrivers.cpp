/*
 * Pushes values from scene components into material parameters, property blocks and shader passes.
 * Targets are mostly collected once, at enable, awake or start, and held as weak pointers locked
 * at each write, so a destroyed material or renderer is skipped. The emission, crystal and pass
 * components write from Update, while the mirror and the line vectors write only when called. The
 * liquid feeds its own motion into its next step, so the order of its statements matters.
 */
#include "rendering/scene/MaterialDrivers.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "platform/reflect/ClassBuilder.h"
#include "platform/reflect/EnumBuilder.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Shader.h"

namespace stalwyn::rendering {

namespace {
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Compares by identity through lock(). An expired entry locks to null and would match a null m, so
// the caller tests m first.
bool Listed(const std::vector<std::weak_ptr<render::Material>>& list, const std::shared_ptr<render::Material>& m) {
    return std::any_of(list.begin(), list.end(), [&](const auto& w) { return w.lock() == m; });
}
}  // namespace

// --- emission breath -----------------------------------------------------------------------------

void EmissionBreathControl::OnEnable() {
    // Starts from empty, so a second enable picks up renderers added since without doubling the
    // list. A material shared by several renderers is stored once.
    mats.clear();
    for (auto& r : node()->GetComponentsInChildren<render::Renderer>(true))
        for (auto& m : r->sharedMaterials)
            if (m && m->HasProperty("_EnvEmissionIntensity") && !Listed(mats, m)) mats.push_back(m);
}

void EmissionBreathControl::Update() {
    if (EmissionIntensity == lastValue) return;
    for (auto& weak : mats)
        if (auto m = weak.lock()) m->SetFloat("_EnvEmissionIntensity", EmissionIntensity);
    lastValue = EmissionIntensity;
}

// --- login crystal -------------------------------------------------------------------------------

void LoginShuijingController::Awake() {
    if (auto r = node()->GetComponent<render::Renderer>())
        for (auto& m : r->materials()) m_Materials.push_back(m);
}

void LoginShuijingController::Update() {
    for (auto& weak : m_Materials)
        if (auto m = weak.lock()) m->SetVector("_Position", m_FakeLightPosition);
}

// --- closed passes -------------------------------------------------------------------------------

void CloseShaderPass::Start() {
    if (auto r = node()->GetComponent<render::Renderer>())
        for (auto& m : r->sharedMaterials) materials.push_back(m);
}

void CloseShaderPass::Update() {
    // Repeated each frame, so a pass switched on elsewhere stays on only until the next Update.
    for (auto& weak : materials)
        if (auto m = weak.lock())
            for (const char* pass : {"OutLine", "OutSideHighlight", "OutSideAdditionalHighlight", "PlanarShadow"})
                m->SetShaderPassEnabled(pass, false);
}

// --- effect mirror -------------------------------------------------------------------------------

void EffectMirrorComponent::Gather() {
    allRenderers.clear();
    for (auto& r : node()->GetComponentsInChildren<render::Renderer>(true)) allRenderers.push_back(r);
    gathered_ = true;
}

void EffectMirrorComponent::EffectMirror() {
    mirror = true;
    if (!gathered_) {
        Gather();
        return;
    }
    static const int scaleId = render::Shader::PropertyToID("_MirrorScale");
    static const int centreId = render::Shader::PropertyToID("_MirrorCenterPosition");
    // Only the axes switched on are negated: the defaults, X true with Y and Z false, give (-1, 1,
    // 1, 0).
    const Vector4 scale(X ? -1.0f : 1.0f, Y ? -1.0f : 1.0f, Z ? -1.0f : 1.0f, 0.0f);
    const Vector4 centre(node()->position() + offsetPosition, 0.0f);
    for (auto& weak : allRenderers)
        if (auto r = weak.lock()) {
            render::MaterialPropertyBlock block;
            // The current block is read first so that other overrides in it go back together with
            // the two mirror values.
            r->GetPropertyBlock(block);
            block.SetVector(scaleId, scale);
            block.SetVector(centreId, centre);
            r->SetPropertyBlock(block);
        }
}

void EffectMirrorComponent::RevertMirror() {
    if (!mirror) return;
    mirror = false;
    static const int scaleId = render::Shader::PropertyToID("_MirrorScale");
    static const int centreId = render::Shader::PropertyToID("_MirrorCenterPosition");
    for (auto& weak : allRenderers)
        if (auto r = weak.lock()) {
            render::MaterialPropertyBlock block;
            r->GetPropertyBlock(block);
            block.SetVector(scaleId, Vector4(1, 1, 1, 0));
            block.SetVector(centreId, Vector4(0.0f));
            r->SetPropertyBlock(block);
        }
}

// --- air wall ------------------------------------------------------------------------------------

bool AirBlockCtrl::MaterialCheck() {
    if (!m_mat)
        if (auto r = node()->GetComponent<render::Renderer>()) m_mat = r->sharedMaterial();
    return m_mat != nullptr;
}

void AirBlockCtrl::Start() {
    // The lookup must come first: StopHit writes _Hit only when m_mat is set, and this clears a
    // value left on the shared material.
    MaterialCheck();
    StopHit();
}

void AirBlockCtrl::StopHit() {
    m_hitting = false;
    if (!m_mat) return;
    m_mat->SetFloat("_Hit", 0.0f);
    engine::Console::Log("Stop Hit");
}

void AirBlockCtrl::Hit(Vector2 uv) {
    if (m_hitting || !MaterialCheck()) return;
    if (m_mat->shader() != "Corvane/Effect/AirBlock") return;
    // Packs the hit point, the start time and the rate 1 / LoopTime, so 0.5 gives 2. The floor of
    // 0.001 prevents a division by zero and caps the rate at 1000.
    m_parameters = Vector4(uv.x, uv.y, static_cast<float>(engine::Time::time()), 1.0f / std::max(LoopTime, 0.001f));
    m_mat->SetFloat("_Hit", 1.0f);
    m_mat->SetVector("_HitParameters", m_parameters);
    m_hitting = true;
}

void AirBlockCtrl::Update() {
    if (!m_hitting) return;
    // The test precedes the addition. From a counter of 0 with LoopTime 0.5 and frames of 0.2 s,
    // the third update brings the counter to 0.6 and the fourth stops the hit.
    if (m_TimeCounter > LoopTime) {
        StopHit();
        m_TimeCounter = 0.0f;
    }
    m_TimeCounter += engine::Time::deltaTime();
}

// --- liquid wobble -------------------------------------------------------------------------------

Vector3 Movewave::AngularVelocity(Quaternion older, Quaternion newer, float scaledDt) {
    // The turn from older to newer. Its w is the cosine of half the angle, so the limit below
    // treats turns under about 3.6 degrees as no rotation, which also keeps sin(angle) away from
    // zero.
    Quaternion q = newer * glm::inverse(older);
    if (std::fabs(q.w) > 0.99951171875f) return Vector3(0.0f);
    float angle = std::acos(std::fabs(q.w));
    // Gives radians per second along the axis. A quarter turn about y in 0.02 s has w and y near
    // 0.7071, so gain is about 111 and the result about 78.5.
    float gain = 2.0f * angle / (std::sin(angle) * scaledDt);
    // q and -q are the same rotation; flipping the sign picks the shorter way round.
    if (q.w < 0.0f) gain = -gain;
    Vector3 result(q.x * gain, q.y * gain, q.z * gain);
    // A paused clock (scaled time 0) gives no rotation speed rather than an infinite one.
    if (!std::isfinite(result.x) || !std::isfinite(result.y) || !std::isfinite(result.z)) return Vector3(0.0f);
    return result;
}

void Movewave::Start() {
    if (!mesh)
        if (auto filter = node()->GetComponent<render::MeshFilter>()) mesh = filter->sharedMesh;
    if (!material)
        if (auto r = node()->GetComponent<render::Renderer>()) material = r->sharedMaterial();
}

void Movewave::Update() {
    float dt = updateMode == UpdateMode::UnscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
    // In UnscaledTime mode the rotation speed still uses the scaled frame time, so a paused clock
    // gives zero angular velocity while the decay and the sine go on.
    Step(dt, engine::Time::deltaTime());
}

void Movewave::Step(float dt, float scaledDt) {
    engine::Node& n = *node();
    time += dt;
    // A zero step would divide by zero in velocity. Skipping it keeps the last wobble, while
    // lastPos and lastRot still follow the node below, so a move made during a pause causes no
    // kick afterwards.
    if (dt != 0.0f) {
        pulse = 2.0f * 3.14159265358979f * WobbleSpeedMove;
        wobbleAmountToAddX = Lerp(wobbleAmountToAddX, 0.0f, Clamp01(dt * Recovery));
        wobbleAmountToAddZ = Lerp(wobbleAmountToAddZ, 0.0f, Clamp01(dt * Recovery));
        // Uses the previous step's velocities, which are replaced below. std::clamp needs
        // Thickness to be at most 10.
        float speed = std::clamp(glm::length(velocity) + glm::length(angularVelocity), Thickness, 10.0f);
        sinewave = Lerp(sinewave, std::sin(time * pulse), Clamp01(dt * speed));
        wobbleAmountX = wobbleAmountToAddX * sinewave;
        wobbleAmountZ = wobbleAmountToAddZ * sinewave;
        velocity = (lastPos - n.position()) / dt;
        angularVelocity = AngularVelocity(lastRot, n.rotation(), scaledDt);
        // Adds a kick of at most MaxWobble, which reaches the wobble from the next step on. With
        // MaxWobble 0.02 a sum of 0.5 adds 0.01, and a sum of 5 is cut from 0.1 to 0.02. MaxWobble
        // must not be negative, or the clamp bounds cross.
        wobbleAmountToAddX += std::clamp((velocity.x + 0.2f * velocity.y + angularVelocity.z + angularVelocity.y) * MaxWobble,
                                         -MaxWobble, MaxWobble);
        wobbleAmountToAddZ += std::clamp((velocity.z + 0.2f * velocity.y + angularVelocity.x + angularVelocity.y) * MaxWobble,
                                         -MaxWobble, MaxWobble);
    }
    if (material) {
        material->SetFloat("_WobbleX", wobbleAmountX);
        material->SetFloat("_WobbleZ", wobbleAmountZ);
    }
    Vector3 node = n.position();
    Vector3 w = mesh ? n.TransformPoint(mesh->bounds().center) : node;
    if (CompensateShapeAmount > 0.0f) {
        float lowest = 0.0f;
        if (mesh && !mesh->vertices().empty()) {
            // Seeded with a real vertex, since a start at 0 would be wrong for a mesh wholly above
            // world height 0.
            lowest = n.TransformPoint(mesh->vertices().front()).y;
            for (const auto& v : mesh->vertices()) lowest = std::min(lowest, n.TransformPoint(v).y);
        }
        Vector3 target(w.x, w.y - lowest, w.z);
        comp = dt == 0.0f ? target : comp + (target - comp) * Clamp01(10.0f * dt);
        pos = Vector3(w.x - node.x, w.y - node.y - (fillAmount - comp.y * CompensateShapeAmount), w.z - node.z);
    } else {
        pos = Vector3(w.x - node.x, w.y - node.y - fillAmount, w.z - node.z);
    }
    if (material) material->SetVector("_FillAmount", Vector4(pos, 0.0f));
    lastPos = node;
    lastRot = n.rotation();
}

// --- line side vectors ---------------------------------------------------------------------------

std::vector<Vector4> LineRenderAdditionalData::SideVectors(const std::vector<Vector3>& points) {
    // Entries stay zero for the last point, for repeated points, for vertical segments and beyond
    // the end of the line; points after the first 256 get no entry.
    std::vector<Vector4> out(kEntries, Vector4(0.0f));
    const size_t n = std::min<size_t>(points.size(), kEntries);
    for (size_t i = 0; i < n; ++i) {
        if (i + 1 >= points.size()) break;
        Vector3 d = points[i + 1] - points[i];
        float len = glm::length(d);
        if (!(len >= 0.00001f) || !std::isfinite(len)) continue;
        d /= len;
        // Perpendicular to world up and to the segment, hence horizontal: a segment along +x gives
        // (0, 0, -1).
        Vector3 side = glm::cross(Vector3(0, 1, 0), d);
        float sideLen = glm::length(side);
        if (!(sideLen >= 0.00001f)) continue;
        out[i] = Vector4(side / sideLen, 0.0f);
    }
    return out;
}

void LineRenderAdditionalData::UpdateLineData() {
    auto line = node()->GetComponent<render::LineRenderer>();
    if (!line) return;
    auto material = line->sharedMaterial();
    if (!material) return;
    std::vector<Vector3> points = line->GetPositions();
    if (!line->useWorldSpace) {
        Matrix4x4 m = node()->localToWorldMatrix();
        // The w of 1 applies the node's translation. SideVectors measures against world up, so
        // local points must be converted first.
        for (auto& p : points) p = Vector3(m * Vector4(p, 1.0f));
    }
    material->SetVectorArray("_TanArray", SideVectors(points));
}

void RegisterMaterialDriverTypes() {
    // Only settings are registered in this function; gathered targets and the running wobble state
    // stay out.
    reflect::Class<EmissionBreathControl>("EmissionBreathControl")
        .Base<engine::Component>()
        .Field("EmissionIntensity", &EmissionBreathControl::EmissionIntensity);
    reflect::Class<LoginShuijingController>("LoginShuijingController")
        .Base<engine::Component>()
        .Field("m_FakeLightPosition", &LoginShuijingController::m_FakeLightPosition);
    reflect::Class<CloseShaderPass>("CloseShaderPass").Base<engine::Component>();
    reflect::Class<EffectMirrorComponent>("EffectMirrorComponent")
        .Base<engine::Component>()
        .Field("X", &EffectMirrorComponent::X)
        .Field("Y", &EffectMirrorComponent::Y)
        .Field("Z", &EffectMirrorComponent::Z)
        .Field("offsetPosition", &EffectMirrorComponent::offsetPosition);
    reflect::Class<AirBlockCtrl>("AirBlockCtrl")
        .Base<engine::Component>()
        .Field("LoopTime", &AirBlockCtrl::LoopTime)
        .Field("m_mat", &AirBlockCtrl::m_mat);
    reflect::Enum<Movewave::UpdateMode>("Movewave.UpdateMode")
        .Value("Normal", Movewave::UpdateMode::Normal)
        .Value("UnscaledTime", Movewave::UpdateMode::UnscaledTime);
    reflect::Class<Movewave>("Movewave")
        .Base<engine::Component>()
        .Field("updateMode", &Movewave::updateMode)
        .Field("material", &Movewave::material)
        .Field("MaxWobble", &Movewave::MaxWobble)
        .Field("WobbleSpeedMove", &Movewave::WobbleSpeedMove)
        .Field("fillAmount", &Movewave::fillAmount)
        .Field("Recovery", &Movewave::Recovery)
        .Field("Thickness", &Movewave::Thickness)
        .Field("CompensateShapeAmount", &Movewave::CompensateShapeAmount)
        .Field("mesh", &Movewave::mesh);
    reflect::Class<LineRenderAdditionalData>("LineRenderAdditionalData").Base<engine::Component>();
}

}  // namespace stalwyn::rendering

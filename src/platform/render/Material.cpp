/*
 * Implements the material as hash maps keyed by shader property id, plus sorted id lists for
 * keywords and switched-off passes. The overloads by name turn the name into an id and forward to
 * the ones by id. Floats, vectors and colours share one map of four-component values, and a read
 * that finds nothing there falls back to the default in the shader's description. That description
 * is cached and fetched again when the shader name or the global description generation changes.
 * Writes go through a remembered last entry, which must be dropped whenever the value map is
 * replaced.
 */
#include "platform/render/Material.h"

#include <algorithm>

#include "platform/render/Shader.h"

namespace stalwyn::render {
namespace {

// The binary search needs ascending ids, an order that Insert and Erase keep.
bool Contains(const std::vector<int>& sorted, int id) {
    return std::binary_search(sorted.begin(), sorted.end(), id);
}
// Keeps the list sorted and free of duplicates: in {2, 5, 9}, inserting 7 places it before 9, and
// inserting 5 changes nothing.
void Insert(std::vector<int>& sorted, int id) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id);
    if (it == sorted.end() || *it != id) sorted.insert(it, id);
}
void Erase(std::vector<int>& sorted, int id) {
    auto it = std::lower_bound(sorted.begin(), sorted.end(), id);
    if (it != sorted.end() && *it == id) sorted.erase(it);
}
// The ids are in numeric or hash order, which says nothing about the names, so the sort has to run
// on the names.
std::vector<std::string> SortedNames(const std::vector<int>& ids) {
    std::vector<std::string> names;
    names.reserve(ids.size());
    for (int id : ids) names.push_back(Shader::PropertyName(id));
    std::sort(names.begin(), names.end());
    return names;
}
Vector4 ToVector(Color c) { return Vector4(c.r, c.g, c.b, c.a); }
Color ToColor(Vector4 v) { return Color{v.x, v.y, v.z, v.w}; }

}  // namespace

Material::Material(std::string shaderName, std::string name)
    : Object(std::move(name)), shader_(std::move(shaderName)) {}

// CopyPropertiesFromMaterial leaves keywords, passes and queue alone, so they are copied here one
// by one. Textures are shared with the source, not duplicated. The description cache is not
// carried over; the copy looks its shader up on first use.
std::shared_ptr<Material> Material::Copy(const Material& source) {
    auto copy = std::make_shared<Material>(source.shader_, source.name());
    copy->CopyPropertiesFromMaterial(source);
    copy->keywords_ = source.keywords_;
    copy->disabledPasses_ = source.disabledPasses_;
    copy->renderQueue = source.renderQueue;
    return copy;
}

void Material::setShader(std::string shaderName) {
    if (shaderName == shader_) return;
    shader_ = std::move(shaderName);
    // Marks the cached description as stale, so the next shaderDescription() call looks up the new
    // name. Values already set stay in the material.
    descriptionGeneration_ = ~uint64_t{0};
}

// Looks the shader up only when the generation has moved on. A null result is cached too, so a
// shader without a description costs no lookup until the next change. The shared pointer keeps the
// description alive behind the raw pointer handed out, so callers should not keep that pointer
// across a later refresh.
const CompiledShader* Material::shaderDescription() const {
    const uint64_t generation = Shader::descriptionGeneration();
    if (generation != descriptionGeneration_) {
        descriptionHold_ = Shader::Description(shader_);
        description_ = descriptionHold_.get();
        descriptionGeneration_ = generation;
    }
    return description_;
}

int Material::effectiveRenderQueue() const {
    // 0 is a real queue here; only negative values defer to the shader.
    if (renderQueue >= 0) return renderQueue;
    const CompiledShader* desc = shaderDescription();
    return desc ? desc->description.renderQueue : 2000;
}

const Material::Value* Material::Find(int id) const {
    auto it = values_.find(id);
    return it == values_.end() ? nullptr : &it->second;
}

// Gives zeros both when the shader has no description and when its description does not declare
// the id.
Vector4 Material::Default(int id) const {
    const CompiledShader* desc = shaderDescription();
    if (desc == nullptr) return Vector4(0.0f);
    const ShaderPropertyDesc* property = desc->Property(id);
    return property ? property->defaultValue : Vector4(0.0f);
}

// --- by id ---------------------------------------------------------------------------------------

Material::Value* Material::FindForWrite(int id) {
    // An empty cache has id 0 and a null value, so id 0 must not match it. The kept pointer
    // survives later inserts, since an unordered_map does not move its elements when it rehashes.
    // Code that erases from values_ would have to reset last_ as well. A miss is not remembered.
    if (id == last_.id && id != 0) return last_.value;
    auto it = values_.find(id);
    if (it == values_.end()) return nullptr;
    last_.id = id;
    last_.value = &it->second;
    return last_.value;
}

void Material::SetFloat(int id, float value) {
    // Overwriting a value the material holds is the common case: one lookup.
    if (Value* held = FindForWrite(id)) {
        // Only x is written. Setting 9 over the vector (1, 2, 3, 4) leaves (9, 2, 3, 4) for
        // GetVector.
        held->v.x = value;
        held->kind = Kind::Float;
        return;
    }
    if (!Shader::IsPropertyID(id)) return;  // an id nobody issued names nothing
    values_.emplace(id, Value{Vector4(value, 0, 0, 0), Kind::Float});
}
float Material::GetFloat(int id) const {
    const Value* value = Find(id);
    return value ? value->v.x : Default(id).x;
}
void Material::SetVector(int id, Vector4 value) {
    if (Value* held = FindForWrite(id)) {
        held->v = value;
        held->kind = Kind::Vector;
        return;
    }
    // Checked only when adding, because an id already in the map passed this test when it was
    // added.
    if (!Shader::IsPropertyID(id)) return;
    values_.emplace(id, Value{value, Kind::Vector});
}
Vector4 Material::GetVector(int id) const {
    const Value* value = Find(id);
    return value ? value->v : Default(id);
}
// Colours live in the vector slot as r, g, b, a, so GetVector on the same id returns what SetColor
// stored.
void Material::SetColor(int id, Color value) { SetVector(id, ToVector(value)); }
Color Material::GetColor(int id) const { return ToColor(GetVector(id)); }
void Material::SetTexture(int id, std::shared_ptr<engine::Object> texture) {
    if (!Shader::IsPropertyID(id)) return;
    // No texture on a property that holds none changes nothing.
    if (!texture && textures_.count(id) == 0) return;
    // Setting null on a property that has an entry keeps the entry with a null texture, so the id
    // still counts as present in propertyNames().
    textures_[id] = std::move(texture);
}
std::shared_ptr<engine::Object> Material::GetTexture(int id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}
bool Material::HasProperty(int id) const {
    if (!Shader::IsPropertyID(id)) return false;
    // With a description the declared properties alone decide: a value set under an undeclared id
    // still reports false.
    if (const CompiledShader* desc = shaderDescription()) return desc->Declares(id);
    // Goes through FindForWrite rather than Find so that the entry is remembered and a SetFloat or
    // SetVector of the same id that follows skips the lookup.
    return const_cast<Material*>(this)->FindForWrite(id) != nullptr || textures_.count(id) != 0 ||
           matrices_.count(id) != 0 ||
           floatArrays_.count(id) != 0 || vectorArrays_.count(id) != 0;
}

int Material::IdOf(const std::string& name) { return Shader::PropertyToID(name); }

void Material::SetMatrix(int id, const Matrix4x4& value) {
    if (!Shader::IsPropertyID(id)) return;
    matrices_[id] = value;
}
Matrix4x4 Material::GetMatrix(int id) const {
    auto it = matrices_.find(id);
    return it == matrices_.end() ? Matrix4x4(1.0f) : it->second;
}
void Material::SetFloatArray(int id, std::vector<float> values) {
    if (!Shader::IsPropertyID(id)) return;
    if (values.empty())
        floatArrays_.erase(id);
    else
        floatArrays_[id] = std::move(values);
}
// The pointer refers to the stored array itself: a later SetFloatArray on the id changes what it
// shows, and an empty one or a CopyPropertiesFromMaterial can leave it dangling. GetVectorArray
// works the same way.
const std::vector<float>* Material::GetFloatArray(int id) const {
    auto it = floatArrays_.find(id);
    return it == floatArrays_.end() ? nullptr : &it->second;
}
void Material::SetVectorArray(int id, std::vector<Vector4> values) {
    if (!Shader::IsPropertyID(id)) return;
    if (values.empty())
        vectorArrays_.erase(id);
    else
        vectorArrays_[id] = std::move(values);
}
const std::vector<Vector4>* Material::GetVectorArray(int id) const {
    auto it = vectorArrays_.find(id);
    return it == vectorArrays_.end() ? nullptr : &it->second;
}

// --- by name -------------------------------------------------------------------------------------

void Material::SetFloat(const std::string& name, float value) { SetFloat(Shader::PropertyToID(name), value); }
float Material::GetFloat(const std::string& name) const { return GetFloat(Shader::PropertyToID(name)); }
void Material::SetColor(const std::string& name, Color value) { SetColor(Shader::PropertyToID(name), value); }
Color Material::GetColor(const std::string& name) const { return GetColor(Shader::PropertyToID(name)); }
void Material::SetVector(const std::string& name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
Vector4 Material::GetVector(const std::string& name) const { return GetVector(Shader::PropertyToID(name)); }
void Material::SetTexture(const std::string& name, std::shared_ptr<engine::Object> texture) {
    SetTexture(Shader::PropertyToID(name), std::move(texture));
}
std::shared_ptr<engine::Object> Material::GetTexture(const std::string& name) const {
    return GetTexture(Shader::PropertyToID(name));
}
bool Material::HasProperty(const std::string& name) const { return HasProperty(Shader::PropertyToID(name)); }

void Material::SetTextureScale(const std::string& name, Vector2 scale) {
    const int id = Shader::TextureTilingID(Shader::PropertyToID(name));
    Vector4 st = GetVector(id);
    // With nothing set and a zero default, tiling starts from scale 1 and offset 0. Without this,
    // setting only the offset (0.5, 0) would store scale 0 instead of (1, 1, 0.5, 0). A zero
    // vector that was set explicitly is kept.
    if (Find(id) == nullptr && st == Vector4(0.0f)) st = Vector4(1, 1, 0, 0);
    SetVector(id, Vector4(scale.x, scale.y, st.z, st.w));
}
void Material::SetTextureOffset(const std::string& name, Vector2 offset) {
    const int id = Shader::TextureTilingID(Shader::PropertyToID(name));
    Vector4 st = GetVector(id);
    if (Find(id) == nullptr && st == Vector4(0.0f)) st = Vector4(1, 1, 0, 0);
    SetVector(id, Vector4(st.x, st.y, offset.x, offset.y));
}
Vector2 Material::GetTextureScale(const std::string& name) const {
    const int id = Shader::TextureTilingID(Shader::PropertyToID(name));
    // Mirrors the starting value the setters use, so an untouched texture reads as scale 1. The
    // offset getter needs no such case, because its fallback is already 0.
    if (Find(id) == nullptr && Default(id) == Vector4(0.0f)) return Vector2(1.0f);
    const Vector4 st = GetVector(id);
    return Vector2(st.x, st.y);
}
Vector2 Material::GetTextureOffset(const std::string& name) const {
    const Vector4 st = GetVector(Shader::TextureTilingID(Shader::PropertyToID(name)));
    return Vector2(st.z, st.w);
}

void Material::CopyPropertiesFromMaterial(const Material& other) {
    values_ = other.values_;
    // The assignment above may free or reuse the old map entries, so a remembered pointer into
    // them must not outlive it.
    last_ = LastFound();
    textures_ = other.textures_;
    matrices_ = other.matrices_;
    floatArrays_ = other.floatArrays_;
    vectorArrays_ = other.vectorArrays_;
}

// Lists stored entries only; a declared property that still reads as its default does not appear.
std::vector<std::string> Material::propertyNames() const {
    std::vector<int> ids;
    ids.reserve(values_.size() + textures_.size() + matrices_.size() + floatArrays_.size() + vectorArrays_.size());
    for (const auto& entry : values_) ids.push_back(entry.first);
    for (const auto& entry : textures_) ids.push_back(entry.first);
    for (const auto& entry : matrices_) ids.push_back(entry.first);
    for (const auto& entry : floatArrays_) ids.push_back(entry.first);
    for (const auto& entry : vectorArrays_) ids.push_back(entry.first);
    return SortedNames(ids);
}

// --- keywords and passes -------------------------------------------------------------------------

void Material::EnableKeyword(int keywordId) {
    // Ids of 0 or below are ignored and never enter the list.
    if (keywordId > 0) Insert(keywords_, keywordId);
}
void Material::DisableKeyword(int keywordId) { Erase(keywords_, keywordId); }
bool Material::IsKeywordEnabled(int keywordId) const { return Contains(keywords_, keywordId); }
void Material::EnableKeyword(const std::string& keyword) { EnableKeyword(Shader::KeywordToID(keyword)); }
void Material::DisableKeyword(const std::string& keyword) { DisableKeyword(Shader::KeywordToID(keyword)); }
bool Material::IsKeywordEnabled(const std::string& keyword) const {
    return IsKeywordEnabled(Shader::KeywordToID(keyword));
}
std::vector<std::string> Material::shaderKeywords() const { return SortedNames(keywords_); }
// Replaces the whole set. Repeated names collapse into one entry, and the order given is not kept.
void Material::setShaderKeywords(const std::vector<std::string>& keywords) {
    keywords_.clear();
    for (const auto& keyword : keywords) EnableKeyword(keyword);
}

// The list holds the exceptions: disabling a pass inserts its id and enabling removes it. An id
// never seen therefore reads as enabled.
void Material::SetShaderPassEnabled(int passId, bool enabled) {
    if (passId <= 0) return;
    if (enabled)
        Erase(disabledPasses_, passId);
    else
        Insert(disabledPasses_, passId);
}
bool Material::GetShaderPassEnabled(int passId) const { return !Contains(disabledPasses_, passId); }
// Pass names get their ids from the keyword table, so ids from Shader::PropertyToID must not be
// passed to the overloads by id.
void Material::SetShaderPassEnabled(const std::string& passName, bool enabled) {
    SetShaderPassEnabled(Shader::KeywordToID(passName), enabled);
}
bool Material::GetShaderPassEnabled(const std::string& passName) const {
    return GetShaderPassEnabled(Shader::KeywordToID(passName));
}
std::vector<std::string> Material::disabledPasses() const { return SortedNames(disabledPasses_); }

}  // namespace stalwyn::render

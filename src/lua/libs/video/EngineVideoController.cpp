/*
 * Drives a video player from load to close and passes its events on to callbacks together with the
 * owner's table. LoadVideo configures the player on the controller's own node and starts
 * preparation; the prepared hook then builds the render texture, hands it to the player and only
 * afterwards tells the owner. An owner calls SetLuaParam first and sets the callbacks after it,
 * because SetLuaParam drops the earlier ones, and a callback is hooked up only when a player is
 * already known. The volume is one static value, which each controller applies to its own player.
 * The static functions at the end find the controller through a replaceable node source.
 */
#include "lua/libs/video/EngineVideoController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "lua/libs/video/Mp4PixelAspect.h"
#include "platform/device/Application.h"
#include "platform/device/Console.h"
#include "platform/engine/Node.h"
#include "platform/render/pipeline/RenderTexture.h"
#include "platform/media/AudioSource.h"
#include "platform/video/VideoPlayer.h"

namespace stalwyn {

namespace {

// The tolerance is relative above 1 and never under 0.000001, so 1.0000005 counts as one while
// 64/45, about 1.422, does not. A NaN ratio gives false.
bool ApproximatelyOne(float r) {
    const float tolerance = std::max(0.000001f * std::max(std::fabs(r), 1.0f),
                                     std::numeric_limits<float>::denorm_min() * 8.0f);
    return std::fabs(1.0f - r) < tolerance;
}

std::string JoinStreamingAssets(const std::string& file) {
    const std::string root = engine::Application::streamingAssetsPath();
    if (root.empty()) return file;
    return root.back() == '/' ? root + file : root + "/" + file;
}

}  // namespace

EngineVideoController::~EngineVideoController() = default;

// A width of 720 at 64/45 gives 1024; 3 at 1.5 is 4.5 and becomes 4, while 5 at 1.5 is 7.5 and
// becomes 8.
int EngineVideoController::ScaledWidth(int width, float ratio) {
    const double scaled = std::nearbyint(static_cast<double>(width) * static_cast<double>(ratio));
    // Written as a negated comparison so that NaN also ends up as 1. Both bounds are tested before
    // the cast, since converting NaN or an out-of-range double to int is undefined.
    if (!(scaled >= 1)) return 1;
    return scaled > MaxTextureSide ? MaxTextureSide : static_cast<int>(scaled);
}

// Fills in only what is still missing, so a player given earlier through LoadVideo or
// setMediaPlayer is kept.
void EngineVideoController::Start() {
    if (auto self = nodeShared()) {
        if (!_mediaPlayer) _mediaPlayer = self->GetComponent<video::VideoPlayer>();
        if (!_audioSource) _audioSource = self->GetComponent<media::AudioSource>();
    }
    ApplyVolume();
}

void EngineVideoController::OnDestroy() { CloseVideo(); }

// Does nothing when the node has no player. Everything the player needs is set before Prepare,
// which comes last. The second parameter is unused.
void EngineVideoController::LoadVideo(const std::string& filePath, const std::optional<std::string>&,
                                      bool isUrl) {
    auto self = nodeShared();
    auto player = self ? self->GetComponent<video::VideoPlayer>() : nullptr;
    if (!player) return;
    _mediaPlayer = player;
    const std::string path = JoinStreamingAssets(filePath);
    player->source = video::VideoSource::Url;
    player->setUrl(path);
    player->renderMode = video::VideoRenderMode::RenderTexture;
    player->audioOutputMode = video::VideoAudioOutputMode::AudioSource;
    // Kept for OnPrepared, which widens the texture by it. With isUrl set the file is not scanned
    // and pixels count as square.
    _pixelAspectRatio = isUrl ? 1.0f : Mp4PixelAspect::Read(path);
    // Stretch makes the picture fill the widened texture: a 720x576 video at 64/45 is drawn into
    // 1024x576.
    player->aspectRatio = ApproximatelyOne(_pixelAspectRatio) ? video::VideoAspectRatio::NoScaling
                                                              : video::VideoAspectRatio::Stretch;
    auto playerNode = player->nodeShared();
    // The sound goes through an audio source on the player's node, which is added if there is
    // none.
    _audioSource = playerNode ? playerNode->GetComponent<media::AudioSource>() : nullptr;
    if (!_audioSource && playerNode) _audioSource = playerNode->AddComponent<media::AudioSource>();
    player->controlledAudioTrackCount = 1;
    player->EnableAudioTrack(0, true);
    player->SetTargetAudioSource(0, _audioSource);
    ApplyVolume();
    player->Prepare();
}

// Reached only through the hook that SetPrepareCompletedCallBack adds, so the texture depends on
// that callback having been set. The player's width and height are read here, not in LoadVideo.
void EngineVideoController::OnPrepared() {
    if (!_mediaPlayer) return;
    const int w = ScaledWidth(_mediaPlayer->width(), _pixelAspectRatio);
    const int h = std::clamp(_mediaPlayer->height(), 1, MaxTextureSide);
    // A texture of the right size is reused, for instance when a second video has the same
    // dimensions.
    if (!TargetRenderTexture || TargetRenderTexture->width() != w || TargetRenderTexture->height() != h) {
        ReleaseTexture();
        TargetRenderTexture = std::make_shared<engine::RenderTexture>(w, h, 24);
        TargetRenderTexture->Create();
        _mediaPlayer->targetTexture = TargetRenderTexture;
    }
    // SetLoop has no effect on skipOnDrop before the player is prepared, so the choice is applied
    // now. The owner is told last, when GetRenderTexture already returns the new texture.
    ApplySkipOnDrop();
    if (m_PrepareCompletedEvent) m_PrepareCompletedEvent(m_luaTable);
}

// The pointer is dropped last because both calls before it still need the object.
void EngineVideoController::ReleaseTexture() {
    if (!TargetRenderTexture) return;
    TargetRenderTexture->Release();
    engine::Object::DestroyImmediate(TargetRenderTexture);
    TargetRenderTexture.reset();
}

void EngineVideoController::Play() {
    if (!_mediaPlayer) return;
    _mediaPlayer->Play();
    ApplyVolume();
}

void EngineVideoController::Pause() {
    if (_mediaPlayer) _mediaPlayer->Pause();
}

// The owner's table is let go even when nothing is playing. Hooks and callbacks stay, unlike in
// CloseVideo.
void EngineVideoController::Stop() {
    m_luaTable = {};
    if (_mediaPlayer && _mediaPlayer->isPlaying()) _mediaPlayer->Stop();
}

bool EngineVideoController::isPlaying() const { return _mediaPlayer && _mediaPlayer->isPlaying(); }

// The player is stopped and loses its target before ReleaseTexture destroys that texture. The
// player itself is kept, so LoadVideo can follow, but the table and the callbacks must be set
// again.
void EngineVideoController::CloseVideo() {
    m_luaTable = {};
    if (_mediaPlayer) {
        _mediaPlayer->Stop();
        _mediaPlayer->targetTexture.reset();
    }
    Unhook();
    ClearCallbacks();
    ReleaseTexture();
}

std::shared_ptr<engine::RenderTexture> EngineVideoController::GetRenderTexture() const {
    return _mediaPlayer ? _mediaPlayer->targetTexture : nullptr;
}

void EngineVideoController::SetLoop(bool loop) {
    if (!_mediaPlayer) return;
    _mediaPlayer->isLooping = loop;
    ApplySkipOnDrop();
}

void EngineVideoController::SetSpeedRate(float rate) {
    if (_mediaPlayer) _mediaPlayer->setPlaybackSpeed(rate);
}

void EngineVideoController::SetVolume(float value) {
    // NaN would pass through the clamp below unchanged, as every comparison with it is false, and
    // would then stay in the volume shared by all controllers.
    if (!std::isfinite(value)) {
        std::ostringstream text;
        text << value;
        engine::Console::LogWarning("视频音量无效: " + text.str());
        return;
    }
    // 1.5 becomes 1 and -0.2 becomes 0. Other controllers take up the new value the next time they
    // run ApplyVolume, for instance in Play.
    s_videoVolume = value < 0 ? 0.0f : std::min(value, 1.0f);
    ApplyVolume();
}

// Sets the volume on the audio source and on the player's direct output. The lookup covers a
// player that arrived through setMediaPlayer without its audio source.
void EngineVideoController::ApplyVolume() {
    if (!_audioSource && _mediaPlayer)
        if (auto playerNode = _mediaPlayer->nodeShared()) _audioSource = playerNode->GetComponent<media::AudioSource>();
    if (_audioSource) _audioSource->setVolume(s_videoVolume);
    if (_mediaPlayer) _mediaPlayer->SetDirectAudioVolume(0, s_videoVolume);
}

// Frames may be skipped only while the video does not loop; the setting waits until the player is
// prepared and supports it.
void EngineVideoController::ApplySkipOnDrop() {
    if (_mediaPlayer && _mediaPlayer->isPrepared() && _mediaPlayer->canSetSkipOnDrop())
        _mediaPlayer->skipOnDrop = !_mediaPlayer->isLooping;
}

// Starts afresh for a new owner: callbacks set before this call are gone, so it has to precede the
// four setters.
void EngineVideoController::SetLuaParam(lua::LuaTable table) {
    m_luaTable = std::move(table);
    Unhook();
    ClearCallbacks();
}

// Hooks are removed by the ids the player returned, so this must run while _mediaPlayer is still
// the player that issued them.
void EngineVideoController::Unhook() {
    if (_mediaPlayer)
        for (uint64_t id : hooks_) _mediaPlayer->RemoveHook(id);
    hooks_.clear();
}

void EngineVideoController::ClearCallbacks() {
    m_PrepareCompletedEvent = nullptr;
    m_PlayEndEvent = nullptr;
    m_FirstFrameReadyEvent = nullptr;
    m_PlayErrorEvent = nullptr;
}

// The handlers reach the controller weakly: a player outliving it calls nothing.
void EngineVideoController::SetPrepareCompletedCallBack(PrepareCompletedEvent cb) {
    m_PrepareCompletedEvent = std::move(cb);
    if (!_mediaPlayer) return;
    std::weak_ptr<EngineVideoController> weak = sharedAs<EngineVideoController>();
    // Goes through OnPrepared instead of calling the callback directly, because the texture has to
    // exist first.
    hooks_.push_back(_mediaPlayer->AddPrepareCompleted([weak](video::VideoPlayer&) {
        if (auto self = weak.lock()) self->OnPrepared();
    }));
}

void EngineVideoController::SetPlayEndCallBack(PlayEndEvent cb) {
    m_PlayEndEvent = std::move(cb);
    if (!_mediaPlayer) return;
    std::weak_ptr<EngineVideoController> weak = sharedAs<EngineVideoController>();
    hooks_.push_back(_mediaPlayer->AddLoopPointReached([weak](video::VideoPlayer&) {
        // The callback and table are read when the event fires, not captured, so clearing or
        // replacing them takes effect at once.
        if (auto self = weak.lock(); self && self->m_PlayEndEvent) self->m_PlayEndEvent(self->m_luaTable);
    }));
}

void EngineVideoController::SetFirstFrameReadyCallBack(PlayFirstFrameReadyEvent cb) {
    m_FirstFrameReadyEvent = std::move(cb);
    if (!_mediaPlayer) return;
    std::weak_ptr<EngineVideoController> weak = sharedAs<EngineVideoController>();
    hooks_.push_back(_mediaPlayer->AddStarted([weak](video::VideoPlayer&) {
        if (auto self = weak.lock(); self && self->m_FirstFrameReadyEvent) self->m_FirstFrameReadyEvent(self->m_luaTable);
    }));
}

void EngineVideoController::SetPlayErrorCallBack(PlayErrorEvent cb) {
    m_PlayErrorEvent = std::move(cb);
    if (!_mediaPlayer) return;
    std::weak_ptr<EngineVideoController> weak = sharedAs<EngineVideoController>();
    hooks_.push_back(_mediaPlayer->AddErrorReceived([weak](video::VideoPlayer&, const std::string& message) {
        if (auto self = weak.lock(); self && self->m_PlayErrorEvent) self->m_PlayErrorEvent(self->m_luaTable, message);
    }));
}

// --- EngineVideoStaticFuncs -----------------------------------------------------------------

namespace {
// A function-local static is built on first use, so setting the source does not depend on the
// initialisation order of other files.
EngineVideoStaticFuncs::NodeSource& TheNodeSource() {
    static EngineVideoStaticFuncs::NodeSource source;
    return source;
}
}  // namespace

// Both nodes are held weakly: this class does not keep them alive, and setActiveVideo skips one
// that is gone.
void EngineVideoStaticFuncs::Init(std::shared_ptr<engine::Node> first, std::shared_ptr<engine::Node> second) {
    s_videoPluginNode = first;
    s_mediaPlayer = second;
}

void EngineVideoStaticFuncs::setActiveVideo(bool active) {
    if (auto n = s_videoPluginNode.lock()) n->SetActive(active);
    if (auto n = s_mediaPlayer.lock()) n->SetActive(active);
}

void EngineVideoStaticFuncs::SetVideoNodeSource(NodeSource source) { TheNodeSource() = std::move(source); }

std::shared_ptr<engine::Node> EngineVideoStaticFuncs::VideoNode() {
    // The first parentheses fetch the stored function and the second call it. It runs on every
    // request, so the node is not cached here; with no source set the result is null.
    return TheNodeSource() ? TheNodeSource()() : nullptr;
}

std::shared_ptr<EngineVideoController> EngineVideoStaticFuncs::GetEngineVideoScript(const std::shared_ptr<engine::Node>&,
                                                                                     bool, bool) {
    auto node = VideoNode();
    return node ? node->GetComponent<EngineVideoController>() : nullptr;
}

}  // namespace stalwyn

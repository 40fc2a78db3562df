#pragma once
// Plays a video file of the app package's streaming assets into a render texture, with its sound
// through an audio source at one volume shared by every video. Owners hand it a Lua table that
// comes back as the first argument of the four callbacks (prepared, end, first frame, error).
// The render texture follows the video's size, its width scaled by the pixel aspect ratio the
// MP4 file declares. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/lua/LuaTable.h"

namespace stalwyn::engine {
class RenderTexture;
}
namespace stalwyn::media {
class AudioSource;
}
namespace stalwyn::video {
class VideoPlayer;
}

namespace stalwyn {

class EngineVideoController final : public engine::Component {
public:
    using PrepareCompletedEvent = std::function<void(const lua::LuaTable& table)>;
    using PlayEndEvent = std::function<void(const lua::LuaTable& table)>;
    using PlayFirstFrameReadyEvent = std::function<void(const lua::LuaTable& table)>;
    using PlayErrorEvent = std::function<void(const lua::LuaTable& table, const std::string& message)>;

    /// Bounds of the render texture: a file declaring an absurd pixel aspect ratio must not ask
    /// for a texture no device can allocate.
    static constexpr int MaxTextureSide = 16384;

    EngineVideoController() : Component("EngineVideoController") {}
    ~EngineVideoController() override;

    /// subtitlesPath may be nil; it takes no part.
    void LoadVideo(const std::string& filePath, const std::optional<std::string>& subtitlesPath,
                   bool isUrl);
    void Play();
    void Pause();
    void Stop();
    bool isPlaying() const;
    void CloseVideo();
    std::shared_ptr<engine::RenderTexture> GetRenderTexture() const;
    void SetLoop(bool loop);
    void SetSpeedRate(float rate);
    void SetVolume(float value);
    float GetVolume() const { return s_videoVolume; }
    void Seek(float) {}
    void SetLuaParam(lua::LuaTable table);
    void SetPrepareCompletedCallBack(PrepareCompletedEvent cb);
    void SetPlayEndCallBack(PlayEndEvent cb);
    void SetFirstFrameReadyCallBack(PlayFirstFrameReadyEvent cb);
    void SetPlayErrorCallBack(PlayErrorEvent cb);

    std::shared_ptr<video::VideoPlayer> mediaPlayer() const { return _mediaPlayer; }
    void setMediaPlayer(std::shared_ptr<video::VideoPlayer> player) { _mediaPlayer = std::move(player); }
    float pixelAspectRatio() const { return _pixelAspectRatio; }
    static float videoVolume() { return s_videoVolume; }
    /// The shared video volume back to full (the Lua module's shutdown).
    static void ResetSharedVolume() { s_videoVolume = 1; }

    /// Render-texture width for a video width and pixel aspect ratio: rounded to the nearest
    /// integer, halves to the even neighbour, within [1, MaxTextureSide].
    static int ScaledWidth(int width, float ratio);

    std::shared_ptr<engine::RenderTexture> TargetRenderTexture;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void ApplyVolume();
    void ApplySkipOnDrop();
    void Unhook();
    void ClearCallbacks();
    void OnPrepared();
    void ReleaseTexture();

    std::shared_ptr<video::VideoPlayer> _mediaPlayer;
    lua::LuaTable m_luaTable;
    float _pixelAspectRatio = 1;
    std::shared_ptr<media::AudioSource> _audioSource;
    static inline float s_videoVolume = 1;

    PrepareCompletedEvent m_PrepareCompletedEvent;
    PlayEndEvent m_PlayEndEvent;
    PlayFirstFrameReadyEvent m_FirstFrameReadyEvent;
    PlayErrorEvent m_PlayErrorEvent;
    /// The player hooks this controller added; each set callback adds one.
    std::vector<uint64_t> hooks_;
};

/// The scripts' way to the one video controller of the client.
class EngineVideoStaticFuncs {
public:
    static void Init(std::shared_ptr<engine::Node> first, std::shared_ptr<engine::Node> second);
    static void setActiveVideo(bool active);
    /// Ignores its arguments: the controller on the entry component's video node, or null.
    static std::shared_ptr<EngineVideoController> GetEngineVideoScript(const std::shared_ptr<engine::Node>& node,
                                                                       bool autoOpen, bool autoStart);
    /// Where the controller lives; the entry component sets its video node here.
    using NodeSource = std::function<std::shared_ptr<engine::Node>()>;
    static void SetVideoNodeSource(NodeSource source);
    static std::shared_ptr<engine::Node> VideoNode();

    static std::shared_ptr<engine::Node> VideoPluginNode() { return s_videoPluginNode.lock(); }
    static std::shared_ptr<engine::Node> MediaPlayer() { return s_mediaPlayer.lock(); }

private:
    static inline std::weak_ptr<engine::Node> s_videoPluginNode;
    static inline std::weak_ptr<engine::Node> s_mediaPlayer;
};

}  // namespace stalwyn

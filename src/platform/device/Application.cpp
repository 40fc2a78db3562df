/*
 * Holds process-wide application settings in one lazily created state object, reached through
 * static getters and setters. Texts pass through Read and Write, which lock a shared mutex, while
 * numbers, enums and most flags are atomics that need no lock. Quitting is only a recorded request
 * that other code polls. RestoreDefaults puts the state object back to its starting values and
 * then does the same for preferences, screen and system information.
 */
#include "platform/device/Application.h"

#include <atomic>
#include <mutex>
#include <shared_mutex>

#include "platform/device/PlayerPrefs.h"
#include "platform/device/Screen.h"
#include "platform/device/SystemInfo.h"

namespace stalwyn::engine {

namespace {

constexpr RuntimePlatform kDefaultPlatform = RuntimePlatform::LinuxPlayer;
constexpr SystemLanguage kDefaultLanguage = SystemLanguage::English;
constexpr const char* kDefaultVersion = "0.1";

struct AppState {
    // Worker threads read the folders (downloads, uploads) while the host may still be setting
    // them up; the texts are guarded, the flags are atomics.
    mutable std::shared_mutex mutex;
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    std::string dataPath;
    std::string temporaryCachePath;
    std::string picturesPath;
    std::string version = kDefaultVersion;
    std::atomic<RuntimePlatform> platform{kDefaultPlatform};
    std::atomic<SystemLanguage> language{kDefaultLanguage};
    // -1 stands for no explicit target; the setter stores no other value below 1.
    std::atomic<int> targetFrameRate{-1};
    std::atomic<bool> runInBackground{false};
    std::atomic<bool> quitRequested{false};
};

AppState& State() {
    // Never destroyed: worker threads may still read the folders while the process exits.
    static AppState& state = *new AppState;
    // A local static is initialised once even when several threads make the first call together.
    return state;
}

// Returns a copy made under the shared lock, so no caller holds a reference into guarded text
// while a writer replaces it. The member pointer lets all the text getters share this one locking
// path.
std::string Read(const std::string AppState::*field) {
    AppState& s = State();
    std::shared_lock lock(s.mutex);
    return s.*field;
}

// The value arrives by copy or move before the lock is taken, so the exclusive section is only a
// move assignment.
void Write(std::string AppState::*field, std::string value) {
    AppState& s = State();
    std::unique_lock lock(s.mutex);
    s.*field = std::move(value);
}

// Indexed by the numeric value of SystemLanguage, so the order here has to follow the enumerators.
constexpr const char* kLanguageNames[] = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};
// Stops the build when a language is added on one side only, provided Unknown remains the last
// enumerator. Two swapped names would still pass.
static_assert(std::size(kLanguageNames) == static_cast<size_t>(SystemLanguage::Unknown) + 1);

}  // namespace

const char* SystemLanguageName(SystemLanguage language) {
    const int index = static_cast<int>(language);
    // An enum value cast from a plain integer can lie outside the table, so it is checked before
    // indexing.
    if (index < 0 || index >= static_cast<int>(std::size(kLanguageNames))) return "Unknown";
    return kLanguageNames[index];
}

std::string Application::persistentDataPath() {
    return Read(&AppState::persistentDataPath);
}
std::string Application::streamingAssetsPath() {
    return Read(&AppState::streamingAssetsPath);
}
std::string Application::dataPath() {
    return Read(&AppState::dataPath);
}
std::string Application::temporaryCachePath() {
    return Read(&AppState::temporaryCachePath);
}
void Application::SetPersistentDataPath(std::string path) {
    Write(&AppState::persistentDataPath, std::move(path));
}
void Application::SetStreamingAssetsPath(std::string path) {
    Write(&AppState::streamingAssetsPath, std::move(path));
}
void Application::SetDataPath(std::string path) {
    Write(&AppState::dataPath, std::move(path));
}
void Application::SetTemporaryCachePath(std::string path) {
    Write(&AppState::temporaryCachePath, std::move(path));
}
std::string Application::picturesPath() {
    return Read(&AppState::picturesPath);
}
void Application::SetPicturesPath(std::string path) {
    Write(&AppState::picturesPath, std::move(path));
}

// The editor, Android and iOS queries derive from this value, so SetPlatform changes their answers
// too.
RuntimePlatform Application::platform() {
    return State().platform.load();
}
void Application::SetPlatform(RuntimePlatform platform) {
    State().platform.store(platform);
}
namespace {
bool g_playing = true;
}  // namespace

bool Application::isPlaying() { return g_playing; }
void Application::SetPlaying(bool playing) { g_playing = playing; }

bool Application::isEditor() {
    // Read once, so the three comparisons judge the same value even if another thread changes the
    // platform in between.
    const RuntimePlatform p = platform();
    return p == RuntimePlatform::WindowsEditor || p == RuntimePlatform::LinuxEditor ||
           p == RuntimePlatform::OSXEditor;
}
bool Application::isAndroid() {
    return platform() == RuntimePlatform::Android;
}
bool Application::isIOS() {
    return platform() == RuntimePlatform::IPhonePlayer;
}

SystemLanguage Application::systemLanguage() {
    return State().language.load();
}
void Application::SetSystemLanguage(SystemLanguage language) {
    State().language.store(language);
}
std::string Application::version() {
    return Read(&AppState::version);
}
void Application::SetVersion(std::string version) {
    Write(&AppState::version, std::move(version));
}

int Application::targetFrameRate() {
    return State().targetFrameRate.load();
}
void Application::SetTargetFrameRate(int fps) {
    // Zero and negative rates collapse to -1: 30 is stored as 30, while 0 and -5 both become -1.
    State().targetFrameRate.store(fps > 0 ? fps : -1);
}
bool Application::runInBackground() {
    return State().runInBackground.load();
}
void Application::SetRunInBackground(bool run) {
    State().runInBackground.store(run);
}

// Returns at once and stops nothing itself. The request stays set until RestoreDefaults clears it.
void Application::Quit() {
    State().quitRequested.store(true);
}
bool Application::quitRequested() {
    return State().quitRequested.load();
}

void Application::RestoreDefaults() {
    AppState& s = State();
    {
        // One exclusive lock covers all the texts. The block ends before the calls below, because
        // the mutex is not recursive and a reset that read one of these texts would block on it.
        std::unique_lock lock(s.mutex);
        s.persistentDataPath.clear();
        s.streamingAssetsPath.clear();
        s.dataPath.clear();
        s.temporaryCachePath.clear();
        s.picturesPath.clear();
        s.version = kDefaultVersion;
    }
    s.platform.store(kDefaultPlatform);
    s.language.store(kDefaultLanguage);
    s.targetFrameRate.store(-1);
    s.runInBackground.store(false);
    // Clears a pending quit as well, so a request from before the reset does not carry over.
    s.quitRequested.store(false);
    PlayerPrefs::RestoreDefaults();
    Screen::RestoreDefaults();
    SystemInfo::RestoreDefaults();
}

}  // namespace stalwyn::engine

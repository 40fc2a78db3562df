#pragma once
// What the application knows about where and on what it runs: data folders, platform, system
// language, version, and the settings that steer the host's frame loop.
//
// The host sets the folders and the platform before the first frame (from its command line);
// nothing here invents a folder. Getters may be called from any thread.
#include <cstdint>
#include <functional>
#include <string>

namespace stalwyn::engine {

/// The platforms a build can run on, with the engine's usual numbers.
enum class RuntimePlatform : int {
    OSXEditor = 0,
    OSXPlayer = 1,
    WindowsPlayer = 2,
    WindowsEditor = 7,
    IPhonePlayer = 8,
    Android = 11,
    LinuxPlayer = 13,
    LinuxEditor = 16,
};

/// The device's language, with the engine's usual numbers.
enum class SystemLanguage : int {
    Afrikaans = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    ChineseSimplified = 40,
    ChineseTraditional = 41,
    Unknown = 42,
};

/// The value's name as the scripts see it, for example "ChineseSimplified"; "Unknown" for a
/// number outside the enumeration.
const char* SystemLanguageName(SystemLanguage language);

class Application {
public:
    // --- data folders (empty until the host sets them) -----------------------------------------
    /// Writable folder that survives restarts and updates.
    static std::string persistentDataPath();
    /// Read-only folder of files shipped with the app package.
    static std::string streamingAssetsPath();
    /// The app package's own data folder.
    static std::string dataPath();
    /// Writable folder the system may clear.
    static std::string temporaryCachePath();
    static void SetPersistentDataPath(std::string path);
    static void SetStreamingAssetsPath(std::string path);
    static void SetDataPath(std::string path);
    static void SetTemporaryCachePath(std::string path);
    /// The device's public pictures folder, where the gallery keeps the pictures it hands out;
    /// empty when the platform has none.
    static std::string picturesPath();
    static void SetPicturesPath(std::string path);

    // --- platform (default: a Linux device build) ----------------------------------------------
    static RuntimePlatform platform();
    static void SetPlatform(RuntimePlatform platform);
    /// The editor on Windows, Linux or macOS.
    static bool isEditor();
    static bool isAndroid();
    static bool isIOS();
    /// In play mode (the default); off while a scene is only being edited, for the components
    /// that also run then and act differently.
    static bool isPlaying();
    static void SetPlaying(bool playing);

    // --- language and version ------------------------------------------------------------------
    static SystemLanguage systemLanguage();  // default English
    static void SetSystemLanguage(SystemLanguage language);
    static std::string version();  // default "0.1"
    static void SetVersion(std::string version);

    // --- frame loop settings -------------------------------------------------------------------
    /// Frames per second the host's real clock aims at; -1 (also for any value <= 0) for as fast
    /// as it can.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    /// Whether the app keeps running while it is in the background (default false).
    static bool runInBackground();
    static void SetRunInBackground(bool run);

    /// Asks the host to end the frame loop after the current frame; any thread.
    static void Quit();
    static bool quitRequested();

    // --- the quitting notification -------------------------------------------------------------
    /// Told once when the application quits, after the scripts heard of it (the entry component
    /// sends it); network clients close their sessions, the preload trace writes its last line.
    using QuittingListener = std::function<void()>;
    using QuittingListenerId = uint64_t;
    /// Adds a listener, called in the order added; any thread. Returns the id to remove it with.
    static QuittingListenerId AddQuittingListener(QuittingListener listener);
    /// Removes a listener; an unknown id does nothing. Any thread, also from inside a listener.
    static void RemoveQuittingListener(QuittingListenerId id);
    /// Calls every listener added before the call; a throwing listener goes to the engine console
    /// and the others still run. Main thread.
    static void NotifyQuitting();

    /// Back to the defaults: no folders, the default platform, language, version and settings, no
    /// quit request; also forgets the loaded preferences, the screen and the system information
    /// (a test between cases).
    static void RestoreDefaults();
};

}  // namespace stalwyn::engine

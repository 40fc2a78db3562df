#pragma once
// Stored preferences: a small key to int, float or text store that survives restarts.
//
// The store lives in "PlayerPrefs.json" in the persistent data folder. It is read on first use
// and written by Save; changes not saved are lost when the process ends. A save writes a
// temporary file and renames it over the old one, so an interrupted save leaves the previous file
// whole. A file that cannot be read is reported on the engine console and the store starts empty
// (the next Save replaces it). Each key holds one type: reading it as another type gives the
// default, and setting it with another type replaces it. Any thread.
#include <string>

namespace stalwyn::engine {

class PlayerPrefs {
public:
    static constexpr const char* kFileName = "PlayerPrefs.json";

    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    /// Writes the store to the file; false (and an error on the console) when it could not. Also
    /// false without a persistent data folder, the store then being kept in memory only.
    static bool Save();

    /// The file the store is read from and saved to: the persistent data folder's
    /// "PlayerPrefs.json", empty while the folder is unset.
    static std::string filePath();

    /// Forgets the store in memory without touching the file; the next use reads the file again
    /// (a restart, and a test between cases).
    static void RestoreDefaults();
};

}  // namespace stalwyn::engine

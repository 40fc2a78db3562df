#pragma once
// The plain libcurl fetch the download benchmarks measure against: one reused easy handle writing
// a URL's body straight into a file.
#include <curl/curl.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace stalwyn::bench {

inline size_t WriteToFile(char* data, size_t size, size_t count, void* user) {
    return std::fwrite(data, size, count, static_cast<std::FILE*>(user)) * size;
}

/// Fetches `url` into `path` with `easy`; false when the file cannot be made or the transfer fails.
inline bool FetchToFile(CURL* easy, const std::string& url, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, WriteToFile);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, file);
    const bool ok = curl_easy_perform(easy) == CURLE_OK;
    std::fclose(file);
    return ok;
}

}  // namespace stalwyn::bench

/*
 * Keeps one string for the whole process behind one mutex; the getter returns a copy made while
 * the lock is held.
 */
#include "platform/device/Clipboard.h"

#include <mutex>

namespace stalwyn::engine {
namespace {

std::mutex& Guard() {
    static std::mutex guard;
    return guard;
}

std::string& Text() {
    static std::string text;
    return text;
}

}  // namespace

std::string Clipboard::text() {
    std::lock_guard lock(Guard());
    return Text();
}

void Clipboard::setText(std::string text) {
    std::lock_guard lock(Guard());
    Text() = std::move(text);
}

}  // namespace stalwyn::engine

/*
 * Checks a link against a short list of schemes and hands it to the installed handler or, without
 * one, to SDL. The handler is guarded by gMutex, and the check comes first, so a handler called by
 * Open sees accepted links only.
 */
#include "platform/net/UrlOpener.h"
#include <SDL.h>
#include <mutex>
#include "platform/log/Log.h"

namespace Platform {
namespace {

std::mutex gMutex;
UrlOpener::Handler gHandler;

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= s.size()) return false;
        char c = s[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return s.size() > i;
}

} // namespace

bool UrlOpener::IsAllowed(const std::string& url) {
    if (url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    for (const char* scheme : {"https://", "market://", "itms-apps://", "itms-appss://"})
        if (StartsWithNoCase(url, scheme)) return true;
    return false;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsAllowed(url)) {
        Log::Warning("Link not opened (only https and store links are): '" + url.substr(0, 200) + "'");
        return false;
    }
    Handler handler;
    {
        std::lock_guard lock(gMutex);
        // Copied so that it runs outside the lock and may itself call SetHandler without
        // deadlocking.
        handler = gHandler;
    }
    if (handler) return handler(url);
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Could not open link '" + url + "': " + SDL_GetError());
        return false;
    }
    return true;
}

UrlOpener::Handler UrlOpener::SetHandler(Handler handler) {
    std::lock_guard lock(gMutex);
    std::swap(gHandler, handler);
    return handler;
}

} // namespace Platform

#pragma once
#include <curl/curl.h>
#include <string>

namespace Platform {

// The libcurl functions the network layer calls, from the library opened on first use (on the
// network worker), so that start-up does not load libcurl and the thirty libraries behind it.
struct CurlApi {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_multi_poll) multi_poll = nullptr;
    decltype(&curl_multi_wakeup) multi_wakeup = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
};

// libcurl, opened and started (curl_global_init) once, whichever thread asks first; null when it
// cannot be, with the reason in *error.
const CurlApi* Curl(std::string* error = nullptr);

} // namespace Platform

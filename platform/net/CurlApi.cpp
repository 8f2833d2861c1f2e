/*
 * Finds libcurl's functions at run time and fills a CurlApi table with them. OpenedOnce is given
 * the candidate library names, a step that binds the functions and a step that starts the library.
 */
#include "platform/net/CurlApi.h"
#include "platform/core/SharedLibrary.h"

namespace Platform {

const CurlApi* Curl(std::string* error) {
    // The chain stops at the first function that cannot be bound, so success means the whole table
    // is filled.
    auto bind = [](SharedLibrary& lib, CurlApi& api) {
        return lib.Bind(api.global_init, "curl_global_init") && lib.Bind(api.easy_init, "curl_easy_init") &&
               lib.Bind(api.easy_setopt, "curl_easy_setopt") && lib.Bind(api.easy_getinfo, "curl_easy_getinfo") &&
               lib.Bind(api.easy_cleanup, "curl_easy_cleanup") && lib.Bind(api.easy_strerror, "curl_easy_strerror") &&
               lib.Bind(api.multi_init, "curl_multi_init") && lib.Bind(api.multi_add_handle, "curl_multi_add_handle") &&
               lib.Bind(api.multi_remove_handle, "curl_multi_remove_handle") &&
               lib.Bind(api.multi_perform, "curl_multi_perform") && lib.Bind(api.multi_info_read, "curl_multi_info_read") &&
               lib.Bind(api.multi_poll, "curl_multi_poll") && lib.Bind(api.multi_wakeup, "curl_multi_wakeup") &&
               lib.Bind(api.multi_cleanup, "curl_multi_cleanup");
    };
    // Needs the bound table; an empty string means success, other text is the reason for failure.
    auto start = [](CurlApi& api) {
        return api.global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK ? std::string() : std::string("libcurl could not start");
    };
    return OpenedOnce<CurlApi>("libcurl", {"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"}, bind, start, error);
}

} // namespace Platform

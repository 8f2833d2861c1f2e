// The cross-promotion manifest from the promotion server, then the ordering and the picture
// addresses built from it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include "platform/log/Log.h"
#include "services/crosspromo/CrossPromo.h"

using namespace FernwaySDK::CrossPromo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (Platform::Log::SetSink({}), CrossPromo::SetInstalledCheck([](const std::string& p) { return p.size() % 2; }), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    CrossPromo promo(CrossPromoArray::FromJson(text));
    if (promo.apps.size() > CrossPromoArray::kMaxApps) std::abort();
    const size_t before = promo.apps.size();
    promo.Shuffle(size);
    promo.DeleteExcess();
    if (promo.apps.size() != before) std::abort();
    // Enabled, not installed entries come first.
    bool seenExcess = false;
    for (int i = 0; i < promo.GetLength(); ++i) {
        const bool excess = !promo.IsEnabled(i) || promo.GetPackage(i).size() % 2;
        if (seenExcess && !excess) std::abort();
        seenExcess |= excess;
    }
    (void)promo.GetLink(-1);
    (void)promo.GetTitle(promo.GetLength());
    return 0;
}

/*
 * Sizes a bar's fill from the scene loader's progress on each update, keeping no state of its own
 * between updates.
 */
#include "shell/loading/ProgressBar.h"
#include <algorithm>
#include "platform/serial/Registry.h"

namespace Vaultry {

void ProgressBar::Update() {
    auto loading = _loading.Lock();
    auto fill = _fill.Lock();
    if (!loading || !fill) return;
    // With ready at 0.95, progress 0.475 gives 0.5, a 400-unit fill on an 800-unit bar; the clamp
    // keeps later progress inside the bar.
    float shown = std::clamp(loading->Progress() / Common::SceneLoading::kReadyProgress, 0.0f, 1.0f);
    // The fill grows from the bar's left edge.
    fill->SetLocalRect(-_width / 2, -fill->Size().y / 2, std::max(1.0f, _width * shown), fill->Size().y);
}

void RegisterLoadingComponents(Platform::ComponentRegistry& reg) {
    reg.Register<ProgressBar>("ProgressBar")
        .Field("_loading", &ProgressBar::_loading)
        .Field("_fill", &ProgressBar::_fill)
        .Field("_width", &ProgressBar::_width);
}

} // namespace Vaultry

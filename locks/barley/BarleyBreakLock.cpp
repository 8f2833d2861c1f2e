#include "locks/barley/BarleyBreakLock.h"
#include "locks/widgets/Button.h"
#include "platform/scene/GameObject.h"
#include "shell/audio/QuestSound.h"

namespace Vaultry::Ui {

void BarleyBreakLock::Listen(std::function<void(int)> onCells, std::function<void()> onBack) {
    for (size_t i = 0; i < _cells.size(); ++i)
        if (auto c = _cells[i].Lock()) c->Listen(onCells, static_cast<int>(i));
    ListenBack(onBack);
}

void BarleyBreakLock::Unlisten() {
    for (auto& cell : _cells)
        if (auto c = cell.Lock()) c->Unlisten();
    UnlistenBack();
}

void BarleyBreakLock::SetPositonCells(const Gameplay::BarleyBoard::Layout& locations) {
    for (size_t p = 0; p < locations.size(); ++p) {
        const auto tile = static_cast<size_t>(locations[p]);
        if (tile < _cells.size())
            if (auto c = _cells[tile].Lock()) c->SetPosition(static_cast<int>(p));
    }
}

bool BarleyBreakLock::Moving() const {
    for (auto& cell : _cells)
        if (auto c = cell.Lock(); c && c->Moving()) return true;
    return false;
}

void BarleyBreakLock::PlayWinSound() { Play(_win); }
void BarleyBreakLock::PlayPaperSound() { Play(_paper); }

void BarleyBreakLock::RegisterType(Platform::ComponentRegistry& reg) {
    auto b = reg.Register<BarleyBreakLock>("Ui.BarleyBreakLock");
    b.Base<Kestrel::Gui::Prefab>(reg)
        .Field("_cells", &BarleyBreakLock::_cells)
        .Field("_paper", &BarleyBreakLock::_paper)
        .Field("_win", &BarleyBreakLock::_win);
    SharedFields(b);
}

} // namespace Vaultry::Ui

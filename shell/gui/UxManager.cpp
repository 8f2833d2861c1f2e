/*
 * Passes each call to the view; listening changes in the callbacks given to Show and Hide, not
 * beside the calls.
 */
#include "shell/gui/UxManager.h"

namespace Kestrel::Gui {

void UxManager::Show() {
    _view->Show([this] { Listen(); });
}

void UxManager::Hide() {
    _view->Hide([this] { Unlisten(); });
}

void UxManager::Unload() { _view->Unload(); }

void UxManager::Unlisten() { _view->Unlisten(); }

} // namespace Kestrel::Gui

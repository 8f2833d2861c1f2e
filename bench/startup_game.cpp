// The game, started as usual, quitting right after the first frame that presents the main menu.
#include <SDL.h>
#include <filesystem>
#include "app/Game.h"
#include "presented.h"

int main(int argc, char** argv) {
    using namespace Vaultry::App;
    Options o = ParseOptions(argc, argv);
    auto game = std::make_shared<Game>(o);
    bool presented = false;
    // Reported from the end of the frame that drew the menu, right after its present: the pause
    // that paces the frame to sixty a second comes after this and is not part of the start.
    game->GetEngine().onFrameEnd.push_back([&] {
        if (presented || game->TopWindow() != "Ux.Menu") return;
        presented = true;
        ReportPresented();
    });
    game->Start();
    for (int i = 0; i < 100000 && !presented; ++i)
        if (!game->Frame()) return 1;
    game.reset();
    SDL_Quit();
    return presented ? 0 : 1;
}

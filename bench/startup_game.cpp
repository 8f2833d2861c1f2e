// The game, started as usual, quitting right after the first frame that presents the main menu.
#include <SDL.h>
#include <filesystem>
#include "app/Game.h"
#include "presented.h"

int main(int argc, char** argv) {
    using namespace Vaultry::App;
    Options o = ParseOptions(argc, argv);
    auto game = std::make_shared<Game>(o);
    game->Start();
    for (int i = 0; i < 100000; ++i) {
        if (!game->Frame()) return 1;
        if (game->TopWindow() == "Ux.Menu") { // this frame drew the menu
            ReportPresented();
            break;
        }
    }
    game.reset();
    SDL_Quit();
    return 0;
}

// The baseline: a bare SDL program that opens the game's window and presents one frame.
#include <SDL.h>
#include "presented.h"

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_RESIZABLE);
    if (!w) return 1;
    // Software drawing straight into the window, as the game's software path does.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 13, 13, 18, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    ReportPresented();
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

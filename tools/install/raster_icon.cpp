// Rasterises one SVG into square PNGs, one per size, for the desktop's icon theme:
//   raster_icon IN.svg OUT_DIR SIZE...   writes OUT_DIR/SIZExSIZE/vaultry.png
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Returns 2 for bad arguments and 1 when reading, drawing or writing fails. Sizes are handled one
// after another, so icons written before a failure stay on disk.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: raster_icon IN.svg OUT_DIR SIZE...\n");
        return 2;
    }
    for (int i = 3; i < argc; ++i) {
        char* end = nullptr;
        long size = std::strtol(argv[i], &end, 10);
        // Text after the number, as in 48px, leaves end short of the terminator. An empty argument
        // parses as 0 and falls below 8. The upper limit also keeps the casts to int below from
        // losing anything.
        if (*end != '\0' || size < 8 || size > 1024) {
            std::fprintf(stderr, "raster_icon: bad size '%s' (8 to 1024)\n", argv[i]);
            return 2;
        }
        // Opened anew for each size, because loading reads the stream and it is then closed.
        SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
        if (!rw) {
            std::fprintf(stderr, "raster_icon: cannot open %s: %s\n", argv[1], SDL_GetError());
            return 1;
        }
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, int(size), int(size));
        // Closed before the result is checked, so the failure path does not leak it.
        SDL_RWclose(rw);
        if (!s) {
            std::fprintf(stderr, "raster_icon: cannot rasterise %s: %s\n", argv[1], IMG_GetError());
            return 1;
        }
        std::string n = std::to_string(size);
        auto dir = std::filesystem::path(argv[2]) / (n + "x" + n);
        std::filesystem::create_directories(dir);
        auto out = (dir / "vaultry.png").string();
        int rc = IMG_SavePNG(s, out.c_str());
        // Freed before rc is examined, so both outcomes release the surface.
        SDL_FreeSurface(s);
        if (rc != 0) {
            std::fprintf(stderr, "raster_icon: cannot write %s: %s\n", out.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}

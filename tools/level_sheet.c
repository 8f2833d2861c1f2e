/*
 * Contact sheet of the levels' screenshots: each level's start and solved states side by side,
 * scaled down, under the level's number.
 *
 *   level_sheet OUT.png SCALE COLUMNS START.png SOLVED.png [START.png SOLVED.png]...
 *       pair N (from 1) is level N; COLUMNS levels per row; SCALE shrinks each screenshot
 *       (0.25 turns 540x960 into 135x240). A missing screenshot leaves its box empty and makes
 *       the exit status 1.
 *
 * Build: cc -O2 -o /tmp/level_sheet tools/level_sheet.c $(pkg-config --cflags --libs SDL2_image SDL2_ttf)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

static SDL_Surface *load_png(const char *path)
{
    SDL_Surface *s = IMG_Load(path);
    if (!s) return NULL;
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

static void text(SDL_Surface *dst, TTF_Font *font, const char *s, int x, int y, SDL_Color colour)
{
    if (!font) return;
    SDL_Surface *t = TTF_RenderUTF8_Blended(font, s, colour);
    if (!t) return;
    SDL_Rect at = {x, y, t->w, t->h};
    SDL_BlitSurface(t, NULL, dst, &at);
    SDL_FreeSurface(t);
}

int main(int argc, char **argv)
{
    if (argc < 6 || (argc - 4) % 2 != 0) {
        fprintf(stderr, "usage: %s OUT.png SCALE COLUMNS START.png SOLVED.png [START.png SOLVED.png]...\n", argv[0]);
        return 2;
    }
    const char *out = argv[1];
    double scale = atof(argv[2]);
    int cols = atoi(argv[3]);
    int levels = (argc - 4) / 2;
    if (scale <= 0 || scale > 1 || cols < 1) {
        fprintf(stderr, "%s: SCALE must be in (0, 1] and COLUMNS at least 1\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) {
        fprintf(stderr, "%s: %s\n", argv[0], SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);

    /* The first screenshot gives the size of every box. */
    SDL_Surface *first = load_png(argv[4]);
    if (!first) {
        fprintf(stderr, "%s: %s\n", argv[4], IMG_GetError());
        return 1;
    }
    int tw = (int)(first->w * scale + 0.5), th = (int)(first->h * scale + 0.5);
    SDL_FreeSurface(first);

    const int pad = 10, gap = 4, label = 26, caption = 16;
    int cellW = 2 * tw + gap, cellH = label + th + caption;
    int rows = (levels + cols - 1) / cols;
    int W = pad + cols * (cellW + pad), H = pad + rows * (cellH + pad);
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dst, NULL, SDL_MapRGB(dst->format, 40, 40, 46));
    TTF_Font *big = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18);
    TTF_Font *small = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    SDL_Color white = {235, 235, 235, 255}, grey = {170, 170, 178, 255};

    int failures = 0;
    for (int level = 0; level < levels; ++level) {
        int cx = pad + (level % cols) * (cellW + pad), cy = pad + (level / cols) * (cellH + pad);
        char name[32];
        snprintf(name, sizeof name, "Level %d", level + 1);
        text(dst, big, name, cx, cy + 2, white);
        for (int state = 0; state < 2; ++state) {
            const char *path = argv[4 + 2 * level + state];
            SDL_Rect box = {cx + state * (tw + gap), cy + label, tw, th};
            SDL_FillRect(dst, &box, SDL_MapRGB(dst->format, 90, 30, 30));
            SDL_Surface *s = load_png(path);
            if (!s) {
                fprintf(stderr, "%s: %s\n", path, IMG_GetError());
                ++failures;
            } else {
                SDL_Rect whole = {0, 0, s->w, s->h};
                SDL_BlitScaled(s, &whole, dst, &box);
                SDL_FreeSurface(s);
            }
            text(dst, small, state ? "solved" : "start", box.x, box.y + th + 1, grey);
        }
    }
    int saved = IMG_SavePNG(dst, out);
    if (saved != 0) fprintf(stderr, "%s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(dst);
    if (big) TTF_CloseFont(big);
    if (small) TTF_CloseFont(small);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return failures || saved != 0 ? 1 : 0;
}

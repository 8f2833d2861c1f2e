/*
 * Renders SVG sprites through SDL_image (the same nanosvg rasteriser the game
 * uses) so the art can be checked as the game will draw it.
 *
 *   svg_sheet single IN.svg OUT.png [WIDTH HEIGHT]
 *       rasterise one file at its natural (or the given) size
 *   svg_sheet sheet OUT.png COLUMNS CELL FILE.svg...
 *       contact sheet: each file fitted into a CELL x CELL box on a checker
 *       background, labelled with its file name
 *   svg_sheet compose OUT.png SCALE WIDTH HEIGHT FILE X Y [FILE X Y]...
 *       lay sprites out at reference-pixel positions (top-left corners) on a
 *       WIDTH x HEIGHT reference canvas, the whole scaled by SCALE
 *
 * Build: cc -O2 -o /tmp/svg_sheet tools/svg_sheet.c $(pkg-config --cflags --libs SDL2_image SDL2_ttf)
 */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Rasterises SVG files and writes a PNG, either of one sprite alone or of many blitted onto one
   canvas. main picks the mode from the first argument and the argument count, then passes argv on
   whole, so the modes index it by absolute position. The canvas modes call load_svg twice per
   sprite, first at 0 x 0 to learn the natural size, then at the final size, so the vector art is
   drawn at that size instead of being resampled. The caller owns the returned surface and frees
   it. */
static SDL_Surface *load_svg(const char *path, int w, int h, double *ms)
{
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw) return NULL;
    Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
    Uint64 t1 = SDL_GetPerformanceCounter();
    if (ms) *ms = (double)(t1 - t0) * 1000.0 / (double)SDL_GetPerformanceFrequency();
    /* The SVG loader leaves the stream open, so it is closed here whether or not rasterising
       worked. */
    SDL_RWclose(rw);
    if (!s) return NULL;
    /* The conversion makes a second surface in a known pixel format; the first is freed, and a
       failed conversion reaches the caller as NULL. */
    SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

static void checker(SDL_Surface *dst, SDL_Rect r)
{
    const int sq = 12;
    for (int y = r.y; y < r.y + r.h; y += sq)
        for (int x = r.x; x < r.x + r.w; x += sq) {
            /* Parity counts from the corner of r, not of the canvas, so the pattern starts the
               same way in each cell. */
            int odd = ((x - r.x) / sq + (y - r.y) / sq) & 1;
            SDL_Rect q = {x, y, sq, sq};
            /* Squares on the right and bottom edges are trimmed to r: in a 64-pixel box the last
               one starts at 60 and is 4 wide. */
            if (q.x + q.w > r.x + r.w) q.w = r.x + r.w - q.x;
            if (q.y + q.h > r.y + r.h) q.h = r.y + r.h - q.y;
            SDL_FillRect(dst, &q, odd ? SDL_MapRGB(dst->format, 200, 200, 200)
                                      : SDL_MapRGB(dst->format, 235, 235, 235));
        }
}

static int single(int argc, char **argv)
{
    /* A size left out stays 0, which asks for the natural size. */
    int w = argc > 4 ? atoi(argv[4]) : 0, h = argc > 5 ? atoi(argv[5]) : 0;
    double ms = 0;
    SDL_Surface *s = load_svg(argv[2], w, h, &ms);
    if (!s) { fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError()); return 1; }
    printf("%s %dx%d %.1f ms\n", argv[2], s->w, s->h, ms);
    IMG_SavePNG(s, argv[3]);
    SDL_FreeSurface(s);
    return 0;
}

static int sheet(int argc, char **argv)
{
    const char *out = argv[2];
    int cols = atoi(argv[3]), cell = atoi(argv[4]);
    /* Files start at argv[5], and the row count rounds up: 7 files in 3 columns give (7 + 2) / 3 =
       3 rows. */
    int n = argc - 5, rows = (n + cols - 1) / cols;
    const int pad = 8, label = 18;
    /* Each cell carries the gap before it, and one more pad closes the far edge: 3 columns of 64
       make 3 * 72 + 8 = 224 pixels. */
    int W = cols * (cell + pad) + pad, H = rows * (cell + label + pad) + pad;
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(dst, NULL, SDL_MapRGB(dst->format, 60, 60, 66));
    /* Without this font the sheet is still drawn, just with no labels. */
    TTF_Font *font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11);
    int failures = 0;
    for (int i = 0; i < n; ++i) {
        const char *path = argv[5 + i];
        int cx = pad + (i % cols) * (cell + pad), cy = pad + (i / cols) * (cell + label + pad);
        SDL_Rect box = {cx, cy, cell, cell};
        /* Drawn before loading, so a file that fails keeps its place as an empty checker box. */
        checker(dst, box);
        SDL_Surface *probe = load_svg(path, 0, 0, NULL);
        if (!probe) { ++failures; fprintf(stderr, "failed: %s\n", path); continue; }
        /* The longer side decides the fit: 128x64 in a 64 cell gives 0.5, hence 64x32. The cap
           below keeps small sprites at natural size. */
        double sc = (double)cell / (probe->w > probe->h ? probe->w : probe->h);
        if (sc > 1.0) sc = 1.0;
        int w = (int)(probe->w * sc + 0.5), h = (int)(probe->h * sc + 0.5);
        SDL_FreeSurface(probe);
        /* A very thin sprite can round to 0, which would mean an unspecified size, so each side is
           at least 1. */
        SDL_Surface *s = load_svg(path, w < 1 ? 1 : w, h < 1 ? 1 : h, NULL);
        if (s) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect at = {cx + (cell - s->w) / 2, cy + (cell - s->h) / 2, s->w, s->h};
            SDL_BlitSurface(s, NULL, dst, &at);
            SDL_FreeSurface(s);
        }
        if (font) {
            const char *base = strrchr(path, '/');
            base = base ? base + 1 : path;
            SDL_Color white = {230, 230, 230, 255};
            SDL_Surface *t = TTF_RenderUTF8_Blended(font, base, white);
            if (t) {
                SDL_Rect at = {cx, cy + cell + 2, t->w, t->h};
                /* The source rectangle is what cuts a long name at the cell width; a blit ignores
                   the destination's width and height. */
                SDL_Rect src = {0, 0, t->w > cell ? cell : t->w, t->h};
                at.w = src.w;
                SDL_BlitSurface(t, &src, dst, &at);
                SDL_FreeSurface(t);
            }
        }
    }
    IMG_SavePNG(dst, out);
    SDL_FreeSurface(dst);
    if (font) TTF_CloseFont(font);
    return failures ? 1 : 0;
}

static int compose(int argc, char **argv)
{
    double scale = atof(argv[3]);
    /* The scale is applied before truncating, so a fractional scale counts: 101 at 1.5 gives 151. */
    int W = (int)(atoi(argv[4]) * scale), H = (int)(atoi(argv[5]) * scale);
    SDL_Surface *dst = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGBA32);
    /* Areas that no sprite covers stay opaque magenta. */
    SDL_FillRect(dst, NULL, SDL_MapRGB(dst->format, 255, 0, 255));
    int failures = 0;
    /* Arguments are taken in threes and an incomplete last group is ignored. Later sprites are
       drawn over earlier ones. */
    for (int i = 6; i + 2 < argc; i += 3) {
        SDL_Surface *probe = load_svg(argv[i], 0, 0, NULL);
        if (!probe) { ++failures; fprintf(stderr, "failed: %s\n", argv[i]); continue; }
        int w = (int)(probe->w * scale + 0.5), h = (int)(probe->h * scale + 0.5);
        SDL_FreeSurface(probe);
        SDL_Surface *s = load_svg(argv[i], w, h, NULL);
        if (!s) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        /* Positions may be fractional and are truncated only after scaling: 10.5 at scale 2 lands
           on 21. */
        SDL_Rect at = {(int)(atof(argv[i + 1]) * scale), (int)(atof(argv[i + 2]) * scale), s->w, s->h};
        SDL_BlitSurface(s, NULL, dst, &at);
        SDL_FreeSurface(s);
    }
    IMG_SavePNG(dst, argv[2]);
    SDL_FreeSurface(dst);
    return failures ? 1 : 0;
}

int main(int argc, char **argv)
{
    /* Nine is the program name, the mode, four canvas arguments and one FILE X Y group. */
    if (argc >= 9 && strcmp(argv[1], "compose") == 0) {
        SDL_Init(0); IMG_Init(IMG_INIT_PNG);
        return compose(argc, argv);
    }
    if (argc >= 4 && strcmp(argv[1], "single") == 0) {
        SDL_Init(0); IMG_Init(IMG_INIT_PNG);
        return single(argc, argv);
    }
    if (argc >= 6 && strcmp(argv[1], "sheet") == 0) {
        SDL_Init(0); IMG_Init(IMG_INIT_PNG); TTF_Init();
        return sheet(argc, argv);
    }
    fprintf(stderr, "usage: %s single IN.svg OUT.png [W H] | sheet OUT.png COLS CELL FILES... | compose OUT.png SCALE W H FILE X Y...\n", argv[0]);
    return 2;
}

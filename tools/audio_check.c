/*
 * Loads sound effects (Mix_LoadWAV) and music (Mix_LoadMUS) through SDL_mixer
 * with the dummy audio driver, printing each file's format and length.
 *
 * Build: cc -O2 -o /tmp/audio_check tools/audio_check.c $(pkg-config --cflags --libs SDL2_mixer)
 * Run:   /tmp/audio_check assets/sounds/NAME.wav assets/music/NAME.ogg ...
 */
#include <SDL.h>
#include <SDL_mixer.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv)
{
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0) { fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()); return 2; }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) { fprintf(stderr, "Mix_OpenAudio: %s\n", Mix_GetError()); return 2; }
    int failures = 0;
    for (int i = 1; i < argc; ++i) {
        const char *ext = strrchr(argv[i], '.');
        if (ext && strcmp(ext, ".ogg") == 0) {
            Mix_Music *m = Mix_LoadMUS(argv[i]);
            if (!m) { ++failures; fprintf(stderr, "FAIL %s: %s\n", argv[i], Mix_GetError()); continue; }
            printf("music %-40s %.1f s\n", argv[i], Mix_MusicDuration(m));
            Mix_FreeMusic(m);
        } else {
            Mix_Chunk *c = Mix_LoadWAV(argv[i]);
            if (!c) { ++failures; fprintf(stderr, "FAIL %s: %s\n", argv[i], Mix_GetError()); continue; }
            printf("sound %-40s %.2f s\n", argv[i], c->alen / (44100.0 * 2 * 2));
            Mix_FreeChunk(c);
        }
    }
    Mix_CloseAudio();
    SDL_Quit();
    return failures ? 1 : 0;
}

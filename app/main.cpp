/*
 * Turns the command line into one run of the program and an exit status. Help and the two checks
 * return before a Game exists; otherwise the assets are looked for, then a Game is built from the
 * options and run. Usage errors, missing assets and exceptions from the run give status 2 with a
 * message on the error stream.
 */
#include <SDL.h>
#include <filesystem>
#include <iostream>
#include <random>
#include "app/ContentCheck.h"
#include "app/Game.h"
#include "app/Recorder.h"
#include "platform/serial/Registry.h"

int main(int argc, char** argv) {
    using namespace Vaultry::App;
    Options options;
    try {
        options = ParseOptions(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "vaultry: " << e.what() << "\n";
        return 2;
    }
    if (options.help) {
        std::cout << HelpText();
        return 0;
    }
    // The validator names a missing settings file in its own words.
    if (options.checkAssets) return CheckAssets(options);
    if (options.checkContent) return CheckContentCommand(options);
    // With the error_code overload a path that cannot be examined counts as missing instead of
    // throwing outside the try block.
    if (std::error_code ec; !std::filesystem::is_regular_file(std::filesystem::path(options.assetDir) / "settings.json", ec)) {
        std::cerr << "vaultry: the game's assets are missing (no settings.json); looked in ";
        auto where = options.assetDirGiven ? std::vector<std::string>{options.assetDir} : AssetDirCandidates();
        for (size_t i = 0; i < where.size(); ++i) std::cerr << (i ? " and " : "") << where[i];
        std::cerr << (options.assetDirGiven ? "\n" : "; use --asset-dir DIR\n");
        return 2;
    }
    int status = 0;
    try {
        // A recording replays with the switches it was made with; recording draws a seed to keep.
        if (!options.script.empty()) ApplyRecordingHeader(ReadScript(options.script), options);
        if (!options.record.empty() && !options.seed) options.seed = std::random_device{}();
        // The options must be final here: the recording's header and the drawn seed are already in
        // them.
        auto game = std::make_shared<Game>(options);
        status = game->Run();
    } catch (const ScriptError& e) {
        std::cerr << "vaultry: " << e.what() << "\n";
        status = 2;
    } catch (const Platform::LoadError& e) {
        std::cerr << "vaultry: " << e.what() << "\n";
        status = 2;
    } catch (const std::exception& e) {
        std::cerr << "vaultry: " << e.what() << "\n";
        status = 2;
    }
    // The pointer's scope has ended, after an exception too, so a Game nobody else shares is
    // destroyed before SDL shuts down.
    SDL_Quit();
    return status;
}

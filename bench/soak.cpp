// A thousand level loads in one run: the game headless on the simulated clock, every frame drawn as
// in a window (so each room's textures are made and dropped), levels loaded one after another
// through the room controller. Prints the resident memory after the first hundred loads and after
// the last, and the growth between them: memory must stay flat.
#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include "app/Game.h"
#include "platform/log/Log.h"
#include "rooms/helpers/RoomController.h"

using namespace Vaultry::App;

namespace {
long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}
[[noreturn]] void Fail(const std::string& what) {
    std::fprintf(stderr, "bench_soak: %s\n", what.c_str());
    std::exit(1);
}
} // namespace

int main(int argc, char** argv) {
    const int loads = argc > 1 ? std::max(200, std::atoi(argv[1])) : 1000;
    std::string pattern = (std::filesystem::temp_directory_path() / "vaultry-soak-XXXXXX").string();
    if (!mkdtemp(pattern.data())) Fail("cannot make a data folder");
    Options o;
    o.assetDir = VAULTRY_ASSET_DIR;
    o.dataDir = pattern;
    o.headless = true;
    o.drawHeadless = true;
    o.simTime = true;
    o.seed = 1;
    o.ads = "nofill";
    std::string error;
    Platform::Log::SetSink([&error](Platform::LogType type, const std::string& text, const std::string&) {
        if (type == Platform::LogType::Log) return;
        std::fprintf(stderr, "[%s] %s\n", Platform::ToString(type), text.c_str());
        if (type != Platform::LogType::Warning && error.empty()) error = text;
    });
    long afterHundred = 0, atEnd = 0;
    {
        auto game = std::make_shared<Game>(o);
        game->Start();
        for (int i = 0; game->TopWindow() != "Ux.Menu"; ++i)
            if (i > 3000 || !game->Frame()) Fail("the main menu did not come up");
        auto rooms = game->GetContainer()->TryResolve<Vaultry::Helpers::RoomController>();
        if (!rooms) Fail("the game scene has no room controller");
        for (int n = 0; n < loads; ++n) {
            rooms->LoadLevel(n % 30);
            for (int f = 0; f < 3; ++f) game->Frame();
            if (!error.empty()) Fail("load " + std::to_string(n + 1) + ": " + error);
            if (n + 1 == 100) afterHundred = ResidentKiB();
        }
        atEnd = ResidentKiB();
    }
    std::filesystem::remove_all(pattern);
    std::printf("soak, headless 540x960, every frame drawn: %d level loads\n", loads);
    std::printf("resident after 100 loads: %8.1f MiB\n", afterHundred / 1024.0);
    std::printf("resident after %4d loads: %8.1f MiB\n", loads, atEnd / 1024.0);
    std::printf("growth:                    %+8.1f MiB  (target: flat)\n", (atEnd - afterHundred) / 1024.0);
    return 0;
}

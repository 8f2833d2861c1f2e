// The script reader, and a run of what it accepts against a host that answers everything.
#include <cstdint>
#include <string>
#include "app/Script.h"

namespace {
// The answers depend on nothing but the arguments and `time`, so the same input replays the same
// run.
struct Host : Vaultry::App::IScriptHost {
    double time = 0;
    std::optional<std::string> UiPoint(const std::string&, const std::string&, int index, float& x, float& y) override {
        x = static_cast<float>(index % 500);
        y = 10;
        return std::nullopt;
    }
    std::optional<std::string> RoomPoint(const std::string& path, float& x, float& y) override {
        x = static_cast<float>(path.size());
        y = 1;
        // Fails for path lengths divisible by three, the empty path included, and succeeds for the
        // rest, so a script can meet both outcomes: "abc" gives the error, "abcd" a point at x =
        // 4.
        return path.size() % 3 ? std::nullopt : std::optional<std::string>("no object");
    }
    std::optional<std::string> UiText(const std::string&, const std::string& field, int, std::string& text) override {
        text = field;
        return std::nullopt;
    }
    void PointerEvent(Pointer, float, float) override {}
    void BackKey() override {}
    void TextKey(char) override {}
    void Screenshot(const std::string&) override {}
    double GameTime() const override { return time; }
    std::string TopWindow() const override { return "Ux.Menu"; }
    std::optional<std::string> Pref(const std::string& key) const override {
        // An empty key counts as not stored; other keys read as "1".
        return key.empty() ? std::nullopt : std::optional<std::string>("1");
    }
    int CurrentLevel() const override { return 0; }
    // The number alternates between 0 and 1 with the index, so neighbouring cells differ.
    std::pair<std::string, int> Cell(int index) const override { return {"null", index % 2}; }
    int SelectedCell() const override { return -1; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<Vaultry::App::ScriptCommand> commands;
    try {
        commands = Vaultry::App::ParseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
    } catch (const Vaultry::App::ScriptError&) {
        // A refused script is a normal result, and there is nothing to run.
        return 0;
    }
    Host host;
    // The runner works against this host, whose clock moves only in the loop below: at most 2000
    // steps of 60, or 120,000 in all.
    Vaultry::App::ScriptRunner runner(commands, host);
    // Bounded: waits end as game time passes a minute per step.
    for (int step = 0; step < 2000 && runner.Step() == Vaultry::App::ScriptRunner::Status::Running; ++step)
        host.time += 60;
    return 0;
}

// Reliability probes against the real game binary. Each prints one line: runs and failures.
//   kill        SIGKILL at random moments during level loads and completions, and right after a
//               save returned; the store must open, keep every save that returned, lose no key
//   two         two instances on one data folder: both play, progress never goes backwards
//   full-disk   the game under a file-size limit (writes fail as on a full disk): it plays, and the
//               store it leaves keeps what was saved before
//   assets      each damaged-asset case: the validator names it, then the game reaches its menu or
//               refuses with a message (never a crash, a hang or a blank screen)
//   random      random taps, drags and back keys in every level (under the sanitizers when the
//               sanitizer build is given with --binary)
// Usage: vaultry_reliability [--short] [--seed N] [--kills N] [--actions N] [--binary PATH]
//                            [--only PROBE]
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#include "platform/log/Log.h"
#include "platform/prefs/SqlitePrefs.h"
#include "tools/reliability/DamagedAssets.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The macro is joined to "/assets" by the preprocessor's literal concatenation, so the build must
// define it as a quoted string. The probes only read this folder; damage goes to copies.
const fs::path kAssets = VAULTRY_SOURCE_DIR "/assets";
// The stored value is a level index from 0, and it is what the probes compare to see whether
// progress was kept.
const char* const kMaxLevelKey = "maxOpenedLevel";
// An index from 0, so there are 30 levels; it is also the highest value the probes expect to
// store.
constexpr int kLastLevel = 29;

// ---- a child process with its stderr read as it comes ----

class Child {
public:
    // Starts the binary with its stderr on a pipe. inChild runs in the new process after the fork
    // and before the program is loaded, which is the place for limits that must hold for the game
    // but not for the probe. If the pipe cannot be made, _pid stays -1.
    Child(const std::string& binary, const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
        int err[2];
        if (pipe(err) != 0) return;
        _pid = fork();
        if (_pid == 0) {
            // Standard output is thrown away; what the probes look at comes through stderr.
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(err[1], 2);
            close(err[0]);
            close(err[1]);
            // A process group of its own keeps terminal signals such as Ctrl-C from going straight
            // to the game.
            setpgid(0, 0);
            if (inChild) inChild();
            std::vector<std::string> full = {binary};
            full.insert(full.end(), args.begin(), args.end());
            // execv wants a null-terminated array of pointers. They point into the strings of
            // full, which must therefore not change any more.
            std::vector<char*> argv;
            for (auto& a : full) argv.push_back(a.data());
            argv.push_back(nullptr);
            // SDL's dummy drivers need neither a display nor a sound device.
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            execv(argv[0], argv.data());
            // Reached only when execv failed. _exit ends the forked copy without running the
            // parent's exit handlers or flushing its stdio buffers a second time; the parent sees
            // exit status 127.
            _exit(127);
        }
        // The parent must give up its own write end, or the pipe would never report its end after
        // the child has gone.
        close(err[1]);
        _err = err[0];
        // Non-blocking, so that the loop in Read can drain the pipe and stop when it is empty
        // instead of hanging there.
        fcntl(_err, F_SETFL, O_NONBLOCK);
    }
    // No game outlives its Child: one that was not waited for is killed and reaped here, also when
    // a probe leaves early.
    ~Child() {
        if (_pid > 0 && !_reaped) {
            kill(_pid, SIGKILL);
            Wait();
        }
        if (_err >= 0) close(_err);
    }
    // A copy would share the process and the pipe, and both would be reaped and closed twice.
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return _pid > 0; }
    // Reads what is there, waiting up to ms; false once the stream ended.
    bool Read(int ms) {
        if (_err < 0) return false;
        pollfd p{_err, POLLIN, 0};
        // Silence is not the end: when nothing came within ms, the stream still counts as open.
        if (poll(&p, 1, ms) <= 0) return true;
        char buffer[8192];
        for (;;) {
            ssize_t n = read(_err, buffer, sizeof buffer);
            if (n > 0) {
                _text.append(buffer, static_cast<size_t>(n));
                continue;
            }
            if (n == 0) {
                // End of stream: the descriptor is closed and marked -1, so later calls return
                // false at once and the destructor does not close it again.
                close(_err);
                _err = -1;
                return false;
            }
            return true; // EAGAIN
        }
    }
    // Complete lines read since the last call.
    std::vector<std::string> NewLines() {
        // _consumed marks how far lines were handed out. With "a\nb" read so far, this returns "a"
        // and moves the mark to 2; "b" waits until its newline arrives. _text itself is kept whole
        // for Text().
        std::vector<std::string> out;
        size_t end;
        while ((end = _text.find('\n', _consumed)) != std::string::npos) {
            out.push_back(_text.substr(_consumed, end - _consumed));
            _consumed = end + 1;
        }
        return out;
    }
    // Only sends the signal; Wait must still collect the process. Once reaped, the number may
    // belong to another process, hence the check.
    void Kill() {
        if (_pid > 0 && !_reaped) kill(_pid, SIGKILL);
    }
    // Waits for the end (reading the rest of stderr); kills it after timeoutMs.
    int Wait(int timeoutMs = -1) {
        // Reading while waiting keeps the child from blocking on a full pipe. The clock is looked
        // at after each turn of at most 50 ms; a negative timeout means no limit.
        auto start = Clock::now();
        while (Read(50)) {
            if (timeoutMs >= 0 && Clock::now() - start > std::chrono::milliseconds(timeoutMs)) {
                _timedOut = true;
                Kill();
                break;
            }
        }
        // After a timeout the SIGKILL lets this return soon. The status is kept, so a second call,
        // or the destructor, does not wait for a process that is gone.
        if (!_reaped) {
            waitpid(_pid, &_status, 0);
            _reaped = true;
        }
        // This is the raw status of waitpid; take it apart with WIFEXITED, WEXITSTATUS and
        // WIFSIGNALED.
        return _status;
    }
    bool TimedOut() const { return _timedOut; }
    const std::string& Text() const { return _text; }

private:
    pid_t _pid = -1;
    int _err = -1;
    int _status = 0;
    bool _reaped = false, _timedOut = false;
    std::string _text;
    // Offset in _text of the first character that NewLines has not returned yet.
    size_t _consumed = 0;
};

std::string Describe(int status) {
    if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
    return "exit " + std::to_string(WEXITSTATUS(status));
}

// The text is searched too, because a sanitizer report need not end in a signal: the
// undefined-behaviour sanitizer can print "runtime error:" and let the program go on. A game
// killed by Wait's timeout also counts as crashed, since it died of a signal.
bool Crashed(int status, const std::string& err) {
    return WIFSIGNALED(status) || err.find("Sanitizer") != std::string::npos ||
           err.find("runtime error:") != std::string::npos;
}

std::string LastLines(const std::string& text, int n = 6) {
    size_t p = text.size();
    for (int i = 0; i < n && p > 0; ++i) p = text.rfind('\n', p - 1);
    return text.substr(p == std::string::npos ? 0 : p);
}

// ---- scratch folders and scripts ----

fs::path Scratch(const std::string& name) {
    // The process number keeps two runs of this tool apart, and main removes the folder under that
    // name at the end. Each call empties the named folder, so a probe that needs its data to last
    // calls this once.
    fs::path p = fs::temp_directory_path() / ("vaultry-reliability-" + std::to_string(getpid())) / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

// Replaces the file but creates no folders; the target folder must come from Scratch first.
void Write(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

std::string Walk(int level) {
    // File names count from 1 while levels count from 0: index 6 reads rooms/07.walk.
    char name[32];
    std::snprintf(name, sizeof name, "rooms/%02d.walk", level + 1);
    return Reliability::ReadText(kAssets / name);
}

// From the menu through the level list into a level.
std::string EnterLevel(int level) {
    // Takes the index from 0 as it is. The level must already be open in the store for the tap to
    // lead into it.
    return "wait 0.5\ntap-ui Ui.Menu._levels\nwait 0.5\ntap-ui Ui.Levels._levels[" + std::to_string(level) + "]\n";
}

// Plays the walkthroughs of levels from..to (indexes), entering the first through the level list.
std::string PlayLevels(int from, int to) {
    // Only the first level is entered by taps added here. Between the walks stands nothing but a
    // wait, so each walk has to begin where the one before leaves the game: PlayLevels(3, 5)
    // enters level index 3 and then plays three walks in a row.
    std::string s = from == 0 ? std::string("wait 0.5\ntap-ui Ui.Menu._play\n") : EnterLevel(from);
    for (int level = from; level <= to; ++level) s += Walk(level) + "\nwait 2\n";
    return s;
}

std::vector<std::string> GameArgs(const fs::path& data, const fs::path& script, unsigned seed) {
    // The arguments common to all scripted runs. KillProbe appends --debug-log and
    // DamagedAssetProbe --asset-dir behind them.
    return {"--headless", "--sim-time", "--seed", std::to_string(seed), "--ads", "nofill",
            "--data-dir", data.string(), "--script", script.string()};
}

// The store as the next start finds it: problems logged while opening, its values.
struct StoreState {
    // Stays false when the constructor of the store throws.
    bool opened = false;
    std::vector<std::string> problems;
    std::map<std::string, int> ints;
    // Which of the requested keys exist, whatever their type; a lost key is told from this set,
    // not from the numbers in ints.
    std::set<std::string> keys;
};

StoreState OpenStore(const fs::path& data, const std::set<std::string>& keysToRead) {
    StoreState s;
    // The sink is emptied so that messages of this check do not mix with the probe's output; the
    // subscription collects everything above plain log level instead. The old sink is put back
    // below.
    auto previous = Platform::Log::SetSink({});
    auto connection = Platform::Log::MessageReceived().Subscribe(
        [&](const std::string& text, const std::string&, Platform::LogType type) {
            if (type != Platform::LogType::Log) s.problems.push_back(text);
        });
    try {
        // Opening happens in this process, so the game must have ended before. prefs is destroyed
        // with the try block, so messages from closing the store are still collected.
        Platform::SqlitePrefs prefs(data);
        s.opened = true;
        for (const auto& key : keysToRead)
            if (prefs.HasKey(key)) {
                s.keys.insert(key);
                s.ints[key] = prefs.GetInt(key, 0);
            }
    } catch (const std::exception& e) {
        // A failure to open becomes one more problem in the list and does not end the probe.
        s.problems.push_back(e.what());
    }
    // The handler refers to the local s, so it must be cut off before this function returns.
    connection.Disconnect();
    Platform::Log::SetSink(std::move(previous));
    // A file with this mark in its name counts as a problem even if the store opens well
    // afterwards. It stays in the folder and would be counted again next time, until the caller
    // empties the folder.
    for (const auto& entry : fs::directory_iterator(data))
        if (entry.path().filename().string().find(".broken-") != std::string::npos)
            s.problems.push_back("a file was moved aside: " + entry.path().string());
    return s;
}

void SetStored(const fs::path& data, int maxLevel) {
    auto previous = Platform::Log::SetSink({});
    {
        // The inner block destroys prefs before the caller starts a game on the same folder.
        Platform::SqlitePrefs prefs(data);
        prefs.SetInt(kMaxLevelKey, maxLevel);
    }
    Platform::Log::SetSink(std::move(previous));
}

// "[Debug] Preferences: committed a=1 b=\"x\"" -> {a: "1", b: "\"x\""}
std::map<std::string, std::string> Committed(const std::string& line) {
    std::map<std::string, std::string> out;
    const std::string mark = "Preferences: committed";
    auto at = line.find(mark);
    // No mark gives an empty map, which KillProbe takes as "not a save".
    if (at == std::string::npos) return out;
    std::istringstream words(line.substr(at + mark.size()));
    for (std::string w; words >> w;) {
        // Words without "=" are passed over, and only the first "=" divides: a=b=c gives a ->
        // "b=c".
        auto eq = w.find('=');
        if (eq != std::string::npos) out[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return out;
}

// One run can fail several checks, so failures may be larger than runs.
struct Result {
    int runs = 0, failures = 0;
    std::vector<std::string> notes;
    void Fail(const std::string& what) {
        ++failures;
        // The count goes on, but only the first 12 descriptions are kept, so a broken build does
        // not flood the output.
        if (notes.size() < 12) notes.push_back(what);
    }
};

void Print(const std::string& probe, const Result& r, const std::string& extra) {
    std::printf("%-10s %6d runs  %3d failures  %s\n", probe.c_str(), r.runs, r.failures, extra.c_str());
    for (const auto& n : r.notes) std::printf("           - %s\n", n.c_str());
    // Flushed at once, so a finished probe's result shows even when the output goes to a file and
    // the next probe takes long.
    std::fflush(stdout);
}

// ---- probes ----

Result KillProbe(const std::string& binary, int rounds, std::mt19937& rng, int& exactKills) {
    Result r;
    // One folder for all rounds: each round continues on the store that the previous kill left
    // behind.
    fs::path data = Scratch("kill");
    fs::path script = data.parent_path() / "kill.txt";
    // -1 matches the value used further down for a store without the key, so a kill before the
    // first save is no failure.
    int confirmedMax = -1;                 // the highest level whose save returned
    std::set<std::string> confirmedKeys;   // keys a returned save wrote
    exactKills = 0;
    for (int round = 0; round < rounds; ++round) {
        StoreState before = OpenStore(data, {kMaxLevelKey});
        // Play resumes from the stored level, so the rounds move through the whole game.
        int from = before.ints.count(kMaxLevelKey) ? before.ints[kMaxLevelKey] : 0;
        if (from >= kLastLevel) {
            // The end reached: start again on a fresh folder (kills while the store is created).
            fs::remove_all(data);
            // What was confirmed belonged to the old store and must be forgotten with it.
            fs::create_directories(data);
            confirmedMax = -1;
            confirmedKeys.clear();
            from = 0;
        }
        // Up to four levels a round: from 0 plays indexes 0 to 3, while from 27 stops at 29.
        Write(script, PlayLevels(from, std::min(kLastLevel, from + 3)));
        std::vector<std::string> args = GameArgs(data, script, static_cast<unsigned>(round));
        // The "committed" lines are how this probe learns that a save returned; they are looked
        // for in the debug log.
        args.push_back("--debug-log");
        Child game(binary, args);
        ++r.runs;
        // Half the rounds die at a random moment, half right after the n-th save returned.
        const bool exact = round % 2 == 1;
        // Between 1 and 4 saves, used by the exact rounds.
        const int saves = 1 + static_cast<int>(rng() % 4);
        // Up to 2.5 seconds counted from the start, so some kills fall into start-up and others
        // into play.
        const auto deadline = Clock::now() + std::chrono::microseconds(rng() % 2500000);
        int seen = 0;
        bool killed = false;
        while (!killed) {
            // The deadline is looked at only between reads, so the random rounds wait for a
            // shorter time at once.
            bool open = game.Read(exact ? 20 : 5);
            for (const auto& line : game.NewLines()) {
                auto values = Committed(line);
                if (values.empty()) continue;
                for (const auto& [key, value] : values) {
                    if (value != "(deleted)") confirmedKeys.insert(key);
                    // Only lines read before the kill raise the demand. A save whose line came too
                    // late may be in the store as well, which is why a higher stored level is
                    // accepted below.
                    if (key == kMaxLevelKey) confirmedMax = std::max(confirmedMax, std::atoi(value.c_str()));
                }
                // Each committed line counts as one save, however many keys it names.
                if (exact && ++seen == saves) {
                    // Half of these kills come at once, the others up to 3 ms later, to hit what
                    // the game does just after a save.
                    if (rng() % 2) usleep(rng() % 3000);
                    game.Kill();
                    killed = true;
                    ++exactKills;
                    break;
                }
            }
            // The stream ended before the kill, so the game finished or died on its own; killed
            // stays false and its status is judged below.
            if (!open) break;
            if (!exact && Clock::now() >= deadline) {
                game.Kill();
                killed = true;
            }
        }
        int status = game.Wait(60000);
        // After a kill of our own the status always shows a signal, so it says something only when
        // the game ended by itself.
        if (!killed && (Crashed(status, game.Text()) || game.TimedOut()))
            r.Fail("round " + std::to_string(round) + ": the game ended by itself: " + Describe(status));
        // The level key is asked for even when no save was confirmed, so that stored can be
        // compared in every round.
        std::set<std::string> wanted = confirmedKeys;
        wanted.insert(kMaxLevelKey);
        StoreState after = OpenStore(data, wanted);
        if (!after.opened || !after.problems.empty()) {
            r.Fail("round " + std::to_string(round) + ": the store after the kill: " +
                   (after.problems.empty() ? std::string("does not open") : after.problems[0]));
            // Start clean after a bad store; otherwise one failure would be reported again in
            // every round that follows.
            fs::remove_all(data);
            fs::create_directories(data);
            confirmedMax = -1;
            confirmedKeys.clear();
            continue;
        }
        // Here -1 means that the key is absent, which is below any confirmed level.
        int stored = after.ints.count(kMaxLevelKey) ? after.ints[kMaxLevelKey] : -1;
        if (stored < confirmedMax)
            r.Fail("round " + std::to_string(round) + ": maxOpenedLevel " + std::to_string(stored) +
                   " below the returned save of " + std::to_string(confirmedMax));
        for (const auto& key : confirmedKeys)
            if (!after.keys.count(key)) r.Fail("round " + std::to_string(round) + ": key '" + key + "' lost");
    }
    return r;
}

Result TwoInstanceProbe(const std::string& binary, int runs) {
    Result r;
    for (int run = 0; run < runs; ++run) {
        // A fresh folder for each run, so the expected levels below do not depend on earlier runs.
        fs::path data = Scratch("two");
        fs::path longer = data.parent_path() / "two-a.txt", shorter = data.parent_path() / "two-b.txt";
        // Different lengths tell the instances apart afterwards: three levels leave index 3 in the
        // store, one level leaves index 1.
        Write(longer, PlayLevels(0, 2));
        Write(shorter, PlayLevels(0, 0));
        ++r.runs;
        // Started together on a fresh folder; on even runs the shorter one starts a little later.
        Child a(binary, GameArgs(data, longer, 1));
        // On odd runs both start back to back and either may get the store first; on even runs the
        // longer one has a head start of 150 ms.
        if (run % 2 == 0) usleep(150000);
        Child b(binary, GameArgs(data, shorter, 2));
        // The second wait begins only when the first has returned, so each instance has its own
        // 120 seconds.
        int sa = a.Wait(120000), sb = b.Wait(120000);
        for (auto [status, child, name] : {std::tuple{sa, &a, "first"}, std::tuple{sb, &b, "second"}}) {
            if (Crashed(status, child->Text()) || child->TimedOut() || WEXITSTATUS(status) != 0)
                r.Fail("run " + std::to_string(run) + ": the " + name + " instance: " + Describe(status) +
                       LastLines(child->Text()));
            if (child->Text().find("[Error]") != std::string::npos)
                r.Fail("run " + std::to_string(run) + ": the " + name + " instance logged an error:" +
                       LastLines(child->Text()));
        }
        // Each comparison adds 0 or 1. One warning is the usual sign of a refused second instance,
        // and two would mean that nobody held the folder.
        int warned = (a.Text().find("another Vaultry") != std::string::npos) +
                     (b.Text().find("another Vaultry") != std::string::npos);
        if (warned > 1) r.Fail("run " + std::to_string(run) + ": both instances think the other one holds the folder");
        StoreState after = OpenStore(data, {kMaxLevelKey});
        int stored = after.ints.count(kMaxLevelKey) ? after.ints[kMaxLevelKey] : -1;
        // Whichever held the store: the longer run reaches index 3, the shorter index 1.
        bool aSaved = a.Text().find("another Vaultry") == std::string::npos;
        int expected = aSaved ? 3 : 1;
        // The value must match exactly: a lower one means lost progress, a different one that the
        // wrong instance wrote.
        if (!after.opened || !after.problems.empty() || stored != expected)
            r.Fail("run " + std::to_string(run) + ": stored maxOpenedLevel " + std::to_string(stored) + ", expected " +
                   std::to_string(expected) + (after.problems.empty() ? "" : ": " + after.problems[0]));
    }
    return r;
}

Result FullDiskProbe(const std::string& binary, bool quick) {
    Result r;
    const std::vector<rlim_t> limits =
        quick ? std::vector<rlim_t>{0, 12288, 65536} : std::vector<rlim_t>{0, 1, 4096, 12288, 32768, 65536, 262144};
    // Every limit is tried twice, on an empty folder and on one that already holds progress.
    for (bool fresh : {true, false}) {
        for (rlim_t limit : limits) {
            fs::path data = Scratch("disk");
            // Written by the probe itself, which has no limit, so the earlier save is complete
            // before the game starts.
            if (!fresh) SetStored(data, 5);
            fs::path script = data.parent_path() / "disk.txt";
            // A store it cannot write is not opened at all: the game plays on defaults from level 1.
            Write(script, PlayLevels(0, 1));
            ++r.runs;
            Child game(binary, GameArgs(data, script, 3), [limit] {
                // By default SIGXFSZ kills a process that writes past the limit. Ignored, it lets
                // the write fail with an error the game can handle. Both this and the limit
                // survive execv.
                signal(SIGXFSZ, SIG_IGN);
                // Soft and hard limit are the same, so an ordinary process cannot raise it again.
                // It bounds the size of each file, not their sum, and leaves the stderr pipe
                // alone.
                rlimit l{limit, limit};
                setrlimit(RLIMIT_FSIZE, &l);
            });
            int status = game.Wait(120000);
            std::string what = std::string(fresh ? "fresh folder" : "saved progress") + ", files limited to " +
                               std::to_string(limit) + " bytes: ";
            if (Crashed(status, game.Text()) || game.TimedOut() || WEXITSTATUS(status) != 0) {
                r.Fail(what + Describe(status) + LastLines(game.Text()));
                // The run has already failed; looking at the store would only report it twice.
                continue;
            }
            // Opened without the limit, as on a later start when there is room again.
            StoreState after = OpenStore(data, {kMaxLevelKey});
            // A fresh folder has no lower bound, since its saves may all have failed; only the
            // saved level 5 must not be lost.
            int stored = after.ints.count(kMaxLevelKey) ? after.ints[kMaxLevelKey] : -1;
            if (!after.opened || !after.problems.empty())
                r.Fail(what + "the store afterwards: " + (after.problems.empty() ? "does not open" : after.problems[0]));
            else if (!fresh && stored < 5)
                r.Fail(what + "maxOpenedLevel fell from 5 to " + std::to_string(stored));
        }
    }
    return r;
}

Result DamagedAssetProbe(const std::string& binary, int& refused, int& played) {
    Result r;
    // Both counters are for the summary line. A case that fails either step is in neither of them.
    refused = played = 0;
    fs::path copy = Scratch("assets");
    fs::path data = Scratch("assets-data");
    fs::path script = data.parent_path() / "menu.txt";
    Write(script, "wait 3\nexpect-window Ux.Menu\n");
    for (const auto& c : Reliability::DamagedAssets()) {
        ++r.runs;
        Reliability::MakeDamagedCopy(kAssets, copy, c);
        // The validator runs first, on its own. It must end with status 2 and print the case's
        // message; naming some other problem does not count.
        Child check(binary, {"--check-assets", "--asset-dir", copy.string()});
        int status = check.Wait(120000);
        if (Crashed(status, check.Text()) || WEXITSTATUS(status) != 2 ||
            check.Text().find(c.message) == std::string::npos) {
            r.Fail(std::string(c.name) + ": the validator (" + Describe(status) + ") did not say \"" + c.message + "\"" +
                   LastLines(check.Text(), 3));
            // Without a correct report the game is not started for this case.
            continue;
        }
        // No store is carried over, so a case cannot be helped or harmed by what the one before
        // saved.
        fs::remove_all(data);
        fs::create_directories(data);
        std::vector<std::string> args = GameArgs(data, script, 4);
        args.insert(args.end(), {"--asset-dir", copy.string()});
        Child game(binary, args);
        status = game.Wait(60000);
        // -1 stands for an end by signal and matches neither 0 nor 2 below.
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (Crashed(status, game.Text()) || game.TimedOut()) {
            // A hang is asked for first, because the kill after the timeout would otherwise be
            // described as a crash by signal.
            r.Fail(std::string(c.name) + ": the game " + (game.TimedOut() ? "hung" : Describe(status)) + LastLines(game.Text()));
        } else if (code == 0) {
            // Status 0 means that the game ran the script to its end despite the damage.
            ++played;
        } else if (code == 2 && game.Text().find("vaultry: ") != std::string::npos) {
            ++refused;
        } else {
            r.Fail(std::string(c.name) + ": the game neither reached its menu nor refused with a message (" +
                   Describe(status) + ")" + LastLines(game.Text(), 3));
        }
    }
    return r;
}

// Every level in turn (every third in the short run: each run boots the sanitizer build anew).
Result RandomPlayProbe(const std::string& binary, int actions, bool quick, std::mt19937& rng, int& done) {
    Result r;
    done = 0;
    const int stride = quick ? 3 : 1;
    // Levels visited with this stride: 30 for 1, and (29 + 3) / 3 = 10 for 3, whichever of the
    // three starting levels is drawn.
    const int levels = (kLastLevel + stride) / stride;
    // Rounded up: 300 actions over 10 levels are 30 each, and 50000 over 30 levels are 1667 each.
    // Below 10 a run would hardly be worth its start.
    const int perRun = std::max(10, (actions + levels - 1) / levels); // all the actions asked for, at least
    // In the short run the first level is drawn from 0 to 2, so different seeds cover different
    // thirds of the levels.
    for (int level = static_cast<int>(rng() % stride); level <= kLastLevel && done < actions; level += stride) {
        fs::path data = Scratch("random");
        SetStored(data, kLastLevel); // every level open
        std::string s = EnterLevel(level) + "wait 2\n";
        // The last run gets only what is left, so the total does not pass the number asked for.
        int count = std::min(perRun, actions - done);
        std::uniform_real_distribution<float> x(0, 540), y(0, 960);
        for (int i = 0; i < count; ++i) {
            // Of 100 draws about 70 are taps, 18 drags, 3 back keys and 9 waits. Back is rare
            // because it can lead out of the level.
            unsigned kind = rng() % 100;
            char line[160];
            float px = x(rng), py = y(rng);
            if (kind < 70) {
                // Press and release at the same point with one frame between them, then 1 to 4
                // frames before the next action.
                std::snprintf(line, sizeof line, "press %.0f %.0f\nframes 1\nrelease %.0f %.0f\nframes %u\n", px, py, px, py,
                              static_cast<unsigned>(1 + rng() % 4));
            } else if (kind < 88) {
                // The pointer jumps to a second random point while held down, and is released
                // there.
                float qx = x(rng), qy = y(rng);
                std::snprintf(line, sizeof line, "press %.0f %.0f\nframes 2\nmove %.0f %.0f\nframes 2\nrelease %.0f %.0f\nframes 1\n",
                              px, py, qx, qy, qx, qy);
            } else if (kind < 91) {
                std::snprintf(line, sizeof line, "back\nframes 3\n");
            } else {
                // From 0.10 to 1.09, so that some actions meet a game at rest and others one still
                // in motion.
                std::snprintf(line, sizeof line, "wait %.2f\n", 0.1 + (rng() % 100) / 100.0);
            }
            s += line;
        }
        fs::path script = data.parent_path() / "random.txt";
        Write(script, s);
        ++r.runs;
        // The game's seed is drawn from the same generator, so it follows from --seed as the
        // actions do.
        Child game(binary, GameArgs(data, script, static_cast<unsigned>(rng())));
        int status = game.Wait(600000);
        if (Crashed(status, game.Text()) || game.TimedOut() || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            r.Fail("level " + std::to_string(level + 1) + ": " + (game.TimedOut() ? "hung" : Describe(status)) +
                   LastLines(game.Text(), 8));
            // Actions of a failed run are not added to done, which therefore counts only those the
            // game came through.
            continue;
        }
        done += count;
        std::fprintf(stderr, "random: level %d, %d actions, %d in all\n", level + 1, count, done);
    }
    return r;
}

} // namespace

int main(int argc, char** argv) {
    bool quick = false;
    // Random unless --seed is given; it is printed below, so a failing run can be started again
    // with the same choices.
    unsigned seed = std::random_device{}();
    // -1 means "not given". The defaults are filled in after the loop, so --short works before or
    // after the other options.
    int kills = -1, actions = -1;
    std::string binary = GAME_BINARY, only;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument and moves i past it, so the loop does not read the value as an
        // option.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", a.c_str());
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--short") quick = true;
        else if (a == "--seed") seed = static_cast<unsigned>(std::stoul(value()));
        else if (a == "--kills") kills = std::stoi(value());
        else if (a == "--actions") actions = std::stoi(value());
        else if (a == "--binary") binary = value();
        else if (a == "--only") only = value();
        else {
            std::fprintf(stderr, "usage: vaultry_reliability [--short] [--seed N] [--kills N] [--actions N] "
                                 "[--binary PATH] [--only kill|two|full-disk|assets|random]\n");
            return 2;
        }
    }
    if (kills < 0) kills = quick ? 24 : 220;
    if (actions < 0) actions = quick ? 300 : 50000;
    std::fprintf(stderr, "reliability probes, seed %u, game %s\n", seed, binary.c_str());
    // The kill and random probes draw from this one generator in turn. With --only random the
    // draws therefore differ from those of a full run with the same seed.
    std::mt19937 rng(seed);
    int failures = 0;
    auto want = [&](const char* probe) { return only.empty() || only == probe; };
    if (want("kill")) {
        int exact = 0;
        Result r = KillProbe(binary, kills, rng, exact);
        Print("kill", r, std::to_string(exact) + " of them right after a save returned");
        failures += r.failures;
    }
    if (want("two")) {
        Result r = TwoInstanceProbe(binary, quick ? 2 : 6);
        Print("two", r, "two instances on one data folder");
        failures += r.failures;
    }
    if (want("full-disk")) {
        Result r = FullDiskProbe(binary, quick);
        Print("full-disk", r, "writes failing as on a full disk");
        failures += r.failures;
    }
    if (want("assets")) {
        int refused = 0, played = 0;
        Result r = DamagedAssetProbe(binary, refused, played);
        Print("assets", r, "named by the validator; the game refused " + std::to_string(refused) + ", played on " +
                               std::to_string(played));
        failures += r.failures;
    }
    if (want("random")) {
        int done = 0;
        Result r = RandomPlayProbe(binary, actions, quick, rng, done);
        Print("random", r, std::to_string(done) + " random actions over " + (quick ? "every third level" : "every level"));
        failures += r.failures;
    }
    // The same folder name as in Scratch. With the error code passed in, a failed clean-up throws
    // nothing and does not change the result.
    std::error_code ec;
    fs::remove_all(fs::temp_directory_path() / ("vaultry-reliability-" + std::to_string(getpid())), ec);
    std::printf("%s\n", failures ? "FAILURES" : "all probes passed");
    // 1 means that some probe failed, while wrong usage ends with 2, so a calling script can tell
    // them apart.
    return failures ? 1 : 0;
}

// A writer process killed at random moments never leaves the store older than its last
// confirmed flush, half-written or unreadable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <random>
#include <string>
#include "platform/prefs/SqlitePrefs.h"
#include "tests/platform/helpers/LogCapture.h"
#include "tests/platform/helpers/TempDir.h"

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Child side: counts up from the stored value, flushing each step and confirming it through the pipe
// only after Flush returned. Two keys change in every flush, so a torn transaction would show.
[[noreturn]] void RunWriter(const fs::path& dir, int confirmFd) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    Log::SetSink({});
    SqlitePrefs prefs(dir);
    int value = prefs.GetInt("counter");
    for (int step = 0; step < 1000000; ++step) {
        ++value;
        prefs.SetInt("counter", value);
        prefs.SetString("counterText", std::to_string(value));
        prefs.Flush();
        if (prefs.HasPendingChanges()) _exit(3); // the flush failed
        if (write(confirmFd, &value, sizeof value) != sizeof value) _exit(4);
    }
    _exit(0);
}

// Reads whole ints from the pipe; returns false at end of stream.
bool ReadConfirmation(int fd, int& value) {
    size_t got = 0;
    char* out = reinterpret_cast<char*>(&value);
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

TEST(SqlitePrefsCrash, KilledWriterLeavesTheLastFlushOrTheOneInProgress) {
    TestHelpers::TempDir dir("vaultry-prefs-crash");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);

    int stored = 0; // what the store held after the previous round (0: no key yet)
    int roundsWithProgress = 0;
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            RunWriter(dir.Path(), fds[1]);
        }
        close(fds[1]);

        // Let it confirm a few flushes (none in some rounds, so opening is interrupted too), then
        // kill it after a random pause, most likely in the middle of the next flush.
        int confirmed = stored;
        const int wanted = static_cast<int>(rng() % 4);
        bool open = true;
        for (int i = 0; i < wanted && open; ++i) open = ReadConfirmation(fds[0], confirmed);
        usleep(rng() % 4000);
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit code " << WEXITSTATUS(status);
        for (int v; ReadConfirmation(fds[0], v);) confirmed = v;
        close(fds[0]);

        TestHelpers::LogCapture log;
        SqlitePrefs prefs(dir.Path());
        ASSERT_TRUE(log.Problems().empty()) << log.Problems()[0].Text;
        const int now = prefs.GetInt("counter");
        ASSERT_TRUE(now == confirmed || now == confirmed + 1)
            << "stored " << now << ", last confirmed flush " << confirmed;
        ASSERT_EQ(prefs.GetString("counterText", now == 0 ? "" : "?"), now == 0 ? "" : std::to_string(now));
        ASSERT_FALSE(prefs.HasPendingChanges());
        roundsWithProgress += now > stored;
        stored = now;
    }
    EXPECT_GT(roundsWithProgress, 0) << "the writer never got a flush through";
    for (const auto& e : fs::directory_iterator(dir.Path()))
        EXPECT_EQ(e.path().filename().string().find("broken"), std::string::npos) << e.path();
}

} // namespace

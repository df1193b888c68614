// The settings store never loses or damages what is on disk: bad files, files that are not ours, other
// users' files, symlinks, huge files, failing disks and several copies saving at once.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/headless/harness.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/utf8.h"

using engine::Log;
using engine::Settings;
namespace fs = std::filesystem;

namespace {

// Puts the settings store in front of damaged, foreign, oversized, unreadable and contended files,
// then compares the bytes and names left in the folder with what was there before. Each test works
// in a folder of its own and captures the log, because the number of warnings is part of what is
// checked. Cases that need another user, a file size limit or several copies run in forked
// children, which report back through their exit status.
struct Folder {
    fs::path path = fs::temp_directory_path() / ("tavrelle-store-" + std::to_string(::getpid()) + "-" +
                                                 std::to_string(reinterpret_cast<uintptr_t>(this)));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        // The error code overloads keep the destructor from throwing, and the permissions are
        // opened first so that a folder left closed can still be emptied.
        std::error_code ec;
        fs::permissions(path, fs::perms::all, ec);
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    // Every name in the folder, sorted.
    std::vector<std::string> Names() const {
        std::vector<std::string> n;
        for (auto& e : fs::directory_iterator(path)) n.push_back(e.path().filename().string());
        std::sort(n.begin(), n.end());
        return n;
    }
};

// Binary mode keeps every byte for exact comparison. A file that cannot be opened reads as an
// empty string.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const std::string& file, const std::string& text) {
    // The stream is a temporary, so the file is closed and its bytes are visible to the store
    // before the next statement runs.
    std::ofstream(file, std::ios::binary) << text;
}

Log QuietLog() {
    Log log;
    log.SetEcho(false);
    return log;
}

// Checks the level as well as the text and returns a count, so a test can tell one warning from a
// repeated one, which ContainsFragment cannot.
int Warnings(const Log& log, const std::string& fragment) {
    int n = 0;
    for (auto& l : log.Lines())
        n += l.level == engine::LogLevel::Warning && l.text.find(fragment) != std::string::npos;
    return n;
}

// Runs `body` in a child process (as another user when we are root, so permissions apply); the child's
// exit status: 0 when every check held, else the number of the first failed check.
int InChild(const std::function<int()>& body, bool otherUser) {
    // Empties the stdio buffers before the fork; otherwise the child would inherit pending text
    // and it could be printed twice.
    std::fflush(nullptr);
    const pid_t pid = ::fork();
    // The child leaves through _exit, so no destructor of the parent's objects runs in it. A
    // normal return would let its copy of Folder delete the directory while the parent still needs
    // it.
    if (pid == 0) {
        // The group has to change first, since after setuid the process no longer has the right to
        // do it. Status 100 marks a failure to switch user, apart from the numbers the bodies
        // return.
        if (otherUser && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(100);
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child killed by a signal gives 200 plus the signal number, for example 209 for SIGKILL, so
    // it cannot pass for success.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 200 + WTERMSIG(status);
}

TEST(SettingsStore, OnlyADamagedSettingsFileIsSetAside) {
    // Content that is empty, all zero bytes or begins like a JSON object but does not parse counts
    // as damaged. A valid array, a shell script and a binary header belong to someone else.
    struct Case {
        std::string content;
        bool damaged;  // set aside and replaced; otherwise left untouched and the store lives in memory
    } cases[] = {
        {"{\"ismuted\": 1, \"na", true},
        {"", true},
        {std::string(64, '\0'), true},
        {"{\"ismuted\": 1,}", true},
        {"[1,2,3]", false},
        {"# ~/.bashrc\nexport PATH=$HOME/bin:$PATH\n", false},
        {"\x7f"
         "ELF\x02\x01\x01",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        Folder dir;
        const std::string file = dir.File("settings.json");
        Write(file, c.content);
        Log log = QuietLog();
        Settings s(file, &log);
        s.SetInt("ismuted", 0);
        // True in both branches: either the file was replaced, or the store lives in memory and
        // has nothing to write.
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(s.GetInt("ismuted", 5), 0);
        if (c.damaged) {
            EXPECT_EQ(Read(file + ".corrupt"), c.content) << "the damaged file is kept, not lost";
            EXPECT_TRUE(log.ContainsFragment("unreadable"));
            // A second store reads the 0 back from disk; the default of 5 would show that the key
            // was missing.
            EXPECT_EQ(Settings(file, &log).GetInt("ismuted", 5), 0);
        } else {
            EXPECT_EQ(Read(file), c.content) << "a file that is not ours is never replaced";
            EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"}) << "nor renamed";
            EXPECT_EQ(s.Path(), "") << "the store lives in memory";
            EXPECT_EQ(Warnings(log, "not a settings file"), 1);
        }
    }
}

TEST(SettingsStore, EveryCorruptFileIsKeptUnderANameOfItsOwn) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    Log log = QuietLog();
    for (int i = 0; i < 3; ++i) {
        // Overwrites the good file saved in the round before with a cut-off object, so each round
        // has a new damaged file to set aside while the earlier ones still occupy their names.
        Write(file, "{\"damaged\": " + std::to_string(i));
        Settings s(file, &log);
        s.SetInt("ismuted", 1);
        ASSERT_TRUE(s.Save());
    }
    EXPECT_EQ(Read(file + ".corrupt"), "{\"damaged\": 0");
    EXPECT_EQ(Read(file + ".corrupt.1"), "{\"damaged\": 1");
    EXPECT_EQ(Read(file + ".corrupt.2"), "{\"damaged\": 2");
}

TEST(SettingsStore, AFileWeCannotReadIsLeftAlone) {
    Folder dir;
    fs::permissions(dir.path,
                    fs::perms::all);  // anyone may rename in it: only the store's care protects the file
    const std::string file = dir.File("settings.json");
    const std::string theirs = "{\n  \"ismuted\": 1\n}\n";
    Write(file, theirs);
    // Owner-only access shuts out the user the child becomes when the tests run as root. Run by
    // anyone else, the child is still the owner, the access check succeeds and 99 turns into a
    // skip.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    const int failed = InChild(
        [&] {
            if (::access(file.c_str(), R_OK) == 0) return 99;  // cannot make the file unreadable here
            Log log = QuietLog();
            Settings s(file, &log);
            // The file holds 1, so getting the default of 7 shows that nothing was read from it.
            if (s.GetInt("ismuted", 7) != 7) return 1;
            s.SetInt("ismuted", 0);
            if (!s.Save() || s.GetInt("ismuted", 7) != 0) return 2;
            if (Warnings(log, "cannot be read") != 1) return 3;
            return 0;
        },
        true);
    if (failed == 99) GTEST_SKIP() << "no way to make a file unreadable to this user";
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Read(file), theirs);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"});
}

TEST(SettingsStore, ValuesItDoesNotUnderstandRoundTripByteForByte) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    // Keys paired with the exact JSON text of their values. The same text is searched for after
    // the save, so any reformatting, even of a number too large for a double, would show.
    const std::vector<std::pair<std::string, std::string>> foreign = {
        {"flag", "true"},
        {"off", "false"},
        {"nothing", "null"},
        {"list", "[1, \"two\", [3.5e2], {\"four\": null}]"},
        {"nested", "{\"a\": {\"b\": [true, false]}, \"c\": \"\\u00e9\"}"},
        {"u64max", "18446744073709551615"},
        {"two32", "4294967296"},
        {"floatOverflow", "1e39"},
        {"doubleOverflow", "1e400"},
        {"negOverflow", "-1e400"},
        {"loneSurrogate", "\"\\ud800\""},
    };
    std::string text = "{\n  \"ismuted\": 0,\n  \"Style\": 2.50,\n  \"name\": \"Zo\\u00eb\"";
    for (auto& [k, v] : foreign) text += ",\n  \"" + k + "\": " + v;
    text += "\n}\n";
    Write(file, text);
    Log log = QuietLog();
    {
        Settings s(file, &log);
        // Values out of range are no reason to complain while loading; the warnings come when a
        // key is read with a type that cannot hold it.
        EXPECT_EQ(log.Lines().size(), 0u) << "the whole file is read";
        EXPECT_EQ(s.GetFloat("Style"), 2.5f);
        EXPECT_EQ(s.GetString("name"), "Zoë");
        // Wrapped to 32 bits, u64max would read as -1 and two32 as 0, so the default of -7 cannot
        // be mistaken for either.
        EXPECT_EQ(s.GetInt("u64max", -7), -7) << "out of range reads as absent, never wrapped";
        EXPECT_EQ(s.GetInt("two32", -7), -7);
        // 1e39 fits a double but not a float, whose largest value is about 3.4e38; 1e400 fits
        // neither.
        EXPECT_EQ(s.GetFloat("floatOverflow", 3.f), 3.f);
        EXPECT_EQ(s.GetFloat("doubleOverflow", 3.f), 3.f);
        EXPECT_EQ(Warnings(log, "'u64max' holds 18446744073709551615"), 1);
        EXPECT_EQ(Warnings(log, "'floatOverflow' holds 1e39"), 1);
        s.GetInt("u64max", -7);
        EXPECT_EQ(Warnings(log, "'u64max'"), 1) << "warned once per key";
        EXPECT_TRUE(s.HasKey("flag"));
        s.SetInt("ismuted", 1);
        s.SetInt("two32", 5);  // a key of ours holding a bad value is replaced when the game writes it
        ASSERT_TRUE(s.Save());
    }
    const std::string saved = Read(file);
    for (auto& [k, v] : foreign)
        if (k != "two32") {
            EXPECT_NE(saved.find("\"" + k + "\": " + v), std::string::npos) << k << "\n" << saved;
        }
    EXPECT_NE(saved.find("\"two32\": 5"), std::string::npos);
    EXPECT_NE(saved.find("\"ismuted\": 1"), std::string::npos);
    // Reading Style as a float does not mark it as changed. Written out again from the number it
    // would have lost the trailing zero.
    EXPECT_NE(saved.find("\"Style\": 2.50"), std::string::npos) << "an unchanged key keeps its text too";
    Settings again(file, &log);
    EXPECT_EQ(again.GetInt("ismuted"), 1);
    EXPECT_EQ(again.GetString("name"), "Zoë");
}

TEST(SettingsStore, IllFormedUtf8NeverBreaksASave) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    Log log = QuietLog();
    // Each is ill-formed in its own way: bytes that never occur in UTF-8, an overlong form, a
    // surrogate, a code point above U+10FFFF and a sequence cut short.
    const std::string bad[] = {"\xff\xfe", "a\xc0\xafz", "\xed\xa0\x80", "\xf4\x90\x80\x80", "cut \xe2\x82"};
    {
        Settings s(file, &log);
        for (size_t i = 0; i < std::size(bad); ++i) s.SetString("name" + std::to_string(i), bad[i]);
        // A key can be ill-formed as well as a value, and it must not make the whole save fail.
        s.SetInt("bad key \xff", 1);
        s.SetFloat("nan", std::nanf(""));
        EXPECT_FALSE(s.HasKey("nan")) << "JSON has no NaN: refused";
        EXPECT_TRUE(s.Save());
    }
    Settings again(file, &log);
    for (size_t i = 0; i < std::size(bad); ++i) {
        // The default tells a value that was repaired from one that was dropped.
        const std::string got = again.GetString("name" + std::to_string(i), "absent");
        EXPECT_NE(got, "absent");
        EXPECT_TRUE(engine::IsValidUtf8(got)) << i;
    }
    // The two bad bytes between a and z are replaced one by one, giving two replacement characters
    // rather than one for the pair.
    EXPECT_EQ(again.GetString("name1"), "a\xEF\xBF\xBD\xEF\xBF\xBDz") << "each bad byte becomes U+FFFD";
}

TEST(SettingsStore, SavesWriteThroughASymlinkAndKeepTheMode) {
    Folder dir;
    const std::string real = dir.File("real.json");
    const std::string link = dir.File("settings.json");
    Write(real, "{\"keep\": true}");
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The link's target is relative, so it has to be resolved against the folder of the link and
    // not the working directory.
    fs::create_symlink("real.json", link);
    Log log = QuietLog();
    Settings s(link, &log);
    s.SetInt("ismuted", 1);
    ASSERT_TRUE(s.Save());
    // Renaming a new file onto the link's own path would put a regular file in its place and leave
    // real.json with the old values.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_NE(Read(real).find("\"ismuted\": 1"), std::string::npos);
    EXPECT_NE(Read(real).find("\"keep\": true"), std::string::npos);
    // The mode has to be carried over to what is saved, or settings private to their owner could
    // become readable by others.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(SettingsStore, AFileFarLargerThanOursIsLeftUntouched) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    std::string big = "{";
    // Adds keys until the text just passes the limit. The key appended after the loop closes the
    // object properly, so size is the only ground for refusing it.
    for (int i = 0; big.size() <= Settings::kMaxFileBytes; ++i) big += "\"k" + std::to_string(i) + "\": 0, ";
    big += "\"ismuted\": 0}";
    Write(file, big);
    Log log = QuietLog();
    Settings s(file, &log);
    s.SetInt("ismuted", 1);
    EXPECT_TRUE(s.Save());
    // The value comes from memory; the file still says 0.
    EXPECT_EQ(s.GetInt("ismuted"), 1);
    EXPECT_EQ(Warnings(log, "far more than a settings file holds"), 1);
    EXPECT_EQ(Read(file), big);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"});
}

TEST(SettingsStore, AFailingSaveWarnsOnceAndRetriesWithAGrowingPause) {
    Folder dir;
    // A regular file where a folder is needed makes every save fail, even for root, whom missing
    // permissions would not stop.
    const std::string blocker = dir.File("data");
    Write(blocker, "a file where the settings folder should be");
    const std::string file = blocker + "/settings.json";
    engine::Harness h({.settingsPath = file});
    h.log().SetEcho(false);
    h.engine().settings().SetInt("ismuted", 1);
    h.RunSeconds(40);
    EXPECT_EQ(Warnings(h.log(), "settings could not be saved"), 1) << "not one a frame";
    EXPECT_TRUE(h.engine().settings().Dirty()) << "the change is still pending";
    EXPECT_EQ(h.engine().settings().GetInt("ismuted"), 1) << "and still in memory";
    // The folder becomes possible; the next try comes after the pause, not on the next frame.
    fs::remove(blocker);
    // The obstacle is gone, but the pause after the last failed try is still running, so this
    // frame must not write.
    h.Frame();
    EXPECT_FALSE(fs::exists(file)) << "retried on the very next frame";
    // The pause grows with each failure but has to run out within these 61 seconds, and the save
    // that follows clears the dirty flag.
    h.RunSeconds(61);
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(h.engine().settings().Dirty());
    EXPECT_TRUE(h.log().ContainsFragment("saved to " + file + " again"));
}

TEST(SettingsStore, AFullDiskLeavesNoPartialFileAndKeepsTheChange) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    Write(file, "{\"ismuted\": 0}");
    const int failed = InChild(
        [&] {
            // Writes past 4 KiB fail as on a full disk.
            std::signal(SIGXFSZ, SIG_IGN);
            // With the signal ignored, a write past the limit returns an error instead of killing
            // the process. The limit applies to the whole process and an ordinary user cannot
            // raise the hard value again, hence the child.
            rlimit limit{4096, 4096};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 99;
            Log log = QuietLog();
            Settings s(file, &log);
            s.SetString("name", std::string(10000, 'x'));
            if (s.Save()) return 1;
            // The second try fails as well, yet the log must hold one warning for both.
            if (s.Save()) return 2;
            if (!s.Dirty() || s.GetString("name").size() != 10000) return 3;
            if (Warnings(log, "could not be saved") != 1) return 4;
            return 0;
        },
        false);
    EXPECT_EQ(failed, 0);
    // The original bytes survive because the failed write never touched the file itself.
    EXPECT_EQ(Read(file), "{\"ismuted\": 0}");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"}) << "no temporary file left behind";
}

TEST(SettingsStore, CopiesSharingAFileMergeTheirSavesAndNeverTearIt) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    Write(file, "{\"shared\": 0, \"theirs\": [1, 2]}");
    constexpr int kCopies = 4, kRounds = 40;
    std::vector<pid_t> pids;
    std::fflush(nullptr);
    for (int c = 0; c < kCopies; ++c) {
        // All copies are forked before the first is waited for, so they save at the same time.
        // Each opens its own store after the fork and shares no state with the others but the
        // file.
        const pid_t pid = ::fork();
        if (pid == 0) {
            Log log = QuietLog();
            Settings mine(file, &log);  // one long-running copy of the game
            // With a limited wait, a busy machine could make a save give up and fail the test by
            // chance.
            mine.SetLockWait(Settings::kWaitForever);
            for (int r = 0; r < kRounds; ++r) {
                // Each copy has a key of its own, which the others must carry along in their
                // saves, and one key that all of them fight over.
                mine.SetInt("copy" + std::to_string(c), r);
                mine.SetInt("shared", c * 1000 + r);
                // However long the others keep the lock on a busy machine, every save gets its turn.
                if (!mine.Save()) ::_exit(1);
                Settings reader(file, &log);  // a copy starting up meanwhile
                // An empty path would mean that the reader had rejected the file, and a missing
                // key that it saw a partial one. No copy ever writes theirs, so it lasts only if
                // each save keeps what it finds on disk.
                if (reader.Path().empty() || !reader.HasKey("theirs") || !reader.HasKey("shared")) ::_exit(2);
            }
            // Not even a warning: no save had to be given up.
            if (!log.Lines().empty()) {
                std::fprintf(stderr, "copy %d: %s\n", c, log.Lines().front().text.c_str());
                ::_exit(3);
            }
            ::_exit(0);
        }
        pids.push_back(pid);
    }
    for (pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy " << pid << " status " << status;
    }
    Log log = QuietLog();
    Settings after(file, &log);
    EXPECT_TRUE(log.Lines().empty());
    for (int c = 0; c < kCopies; ++c)
        EXPECT_EQ(after.GetInt("copy" + std::to_string(c), -1), kRounds - 1) << "no copy's change is lost";
    // The value is copy * 1000 + round, for example 2039 for copy 2 in round 39. The very last
    // save is some copy's final round, so the remainder is 39 whichever copy wins.
    EXPECT_EQ(after.GetInt("shared", -1) % 1000, kRounds - 1) << "the last writer wins";
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"settings.json"}) << "no temporary or corrupt files";
}

// The other copy's lock is held here for as long as the test needs, so the wait is the only timing.
TEST(SettingsStore, ASaveThatFindsTheLockHeldPastItsWaitKeepsTheChangeForLater) {
    Folder dir;
    const std::string file = dir.File("settings.json");
    Write(file, "{\"ismuted\": 0}");
    Log log = QuietLog();
    Settings s(file, &log);
    s.SetLockWait(std::chrono::milliseconds(20));
    s.SetInt("ismuted", 1);
    {
        // The store locks the folder, not the settings file. A flock belongs to the open file
        // description, so this separate descriptor keeps the store out even within the same
        // process.
        const int other = ::open(dir.path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(s.Save());
        // Still locked: a second failure, but no second warning.
        EXPECT_FALSE(s.Save());
        ::close(other);
    }
    EXPECT_EQ(Warnings(log, "another copy of the game holds the settings lock"), 1);
    EXPECT_TRUE(s.Dirty());
    EXPECT_EQ(Read(file), "{\"ismuted\": 0}") << "nothing written without the lock";
    // The lock went with the closed descriptor. Save called directly tries at once, without the
    // pause that follows failures in the frame loop, and writes the change it had kept.
    EXPECT_TRUE(s.Save());
    EXPECT_NE(Read(file).find("\"ismuted\": 1"), std::string::npos);
    EXPECT_TRUE(log.ContainsFragment("saved to " + file + " again"));
}

}  // namespace

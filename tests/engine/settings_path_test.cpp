// A settings path or a log file that is not a regular file is never moved aside, replaced or waited on.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/log.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

// Puts named pipes, a device and a folder where the settings store and the log expect a regular
// file, and checks that both turn them down without blocking. The store then carries on in memory,
// while the log returns false and can still be given a proper file.
TEST(SettingsPath, ADeviceOrPipeIsLeftAlone) {
    const fs::path dir = fs::temp_directory_path() / ("tavrelle_settings_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path pipe = dir / "settings.json";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    engine::Log log;
    log.SetEcho(false);
    {
        engine::Settings s(pipe.string(), &log);
        s.SetInt("ismuted", 1);
        // Save reports success although nothing reaches the disk, because a store living in memory
        // has nothing left to write.
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(s.GetInt("ismuted"), 1);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_TRUE(log.ContainsFragment("not a regular file"));
    fs::remove_all(dir);
}

TEST(LogFile, TakesTheEarlierLinesAndRefusesAnythingButARegularFile) {
    const fs::path dir = fs::temp_directory_path() / ("tavrelle_log_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Log log;
    log.SetEcho(false);
    log.Warning("said before the file opened");
    const fs::path pipe = dir / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(log.OpenFile(pipe.string())) << "a pipe nobody reads would block every line";
    EXPECT_FALSE(log.OpenFile("/dev/null"));
    EXPECT_FALSE(log.OpenFile(dir.string()));
    const fs::path file = dir / "log.txt";
    ASSERT_TRUE(log.OpenFile(file.string()));
    log.Info("said after");
    // The log is still open here, so both lines must have reached the file without waiting for its
    // destructor.
    std::ifstream in(file);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, "[warning] said before the file opened\n[info] said after\n");
    fs::remove_all(dir);
}

// A settings path that is not a regular file is never moved aside or replaced.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "engine/log.h"
#include "engine/settings.h"

namespace fs = std::filesystem;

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
        EXPECT_TRUE(s.Save());
        EXPECT_EQ(s.GetInt("ismuted"), 1);
    }
    EXPECT_TRUE(fs::is_fifo(pipe));
    EXPECT_FALSE(fs::exists(dir / "settings.json.corrupt"));
    EXPECT_FALSE(fs::exists(dir / "settings.json.tmp"));
    EXPECT_TRUE(log.ContainsFragment("not a regular file"));
    fs::remove_all(dir);
}

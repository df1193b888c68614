// What a run writes and the status it ends with: outputs that are not regular files are refused at
// once, warnings from the start reach --log, and a built-in player cut short does not pass as done.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/application.h"
#include "app/autoplay.h"

namespace fs = std::filesystem;

namespace {

struct Folder {
    fs::path path = fs::temp_directory_path() / ("tavrelle-run-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string File(const char* name) const { return (path / name).string(); }
};

std::string Read(const std::string& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(RunOutputs, OutputsThatCannotBeWrittenAreRefusedBeforeTheRun) {
    Folder dir;
    const std::string fifo = dir.File("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string log;
        std::string shot;
    } cases[] = {
        {fifo, ""},  // would block for ever
        {"", fifo},
        {"", "/dev/full"},                   // a device
        {"", dir.File("missing/shot.png")},  // no such folder
        {dir.File("missing/log.txt"), ""},
        {dir.path.string(), ""},  // a folder
    };
    for (const Case& c : cases) {
        app::Options o;
        o.headless = true;
        o.timeScale = 0;
        o.quitAfter = 0.1;
        o.logPath = c.log;
        if (!c.shot.empty()) o.screenshots = {{c.shot, 0.05}};
        EXPECT_EQ(app::Run(o), 2) << c.log << c.shot;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(RunOutputs, AnAutoplayCutShortFailsAndStartUpWarningsReachTheLog) {
    Folder dir;
    const std::string settings = dir.File("settings.json");
    std::ofstream(settings) << "{\"ismuted\": 1, \"na";  // damaged: set aside with a warning at start-up
    app::Options o;
    o.headless = true;
    o.timeScale = 0;
    o.seed = 1;
    o.seedGiven = true;
    o.quitAfter = 2;  // far too short for a match
    o.autoplay = "ludo-vs-2";
    o.settingsPath = settings;
    o.logPath = dir.File("run.log");
    EXPECT_EQ(app::Run(o), app::kAutoplayDidNotFinish);
    const std::string log = Read(o.logPath);
    EXPECT_NE(log.find("is unreadable; kept as"), std::string::npos) << log;
    EXPECT_NE(log.find("autoplay failed: did not finish before --quit-after 2"), std::string::npos) << log;
}

}  // namespace

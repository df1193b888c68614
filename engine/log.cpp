#include "engine/log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (lines_.size() >= capacity_) lines_.pop_front();
    lines_.push_back({level, std::string(text)});
    if (echo_ && level >= echoLevel_)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
    if (file_) {
        std::fprintf(file_, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        std::fflush(file_);
    }
}

int Log::Count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_) n += l.text == text;
    return n;
}

bool Log::ContainsFragment(std::string_view fragment) const {
    for (auto& l : lines_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool Log::OpenFile(const std::string& path) {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    // Only a regular file: a pipe nobody reads would block every line, a device is not a log. Opened
    // without blocking, so that even a pipe cannot hold the open up.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_APPEND) != 0 ||
        !(file_ = ::fdopen(fd, "a"))) {
        ::close(fd);
        return false;
    }
    // What was logged before the file opened (the settings store loads while the engine is built).
    for (const LogLine& l : lines_) std::fprintf(file_, "[%s] %s\n", LevelName(l.level), l.text.c_str());
    std::fflush(file_);
    return true;
}

Log::~Log() {
    if (file_) std::fclose(file_);
}

}  // namespace engine

#pragma once
// The log: lines with a level, kept in memory for tests and written to the sinks (stderr, a file).

#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    // The last lines written (at most `capacity`), oldest first.
    const std::deque<LogLine>& Lines() const { return lines_; }
    // Number of lines whose text equals `text` exactly.
    int Count(std::string_view text) const;
    bool Contains(std::string_view text) const { return Count(text) > 0; }
    // True when some line contains `fragment`.
    bool ContainsFragment(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void SetCapacity(size_t n) { capacity_ = n; }

    // Echo to stderr at or above this level (default: warnings).
    void SetEchoLevel(LogLevel level) { echoLevel_ = level; }
    void SetEcho(bool on) { echo_ = on; }
    // Also append every line to this file, starting with the lines already kept. Refuses (false) anything
    // but a regular file.
    bool OpenFile(const std::string& path);
    ~Log();

private:
    std::deque<LogLine> lines_;
    size_t capacity_ = 20000;
    bool echo_ = true;
    LogLevel echoLevel_ = LogLevel::Warning;
    std::FILE* file_ = nullptr;
};

}  // namespace engine

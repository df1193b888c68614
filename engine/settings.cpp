/*
 * Keeps typed key/value settings in memory and saves them to one JSON object file that several
 * copies of the game may share. Loading scans the text by hand and keeps every value's exact JSON
 * beside its decoded form; getters read the decoded form, and setters record which keys changed. A
 * save locks the folder, reads the file again, lays only the changed keys over it and renames a
 * finished temporary file into place. An empty path_ means memory only: loading clears it when the
 * file must not be touched, and later saves then just forget the pending changes.
 */
#include "engine/settings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/utf8.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// --- reading the JSON text ----------------------------------------------------------------------------
// The file is scanned by hand rather than parsed into a document: a value the store does not understand
// must go back to the file byte for byte, and a document would round it (1e39), wrap it (2^64) or refuse
// the whole file over it (1e400).

size_t SkipSpace(std::string_view s, size_t i) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
    // With nothing but blanks left this is s.size(), so callers check the bound before they read
    // s[i].
    return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A string token starting at `i` (its opening quote); moves `i` past the closing quote.
bool ScanString(std::string_view s, size_t& i) {
    if (i >= s.size() || s[i] != '"') return false;
    ++i;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c == '"') {
            ++i;
            return true;
        }
        // JSON allows control characters in a string only as escapes, so a raw newline or a zero
        // byte ends the scan as a failure.
        if (c < 0x20) return false;
        if (c == '\\') {
            if (i + 1 >= s.size()) return false;
            const char e = s[i + 1];
            if (e == 'u') {
                if (i + 6 > s.size()) return false;
                for (size_t k = i + 2; k < i + 6; ++k)
                    if (!IsHex(s[k])) return false;
                i += 6;
            } else if (std::strchr("\"\\/bfnrt", e) && e != '\0') {
                i += 2;
            } else {
                return false;
            }
            continue;
        }
        // Steps over a whole UTF-8 character; a length of 0 makes the string, and with it the
        // file, unacceptable.
        const size_t n = Utf8SequenceLength(s, i);
        if (n == 0) return false;
        i += n;
    }
    return false;
}

// Follows the JSON number grammar and stops at the first character that cannot continue the
// number. A leading zero stands alone: in "012" the scan ends after the 0, and the caller then
// fails on the 1 because it expects a comma or a closing bracket. A lone "-", "1." and "1e" are
// refused here.
bool ScanNumber(std::string_view s, size_t& i) {
    const size_t start = i;
    if (i < s.size() && s[i] == '-') ++i;
    if (i >= s.size()) return false;
    if (s[i] == '0') {
        ++i;
    } else if (IsDigit(s[i])) {
        while (i < s.size() && IsDigit(s[i])) ++i;
    } else {
        return false;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        if (i >= s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        if (i >= s.size() || !IsDigit(s[i])) return false;
        while (i < s.size() && IsDigit(s[i])) ++i;
    }
    return i > start;
}

// One whole JSON value starting at `i`. Iterative, so that no nesting depth can overflow the stack.
bool ScanValue(std::string_view s, size_t& i) {
    // The stack replaces recursion, and wantValue says which half of the grammar comes next: a
    // value, or a comma or closing bracket. For [1,2] the steps are: push '[', scan 1, the comma
    // asks for a value again, scan 2, ']' pops, and the empty stack ends the scan.
    std::vector<char> open;  // '{' or '[' of the containers we are inside
    bool wantValue = true;
    while (true) {
        // Tested before blanks are skipped, so `i` stops right after the value and the text the
        // caller cuts out has no trailing space.
        if (!wantValue && open.empty()) return true;
        i = SkipSpace(s, i);
        if (wantValue) {
            if (i >= s.size()) return false;
            const char c = s[i];
            if (c == '{' || c == '[') {
                open.push_back(c);
                i = SkipSpace(s, i + 1);
                const char close = c == '{' ? '}' : ']';
                // An empty container is closed here, because the comma branch below always asks
                // for another value; that is also why "[1,]" fails.
                if (i < s.size() && s[i] == close) {
                    ++i;
                    open.pop_back();
                    wantValue = false;
                    continue;
                }
                if (c == '{') {
                    if (!ScanString(s, i)) return false;
                    i = SkipSpace(s, i);
                    if (i >= s.size() || s[i] != ':') return false;
                    ++i;
                }
                // wantValue is still true: the next round reads the first element, or the value
                // after the key and colon just consumed.
                continue;
            }
            if (c == '"') {
                if (!ScanString(s, i)) return false;
            } else if (c == '-' || IsDigit(c)) {
                if (!ScanNumber(s, i)) return false;
            } else if (s.substr(i, 4) == "true" || s.substr(i, 4) == "null") {
                i += 4;
            } else if (s.substr(i, 5) == "false") {
                i += 5;
            } else {
                return false;
            }
            wantValue = false;
            continue;
        }
        if (i >= s.size()) return false;
        const char close = open.back() == '{' ? '}' : ']';
        if (s[i] == close) {
            ++i;
            open.pop_back();
            continue;
        }
        if (s[i] != ',') return false;
        i = SkipSpace(s, i + 1);
        if (open.back() == '{') {
            if (!ScanString(s, i)) return false;
            i = SkipSpace(s, i);
            if (i >= s.size() || s[i] != ':') return false;
            ++i;
        }
        wantValue = true;
    }
}

// What the store makes of one value's JSON text.
Settings::Entry Classify(std::string text) {
    // The value starts out as std::monostate and stays so for true, false, null, containers and
    // numbers out of range. Such an entry still carries its JSON text, which is what a save writes
    // back.
    Settings::Entry e;
    const char c = text.empty() ? '\0' : text.front();
    if (c == '"') {
        try {
            e.value = json::parse(text).get<std::string>();
        } catch (const std::exception&) {
            // Well formed but not decodable (a lone surrogate escape): kept, not understood.
        }
    } else if (c == '-' || IsDigit(c)) {
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // The spelling decides the type: 5 is an int, while 5.0 and 5e0 are floats. An integer
        // goes through long long first, so 3000000000 parses but fails the int range and stays
        // undecoded.
        if (text.find_first_of(".eE") == std::string::npos) {
            long long v = 0;
            const auto r = std::from_chars(first, last, v);
            if (r.ec == std::errc() && r.ptr == last && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                e.value = static_cast<int>(v);
        } else {
            double v = 0;
            const auto r = std::from_chars(first, last, v);
            // 1e400 fails in from_chars and 1e39 fails the float limit of about 3.4e38; both keep
            // only their text.
            if (r.ec == std::errc() && r.ptr == last && std::isfinite(v) &&
                std::fabs(v) <= std::numeric_limits<float>::max())
                e.value = static_cast<float>(v);
        }
    }
    // Moved last, since the branches above still read from text.
    e.json = std::move(text);
    return e;
}

// The keys of a settings file; nullopt when the text is not one JSON object.
std::optional<std::map<std::string, Settings::Entry>> ParseSettings(std::string_view s) {
    std::map<std::string, Settings::Entry> out;
    size_t i = SkipSpace(s, 0);
    if (i >= s.size() || s[i] != '{') return std::nullopt;
    i = SkipSpace(s, i + 1);
    if (i < s.size() && s[i] == '}') {
        ++i;
    } else {
        while (true) {
            const size_t keyStart = i;
            if (!ScanString(s, i)) return std::nullopt;
            std::string key;
            try {
                key = json::parse(s.substr(keyStart, i - keyStart)).get<std::string>();
            } catch (const std::exception&) {
                return std::nullopt;
            }
            i = SkipSpace(s, i);
            if (i >= s.size() || s[i] != ':') return std::nullopt;
            const size_t valueStart = SkipSpace(s, i + 1);
            i = valueStart;
            if (!ScanValue(s, i)) return std::nullopt;
            out[key] = Classify(std::string(s.substr(valueStart, i - valueStart)));
            i = SkipSpace(s, i);
            if (i < s.size() && s[i] == ',') {
                i = SkipSpace(s, i + 1);
                continue;
            }
            if (i < s.size() && s[i] == '}') {
                ++i;
                break;
            }
            return std::nullopt;
        }
    }
    // Anything but blanks after the closing brace makes the whole text unacceptable.
    if (SkipSpace(s, i) != s.size()) return std::nullopt;
    return out;
}

// A file we may have written that got damaged (cut short, zeroed by a crash), as opposed to some other
// file the path was pointed at by mistake.
bool LooksLikeDamagedSettings(std::string_view s) {
    // Empty text, text starting with '{' and text of nothing but zero bytes after any blanks count
    // as damaged and may be moved aside. A file starting with "hello" does not, so it is left in
    // place.
    const size_t i = SkipSpace(s, 0);
    if (i == s.size() || s[i] == '{') return true;
    return s.find_first_not_of(std::string_view("\0", 1), i) == std::string_view::npos;
}

// Keys are escaped again here, but values go in as they are, so each must already be one valid
// JSON value. The map's order sorts the keys. With a=1 and b=2.0 the lines are `"a": 1,` and `"b":
// 2.0`; the counter drops the comma after the last.
std::string Serialize(const std::map<std::string, std::string>& entries) {
    if (entries.empty()) return "{}\n";
    std::string out = "{\n";
    size_t n = 0;
    for (auto& [key, text] : entries) {
        out += "  " + json(key).dump(-1, ' ', false, json::error_handler_t::replace) + ": " + text;
        out += ++n < entries.size() ? ",\n" : "\n";
    }
    return out + "}\n";
}

// --- the file -----------------------------------------------------------------------------------------

enum class FileState { Missing, Ok, NotRegular, Unreadable, TooLarge };

// `info` comes from the stat before the open, and a save copies the old file's mode and owner from
// it. `text` can be partial unless `state` is Ok.
struct FileRead {
    FileState state = FileState::Missing;
    std::string text;
    std::string why;  // for Unreadable
    struct stat info {};
};

FileRead ReadSettingsFile(const std::string& path) {
    FileRead r;
    if (::stat(path.c_str(), &r.info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;  // ENOTDIR: a file stands where a folder should
        r.state = FileState::Unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    if (!S_ISREG(r.info.st_mode)) {
        r.state = FileState::NotRegular;
        return r;
    }
    // Refuses a large file before reading any of it; the second check in the read loop catches one
    // that grows after the stat. A file of exactly kMaxFileBytes is accepted.
    if (static_cast<uintmax_t>(r.info.st_size) > Settings::kMaxFileBytes) {
        r.state = FileState::TooLarge;
        return r;
    }
    // Non-blocking: should the path turn into a pipe between the stat and the open, the open must not wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        r.state = errno == ENOENT ? FileState::Missing : FileState::Unreadable;
        r.why = std::strerror(errno);
        return r;
    }
    r.state = FileState::Ok;
    char buf[16384];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            // A signal interrupted the read before any data came; this is no failure, so it is
            // tried again.
            if (errno == EINTR) continue;
            r.state = FileState::Unreadable;
            r.why = std::strerror(errno);
            break;
        }
        r.text.append(buf, static_cast<size_t>(n));
        if (r.text.size() > Settings::kMaxFileBytes) {
            r.state = FileState::TooLarge;
            break;
        }
    }
    ::close(fd);
    return r;
}

// Follows symlinks, so that a save replaces the file they point at rather than the link.
std::string ResolveLinks(const std::string& path) {
    fs::path p(path);
    std::error_code ec;
    for (int hops = 0; hops < 40 && fs::is_symlink(p, ec); ++hops) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        // A relative link counts from the folder it lies in: /a/link pointing to b.json gives
        // /a/b.json. The limit of 40 hops ends a circle of links.
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

// A bare file name has no parent path, and an empty string could not be opened or created as a
// folder, so it becomes ".".
std::string FolderOf(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? std::string(".") : parent.string();
}

// Copies of the game sharing a settings file take turns on its folder. The wait is short: the holder
// only reads, merges and renames a small file. A folder that cannot be locked is saved to unlocked;
// the rename still keeps the file whole.
class FolderLock {
public:
    // False only when another copy holds the lock for longer than `wait`.
    bool Acquire(const std::string& folder, std::chrono::milliseconds wait) {
        // The lock belongs to this descriptor and lasts until the destructor closes it, so the
        // object must live until the rename is done. Call this once per object, as a second call
        // would overwrite the first descriptor.
        fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ < 0) return true;
        if (wait == Settings::kWaitForever) {
            while (::flock(fd_, LOCK_EX) != 0)
                if (errno != EINTR) return true;
            return true;
        }
        // Measured on the clock, not counted in naps: on a busy machine a nap lasts far longer.
        const auto until = std::chrono::steady_clock::now() + wait;
        while (true) {
            // Tried before the clock is looked at, so even a wait of zero makes one attempt.
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
            if (errno != EWOULDBLOCK && errno != EINTR) return true;
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_);
    }

private:
    int fd_ = -1;
};

// Moves a damaged file to the first free "<path>.corrupt[.N]"; the name it got, or empty.
std::string SetAside(const std::string& path) {
    // Tries "<path>.corrupt", then ".corrupt.1" up to ".corrupt.999", and gives up with an empty
    // name when all are taken.
    for (int n = 0; n < 1000; ++n) {
        std::string to = path + ".corrupt";
        if (n > 0) to += '.' + std::to_string(n);
#if defined(__linux__)
        // The kernel checks and renames in one step, so an earlier damaged copy cannot be
        // overwritten even when two processes pick the same name. EEXIST moves on to the next
        // name; EINVAL or ENOSYS means the flag is not supported here and leads to the plain
        // rename below.
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return to;
        if (errno == EEXIST) continue;
        if (errno != EINVAL && errno != ENOSYS) return {};
#endif
        // The file system cannot refuse to replace: check first.
        std::error_code ec;
        // A name that cannot be checked counts as taken, since the rename below would replace
        // whatever is there.
        if (fs::exists(to, ec) || ec) continue;
        if (std::rename(path.c_str(), to.c_str()) == 0) return to;
        return {};
    }
    return {};
}

// The mode a new file gets: the usual 0666 under the process's umask, read without changing it.
mode_t NewFileMode() {
    // umask() can only report the mask by setting a new one, which would briefly affect files made
    // by other threads. A mask of 022 gives 0644 and 077 gives 0600; without a Umask line the
    // result is 0644.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("Umask:", 0) == 0)
            return 0666 & ~static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    return 0644;
}

// write() may take only part of the data, so the loop goes on from `done`. On failure errno is
// left for the caller to report.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Settings::Settings(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }

std::string Settings::DefaultPath() {
    std::string base;
    // A variable that is set but empty counts as unset, otherwise the path would start at the root
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/tavrelle/settings.json";
}

void Settings::Warn(const std::string& text) const {
    if (log_) log_->Warning(text);
}

void Settings::WarnOncePerKey(const std::string& key, const std::string& text) const {
    // insert() reports whether the key is new, so a getter called every frame logs a bad value
    // once and not on each call.
    if (warnedKeys_.insert(key).second) Warn(text);
}

void Settings::Load() {
    if (path_.empty()) return;
    const std::string file = path_;
    const std::string target = ResolveLinks(file);
    FileRead r = ReadSettingsFile(target);
    const std::string inMemory = "; it is left as it is and settings stay in memory";
    switch (r.state) {
        case FileState::Missing:
            // path_ is kept, so the first save creates the file.
            return;
        case FileState::NotRegular:
            // A device, pipe or folder is never ours to read, move aside or replace (--settings /dev/null
            // must not cost the system its /dev/null).
            Warn("settings path " + file + " is not a regular file; settings stay in memory");
            path_.clear();
            return;
        case FileState::Unreadable:
            Warn("settings file " + file + " cannot be read (" + r.why + ")" + inMemory);
            path_.clear();
            return;
        case FileState::TooLarge:
            Warn("settings file " + file + " is larger than " + std::to_string(kMaxFileBytes) +
                 " bytes, far more than a settings file holds" + inMemory);
            path_.clear();
            return;
        case FileState::Ok:
            break;
    }
    if (auto parsed = ParseSettings(r.text)) {
        values_ = std::move(*parsed);
        return;
    }
    if (!LooksLikeDamagedSettings(r.text)) {
        Warn("settings file " + file + " is not a settings file (not a JSON object)" + inMemory);
        path_.clear();
        return;
    }
    // Damaged: set it aside for inspection, unless another copy has just repaired it.
    FolderLock lock;
    lock.Acquire(FolderOf(target), lockWait_);
    FileRead again = ReadSettingsFile(target);
    // Text that both differs from the first read and parses means another copy has repaired the
    // file, so it is loaded and not moved aside.
    if (again.state == FileState::Ok && again.text != r.text) {
        if (auto parsed = ParseSettings(again.text)) {
            values_ = std::move(*parsed);
            return;
        }
    }
    // Another copy has already moved the damaged file away; start from defaults and keep the path.
    if (again.state == FileState::Missing) return;
    const std::string kept = SetAside(target);
    if (kept.empty()) {
        Warn("settings file " + file + " is unreadable and cannot be moved aside; settings stay in memory");
        path_.clear();
        return;
    }
    Warn("settings file " + file + " is unreadable; kept as " + kept + ", starting from defaults");
}

// Returns false with `cause` filled in and leaves values_, changed_ and clearAll_ alone, so that
// the same changes can be tried again. The lock is held from before the read to after the rename;
// otherwise two copies could read the same file and the later rename would lose the other's
// changes.
bool Settings::WriteMerged(std::string& cause) {
    const std::string target = ResolveLinks(path_);
    const std::string folder = FolderOf(target);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        cause = "cannot create the folder " + folder + ": " + ec.message();
        return false;
    }
    FolderLock lock;
    if (!lock.Acquire(folder, lockWait_)) {
        cause = "another copy of the game holds the settings lock";
        return false;
    }
    // Start from what is on disk now: another copy may have saved since we read it.
    std::map<std::string, std::string> merged;
    bool fromDisk = false;
    FileRead disk = ReadSettingsFile(target);
    switch (disk.state) {
        case FileState::Missing:
            break;
        case FileState::Ok:
            if (auto parsed = ParseSettings(disk.text)) {
                // After DeleteAll the keys on disk are dropped, other copies' included, and
                // values_ alone is written. The file must still have parsed, so a foreign file is
                // not replaced even then.
                if (!clearAll_) {
                    for (auto& [k, e] : *parsed) merged[k] = std::move(e.json);
                    fromDisk = true;
                }
            } else if (LooksLikeDamagedSettings(disk.text)) {
                const std::string kept = SetAside(target);
                if (kept.empty()) {
                    cause = target + " is damaged and cannot be moved aside";
                    return false;
                }
                Warn("settings file " + target + " was damaged; kept as " + kept);
            } else {
                cause = target + " is no longer a settings file";
                return false;
            }
            break;
        case FileState::NotRegular:
            cause = target + " is no longer a regular file";
            return false;
        case FileState::Unreadable:
            cause = "cannot read " + target + ": " + disk.why;
            return false;
        case FileState::TooLarge:
            cause = target + " has grown larger than " + std::to_string(kMaxFileBytes) + " bytes";
            return false;
    }
    // Only keys changed here override the disk. If the file holds a=1 and b=3, and this copy set
    // a=5 while still remembering b=2, the result is a=5 and b=3. A changed key that is absent
    // from values_ was deleted, so it is erased.
    if (fromDisk) {
        for (const std::string& k : changed_) {
            auto it = values_.find(k);
            if (it == values_.end())
                merged.erase(k);
            else
                merged[k] = it->second.json;
        }
    } else {
        // No usable keys came from the disk, so everything in memory is written and not just the
        // changes.
        for (auto& [k, e] : values_) merged[k] = e.json;
    }
    const std::string text = Serialize(merged);

    // A temporary file of our own in the same folder, renamed over the target when complete.
    std::string tmp = target + ".tmp.XXXXXX";
    // mkstemp writes the real name over the X's in `tmp`, which the rename and the clean-up then
    // use. The file must be in the target's folder because rename() cannot cross file systems.
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0) {
        cause = "cannot create a file in " + folder + ": " + std::strerror(errno);
        return false;
    }
    // mkstemp creates the file as 0600, and the rename puts a new file in the old one's place, so
    // the former mode has to be copied over.
    const mode_t mode = disk.state == FileState::Ok ? (disk.info.st_mode & 07777) : NewFileMode();
    // A mode or owner we cannot keep is no reason to lose the save.
    ::fchmod(fd, mode);
    // A save run as root would otherwise hand the player's file to root.
    if (disk.state == FileState::Ok && ::geteuid() == 0 &&
        ::fchown(fd, disk.info.st_uid, disk.info.st_gid) != 0) {
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on an empty or partial file.
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    // Taken before close(), which may overwrite errno. A failing close counts as a failed write,
    // but does not hide an earlier error.
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        cause = "cannot write the settings to " + folder + ": " + std::strerror(err);
        return false;
    }
    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        cause = "cannot replace " + target + ": " + std::strerror(err);
        return false;
    }
    return true;
}

bool Settings::Save() {
    if (!Dirty()) return true;
    // Memory only: the values stay readable, and just the marks for pending changes are dropped.
    if (path_.empty()) {
        changed_.clear();
        clearAll_ = false;
        return true;
    }
    std::string cause;
    bool ok = false;
    // File system calls and allocations may throw; that becomes an ordinary failed save with the
    // exception's text as its cause.
    try {
        ok = WriteMerged(cause);
    } catch (const std::exception& e) {
        cause = e.what();
    }
    if (!ok) {
        // Each distinct cause is logged once until a save succeeds, so repeated tries do not fill
        // the log.
        if (warnedCauses_.insert(cause).second)
            Warn("settings could not be saved (" + cause +
                 "); the change stays in memory and is tried again later");
        return false;
    }
    // Reported only after an earlier warning; ordinary saves are silent.
    if (!warnedCauses_.empty() && log_) log_->Info("settings saved to " + path_ + " again");
    warnedCauses_.clear();
    changed_.clear();
    clearAll_ = false;
    return true;
}

void Settings::SaveWhenDue(double now) {
    if (!Dirty() || now < nextTry_) return;
    if (Save()) {
        retryDelay_ = 0;
        nextTry_ = 0;
        return;
    }
    // The delay doubles with each failure: 1, 2, 4, 8, 16, 32, then 60 for good, as 64 is cut off.
    // Failing at 100 sets the next try to 101, and failing then sets it to 103. `now` must come
    // from a clock that does not start over between calls.
    retryDelay_ = retryDelay_ == 0 ? 1 : std::min(60.0, retryDelay_ * 2);
    nextTry_ = now + retryDelay_;
}

// Both halves of the entry must agree: getters read the value, while a save writes the JSON text.
void Settings::Set(const std::string& key, Entry entry) {
    values_[key] = std::move(entry);
    changed_.insert(key);
}

void Settings::DeleteKey(const std::string& key) {
    // The key stays in changed_ after leaving values_, which is how a save knows to erase it from
    // the file. Deleting a key not held in memory marks nothing.
    if (values_.erase(key) > 0) changed_.insert(key);
}

void Settings::DeleteAll() {
    values_.clear();
    // The single marks are covered by clearAll_. Keys set afterwards are saved too, because a save
    // then writes all of values_.
    changed_.clear();
    clearAll_ = true;
}

namespace {
// The first character is enough, as the stored text has already passed the scanner or was made by
// a setter.
bool IsNumberText(const std::string& text) {
    return !text.empty() && (text.front() == '-' || IsDigit(text.front()));
}
std::string Excerpt(const std::string& text) { return text.size() <= 40 ? text : text.substr(0, 40) + "..."; }
}  // namespace

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Types are not converted: a key stored as 5.0 gives the fallback here, and one stored as 5
    // gives it in GetFloat. The warning is only for whole numbers that did not fit an int; other
    // mismatches are silent.
    if (auto* i = std::get_if<int>(&it->second.value)) return *i;
    if (std::holds_alternative<std::monostate>(it->second.value) && IsNumberText(it->second.json) &&
        it->second.json.find_first_of(".eE") == std::string::npos)
        WarnOncePerKey(key, "settings key '" + key + "' holds " + Excerpt(it->second.json) +
                                ", too large for an integer; using the default");
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second.value)) return *f;
    if (std::holds_alternative<std::monostate>(it->second.value) && IsNumberText(it->second.json) &&
        it->second.json.find_first_of(".eE") != std::string::npos)
        WarnOncePerKey(key, "settings key '" + key + "' holds " + Excerpt(it->second.json) +
                                ", out of range for a float; using the default");
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second.value)) return *s;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    // An equal value of the same type is not marked as changed, so setting it again causes no
    // save. An int 5 over a stored 5.0 does count as a change.
    if (it != values_.end() && std::holds_alternative<int>(it->second.value) &&
        std::get<int>(it->second.value) == value)
        return;
    Set(key, {value, std::to_string(value)});
}

void Settings::SetFloat(const std::string& key, float value) {
    // JSON has no spelling for infinity or NaN, and the library would write null, losing the
    // number.
    if (!std::isfinite(value)) {
        Warn("settings key '" + key + "' cannot hold " + std::to_string(value) + "; kept as it was");
        return;
    }
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<float>(it->second.value) &&
        std::get<float>(it->second.value) == value)
        return;
    // dump() writes 2 as "2.0", and the decimal point makes the next load read it as a float
    // again. The digits are those of the value widened to double, so casting back gives the same
    // float.
    Set(key, {value, json(value).dump()});
}

void Settings::SetString(const std::string& key, const std::string& value) {
    std::string text = value;
    // Repaired before the comparison below, so setting the same bad text again matches the stored
    // repaired text and causes no further save.
    if (!IsValidUtf8(text)) {
        Warn("settings key '" + key + "' was given text that is not valid UTF-8; bad bytes replaced");
        text = ValidUtf8(text);
    }
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<std::string>(it->second.value) &&
        std::get<std::string>(it->second.value) == text)
        return;
    // Encoded before `text` is moved into the entry on the next line.
    std::string encoded = json(text).dump(-1, ' ', false, json::error_handler_t::replace);
    Set(key, {std::move(text), std::move(encoded)});
}

}  // namespace engine

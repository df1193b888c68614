#pragma once
// The persistent key-value store: integers, floats and strings by key, kept in one JSON object file.
//
// Promises:
// - Every key the store does not hold as an int, float or string (booleans, nulls, arrays, objects,
//   numbers that do not fit) is kept exactly as it was written, byte for byte, and so is every key this
//   copy did not change.
// - A save never leaves a partial file: it writes a temporary file of its own and renames it over the
//   old one, through a symlink to its target, keeping the file's mode. Copies of the game that share the
//   file take turns (a lock) and merge: each save rewrites only the keys its copy changed, so the last
//   writer wins per key.
// - Only a file that reads as a damaged settings file is set aside, under a name of its own
//   ("<file>.corrupt", then "<file>.corrupt.1", ...; never over an earlier one). A file that cannot be
//   read, that is not ours (not a JSON object) or that is far larger than any we write is left
//   untouched: the settings then live in memory only, with one warning in the log.
// - A failed save keeps the change in memory, is retried with a growing pause and is warned about once
//   per cause.

#include <chrono>
#include <map>
#include <set>
#include <string>
#include <variant>

namespace engine {

class Log;

class Settings {
public:
    // An empty path gives a store that lives in memory only.
    Settings(std::string path, Log* log);

    bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // A key that holds another kind of value reads as absent; a stored number too large for the kind
    // asked for reads as absent too, with a warning.
    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    // A NaN or an infinity is refused with a warning (JSON cannot hold it); the old value stays.
    void SetFloat(const std::string& key, float value);
    // Ill-formed UTF-8 is repaired (U+FFFD for each bad byte) with a warning, so a save cannot fail on it.
    void SetString(const std::string& key, const std::string& value);

    // Writes now if anything changed; false when the write failed (the change stays pending).
    bool Save();
    // Saves pending changes unless a failed save asked to wait: called once per frame with the engine's
    // clock. After a failure it tries again 1 s later, then 2, 4, ... up to every 60 s.
    void SaveWhenDue(double now);
    bool Dirty() const { return clearAll_ || !changed_.empty(); }
    // How long a save waits for another copy of the game to finish its own before failing (and being
    // tried again later); kWaitForever waits as long as that takes.
    void SetLockWait(std::chrono::milliseconds wait) { lockWait_ = wait; }
    static constexpr std::chrono::milliseconds kDefaultLockWait{500};
    static constexpr std::chrono::milliseconds kWaitForever = std::chrono::milliseconds::max();
    // The file; empty when the store lives in memory only.
    const std::string& Path() const { return path_; }

    // The user's data directory for the store: $XDG_DATA_HOME/tavrelle or ~/.local/share/tavrelle.
    static std::string DefaultPath();
    // Files larger than this are refused: ours hold a few dozen keys.
    static constexpr size_t kMaxFileBytes = 1 << 20;

    // One key's value: its kind as far as the store understands it, and its JSON text as stored.
    struct Entry {
        std::variant<std::monostate, int, float, std::string> value;
        std::string json;
    };

private:
    void Load();
    void Set(const std::string& key, Entry entry);
    // One save attempt; on failure `cause` says why in a few words.
    bool WriteMerged(std::string& cause);
    void Warn(const std::string& text) const;
    void WarnOncePerKey(const std::string& key, const std::string& text) const;

    std::string path_;
    Log* log_;
    std::map<std::string, Entry> values_;
    std::set<std::string> changed_;  // set or deleted since the last save
    bool clearAll_ = false;          // DeleteAll since the last save: what is on disk goes too
    double nextTry_ = 0;             // SaveWhenDue waits until then after a failure
    double retryDelay_ = 0;
    std::chrono::milliseconds lockWait_ = kDefaultLockWait;
    std::set<std::string> warnedCauses_;  // save failures already in the log, until a save succeeds
    mutable std::set<std::string> warnedKeys_;
};

}  // namespace engine

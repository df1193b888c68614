#pragma once
// The persistent key-value store: integers, floats and strings by key, kept in one JSON file.
//
// Changes are written at the end of the frame in which they were made, atomically (a temporary file
// renamed over the old one). A file that cannot be read or parsed is set aside as "<file>.corrupt" and
// the store starts from its defaults with a warning in the log; nothing crashes and nothing is lost.

#include <map>
#include <optional>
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

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    // Writes now if anything changed; false when the write failed (the change stays pending).
    bool Save();
    bool Dirty() const { return dirty_; }
    const std::string& Path() const { return path_; }

    // The user's data directory for the store: $XDG_DATA_HOME/tavrelle or ~/.local/share/tavrelle.
    static std::string DefaultPath();

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::string path_;
    Log* log_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine

#include "engine/settings.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

Settings::Settings(std::string path, Log* log) : path_(std::move(path)), log_(log) { Load(); }

std::string Settings::DefaultPath() {
    std::string base;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        base = ".";
    return base + "/tavrelle/settings.json";
}

void Settings::Load() {
    if (path_.empty()) return;
    std::error_code ec;
    if (!fs::exists(path_, ec)) return;
    if (!fs::is_regular_file(path_, ec)) {
        // A device, pipe or directory is never ours to read, move aside or replace (--settings /dev/null
        // must not cost the system its /dev/null): keep the values in memory only.
        if (log_) log_->Warning("settings path " + path_ + " is not a regular file; settings stay in memory");
        path_.clear();
        return;
    }
    std::ifstream in(path_, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    bool ok = in.good() || in.eof();
    std::map<std::string, Value> loaded;
    if (ok) {
        try {
            const json doc = json::parse(buf.str());
            if (!doc.is_object()) throw std::runtime_error("not an object");
            for (auto it = doc.begin(); it != doc.end(); ++it) {
                const json& v = it.value();
                if (v.is_number_integer())
                    loaded[it.key()] = static_cast<int>(v.get<long long>());
                else if (v.is_number_float())
                    loaded[it.key()] = v.get<float>();
                else if (v.is_string())
                    loaded[it.key()] = v.get<std::string>();
                // Other kinds are not ours: drop them quietly.
            }
        } catch (const std::exception&) {
            ok = false;
        }
    }
    if (!ok) {
        // Keep the unreadable file for inspection instead of overwriting it.
        fs::rename(path_, path_ + ".corrupt", ec);
        if (log_) log_->Warning("settings file " + path_ + " is unreadable; starting from defaults");
        return;
    }
    values_ = std::move(loaded);
}

bool Settings::Save() {
    if (!dirty_) return true;
    if (path_.empty()) {
        dirty_ = false;
        return true;
    }
    json doc = json::object();
    for (auto& [k, v] : values_) std::visit([&, &key = k](auto& x) { doc[key] = x; }, v);
    std::error_code ec;
    const fs::path target(path_);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    const std::string tmp = path_ + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << doc.dump(2) << '\n';
        out.flush();
        if (!out) {
            if (log_) log_->Warning("settings could not be written to " + tmp);
            return false;
        }
    }
    fs::rename(tmp, target, ec);
    if (ec) {
        if (log_) log_->Warning("settings could not be saved: " + ec.message());
        return false;
    }
    dirty_ = false;
    return true;
}

void Settings::DeleteKey(const std::string& key) { dirty_ |= values_.erase(key) > 0; }

void Settings::DeleteAll() {
    dirty_ |= !values_.empty();
    values_.clear();
}

int Settings::GetInt(const std::string& key, int fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    return fallback;
}

float Settings::GetFloat(const std::string& key, float fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* f = std::get_if<float>(&it->second)) return *f;
    return fallback;
}

std::string Settings::GetString(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* s = std::get_if<std::string>(&it->second)) return *s;
    return fallback;
}

void Settings::SetInt(const std::string& key, int value) {
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<int>(it->second) && std::get<int>(it->second) == value)
        return;
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetFloat(const std::string& key, float value) {
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<float>(it->second) &&
        std::get<float>(it->second) == value)
        return;
    values_[key] = value;
    dirty_ = true;
}

void Settings::SetString(const std::string& key, const std::string& value) {
    auto it = values_.find(key);
    if (it != values_.end() && std::holds_alternative<std::string>(it->second) &&
        std::get<std::string>(it->second) == value)
        return;
    values_[key] = value;
    dirty_ = true;
}

}  // namespace engine

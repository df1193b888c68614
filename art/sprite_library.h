#pragma once
// Every picture of the game, drawn on demand with cairo at the pixel scale of the screen.

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"

namespace art {

// `App`: the application's own marks (its icon), which no scene shows and nothing prefetches.
enum class Sheet { Common, Ludo, Solitaire, App };

class SpriteLibrary {
public:
    // `pixelScale`: bitmap pixels per canvas unit (screen height / 1920 on a portrait phone).
    explicit SpriteLibrary(float pixelScale);
    ~SpriteLibrary();
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // The sprite of that name, made on first use and kept (until ReleaseUnused); its pixels are drawn the
    // first time they are asked for (by a renderer, or by Prefetch). nullptr for a name we have no
    // drawing for.
    engine::SpritePtr Get(std::string_view name);
    // Lets go of the sprites nobody else holds, except those prefetched and not yet asked for by Get,
    // and those whose pixels are drawn and waiting: their pictures, and the textures made from them,
    // can then go. A later Get makes the sprite anew. Returns how many were let go.
    size_t ReleaseUnused();
    // Draws the named sprites on `threads` background threads, so later Get calls find them ready.
    void Prefetch(const std::vector<std::string>& names, int threads);
    // Fraction of all prefetched sprites that are drawn (1 when nothing was asked for).
    float Progress() const;
    // Drawing threads not yet taken back (finished ones are joined by the next Prefetch).
    size_t WorkerCount() const { return workers_.size(); }
    float PixelScale() const { return pixelScale_; }

    static const std::vector<std::string>& Names(Sheet sheet);
    static std::vector<std::string> AllNames();
    // Natural size in canvas units, or nullopt for an unknown name.
    static std::optional<engine::Vec2> NaturalSize(std::string_view name);

private:
    struct Entry;
    // A drawing thread and whether it has returned (so that joining it cannot block).
    struct WorkerThread {
        std::thread thread;
        std::atomic<bool> finished{false};
    };
    Entry* Find(std::string_view name);
    // Get, for a caller (`handOut`) or for a drawing thread.
    engine::SpritePtr Make(std::string_view name, bool handOut);
    void Worker(WorkerThread& self);
    // Joins the threads that have returned and drops the names every thread has taken.
    void ReapFinishedWorkers();

    float pixelScale_;
    std::unordered_map<std::string_view, std::unique_ptr<Entry>> entries_;

    std::mutex queueMutex_;
    std::vector<std::string> queue_;
    size_t queueNext_ = 0;
    std::atomic<size_t> prefetchTotal_{0};
    std::atomic<size_t> prefetchDone_{0};
    std::atomic<bool> stopping_{false};
    std::vector<std::unique_ptr<WorkerThread>> workers_;
};

}  // namespace art

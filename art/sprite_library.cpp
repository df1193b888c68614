#include "art/sprite_library.h"

#include <cairo.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "art/sprite_recipes.h"

namespace art {

namespace recipes {

void Registry::Add(Sheet sheet, std::string name, double w, double h, UnitDraw draw, Border border) {
    PixelDraw pixelDraw = [w, h, draw = std::move(draw)](cairo_t* cr, double widthPx, double heightPx,
                                                         double pixelScale) {
        // Scale each axis to the rounded bitmap size so the drawing always fills it edge to edge.
        cairo_scale(cr, widthPx / w, heightPx / h);
        draw(cr, Frame{w, h, 1.0 / pixelScale});
    };
    recipes_.push_back(Recipe{std::move(name), sheet, w, h, border, std::move(pixelDraw)});
}

const std::vector<Recipe>& AllRecipes() {
    // Never destroyed: a library kept in a static elsewhere may still be drawing on a worker thread
    // while the process runs its static destructors.
    static const std::vector<Recipe>& all = *new std::vector<Recipe>([] {
        Registry r;
        AddCommonSprites(r);
        AddIconSprites(r);
        AddLudoSprites(r);
        AddSolitaireSprites(r);
        AddCardSprites(r);
        AddAppIconSprites(r);
        std::vector<std::string_view> names;
        for (const auto& recipe : r.All()) names.push_back(recipe.name);
        std::sort(names.begin(), names.end());
        if (std::adjacent_find(names.begin(), names.end()) != names.end())
            throw std::logic_error("two sprite recipes share a name");
        return std::move(r.All());
    }());
    return all;
}

}  // namespace recipes

namespace {

const recipes::Recipe* FindRecipe(std::string_view name) {
    static const auto& index = *new std::unordered_map<std::string_view, const recipes::Recipe*>([] {
        std::unordered_map<std::string_view, const recipes::Recipe*> m;
        for (const auto& r : recipes::AllRecipes()) m.emplace(r.name, &r);
        return m;
    }());
    const auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

std::shared_ptr<const engine::Bitmap> Draw(const recipes::Recipe& recipe, int w, int h, float pixelScale) {
    // Draw straight into the bitmap: ARGB32 rows of width * 4 bytes are a stride cairo accepts as is.
    auto bitmap = std::make_shared<engine::Bitmap>(w, h);
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(bitmap->pixels.data()), CAIRO_FORMAT_ARGB32, w, h, w * 4);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    recipe.draw(cr, w, h, pixelScale);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    return bitmap;
}

// The sprite's size is known from its recipe; its pixels are drawn when first asked for.
engine::SpritePtr Render(const recipes::Recipe& recipe, float pixelScale) {
    const int w = std::max(1, static_cast<int>(std::lround(recipe.width * pixelScale)));
    const int h = std::max(1, static_cast<int>(std::lround(recipe.height * pixelScale)));
    const auto& b = recipe.border;
    const engine::SpriteBorder border{
        static_cast<float>(b.left * pixelScale), static_cast<float>(b.bottom * pixelScale),
        static_cast<float>(b.right * pixelScale), static_cast<float>(b.top * pixelScale)};
    // Recipes live as long as the process.
    return std::make_shared<const engine::Sprite>(
        recipe.name, w, h, pixelScale, border,
        [&recipe, w, h, pixelScale] { return Draw(recipe, w, h, pixelScale); });
}

}  // namespace

struct SpriteLibrary::Entry {
    const recipes::Recipe* recipe = nullptr;
    std::mutex mutex;  // a second caller waits while another thread makes the sprite
    engine::SpritePtr sprite;
    bool wanted = false;  // prefetched for a scene still to come, and not yet asked for by it
};

SpriteLibrary::SpriteLibrary(float pixelScale) : pixelScale_(pixelScale > 0 ? pixelScale : 1.f) {
    // The table is complete from the start and never changes, so lookups need no lock.
    for (const auto& r : recipes::AllRecipes()) {
        auto e = std::make_unique<Entry>();
        e->recipe = &r;
        entries_.emplace(r.name, std::move(e));
    }
}

SpriteLibrary::~SpriteLibrary() {
    stopping_ = true;
    for (auto& w : workers_) w->thread.join();
}

SpriteLibrary::Entry* SpriteLibrary::Find(std::string_view name) {
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second.get();
}

engine::SpritePtr SpriteLibrary::Get(std::string_view name) { return Make(name, true); }

engine::SpritePtr SpriteLibrary::Make(std::string_view name, bool handOut) {
    Entry* e = Find(name);
    if (!e) return nullptr;
    std::lock_guard lock(e->mutex);
    if (!e->sprite) e->sprite = Render(*e->recipe, pixelScale_);
    if (handOut) e->wanted = false;
    return e->sprite;
}

size_t SpriteLibrary::ReleaseUnused() {
    size_t released = 0;
    for (auto& [name, e] : entries_) {
        std::lock_guard lock(e->mutex);
        // Copies are made only under this lock or from another copy, so a count of one means nobody
        // else has it; a drawing thread holds its sprite while it draws.
        if (!e->sprite || e->wanted || e->sprite.use_count() > 1 || e->sprite->IsDrawn()) continue;
        e->sprite.reset();
        ++released;
    }
    return released;
}

void SpriteLibrary::Prefetch(const std::vector<std::string>& names, int threads) {
    if (names.empty()) return;
    // Every scene load prefetches: without this the ended threads (their stacks) and the names of every
    // earlier load would pile up for the whole run.
    ReapFinishedWorkers();
    // Marked before any thread starts, so tidying up in between keeps them for their scene.
    for (const std::string& n : names)
        if (Entry* e = Find(n)) {
            std::lock_guard entryLock(e->mutex);
            e->wanted = true;
        }
    std::lock_guard lock(queueMutex_);
    queue_.insert(queue_.end(), names.begin(), names.end());
    prefetchTotal_ += names.size();
    const int count = std::clamp(threads, 1, static_cast<int>(names.size()));
    for (int i = 0; i < count; ++i) {
        auto& w = *workers_.emplace_back(std::make_unique<WorkerThread>());
        w.thread = std::thread([this, &w] { Worker(w); });
    }
}

void SpriteLibrary::ReapFinishedWorkers() {
    std::erase_if(workers_, [](const std::unique_ptr<WorkerThread>& w) {
        if (!w->finished) return false;
        w->thread.join();
        return true;
    });
    std::lock_guard lock(queueMutex_);
    if (queueNext_ < queue_.size()) return;
    // Each thread copied its name before letting go of the lock.
    queue_.clear();
    queueNext_ = 0;
}

void SpriteLibrary::Worker(WorkerThread& self) {
    while (!stopping_) {
        std::string name;
        {
            std::lock_guard lock(queueMutex_);
            if (queueNext_ >= queue_.size()) break;
            name = queue_[queueNext_++];
        }
        if (engine::SpritePtr s = Make(name, false)) s->DrawAhead();
        ++prefetchDone_;
    }
    self.finished = true;
}

float SpriteLibrary::Progress() const {
    const size_t total = prefetchTotal_.load();
    if (total == 0) return 1.f;
    return std::min(1.f, static_cast<float>(prefetchDone_.load()) / static_cast<float>(total));
}

const std::vector<std::string>& SpriteLibrary::Names(Sheet sheet) {
    static const std::array<std::vector<std::string>, 4> bySheet = [] {
        std::array<std::vector<std::string>, 4> v;
        for (const auto& r : recipes::AllRecipes()) v[static_cast<int>(r.sheet)].push_back(r.name);
        return v;
    }();
    return bySheet[static_cast<int>(sheet)];
}

std::vector<std::string> SpriteLibrary::AllNames() {
    std::vector<std::string> all;
    for (const auto& r : recipes::AllRecipes()) all.push_back(r.name);
    return all;
}

std::optional<engine::Vec2> SpriteLibrary::NaturalSize(std::string_view name) {
    const recipes::Recipe* r = FindRecipe(name);
    if (!r) return std::nullopt;
    return engine::Vec2{static_cast<float>(r->width), static_cast<float>(r->height)};
}

}  // namespace art

/*
 * Simulates a fixed pool of confetti images: Awake creates them once, Restart gives each a random
 * launch, and Update moves and fades them until time_ reaches duration. Enabling the component
 * restarts the burst with the same pieces.
 */
#include "ludo/screens/confetti_burst.h"

#include <cmath>

#include "engine/engine.h"

namespace Games::Ludo {

namespace {
constexpr float kGravity = -1500;
constexpr float kDrag = 0.9f;  // share of the velocity kept per second
}  // namespace

void ConfettiBurst::Awake() {
    pieces_.clear();
    for (int i = 0; i < pieceCount; ++i) {
        engine::GameObject& o = gameObject().CreateChild("Piece" + std::to_string(i));
        o.transform().SetSizeDelta({36, 24});
        auto& img = o.AddComponent<engine::Image>();
        img.raycastTarget = false;
        if (!sprites.empty()) img.SetSprite(sprites[static_cast<size_t>(i) % sprites.size()]);
        Piece p;
        p.object = engine::Ref<engine::GameObject>(o);
        p.image = engine::Ref<engine::Image>(img);
        pieces_.push_back(p);
    }
    // A clock already at its end keeps Update idle until Restart sets it to 0.
    time_ = duration;
}

void ConfettiBurst::Restart() {
    auto& rnd = engine().random();
    const engine::Vec2 size = transform().RectSize();
    for (size_t i = 0; i < pieces_.size(); ++i) {
        Piece& p = pieces_[i];
        // Two cannons in the upper corners aim inwards and up.
        const bool left = i % 2 == 0;
        p.position = {(left ? -0.42f : 0.42f) * size.x, 0.18f * size.y};
        // Degrees counter-clockwise from the right: the left cannon centres on 50, the right on
        // its mirror image 130, each spread by about 25 either way.
        const float angle = (left ? 50.f : 130.f) + static_cast<float>(rnd.Range(-25, 26));
        const float speed = 1300.f + static_cast<float>(rnd.Range(0, 900));
        const float rad = angle * 3.14159265f / 180.f;
        p.velocity = {std::cos(rad) * speed, std::sin(rad) * speed};
        p.rotation = static_cast<float>(rnd.Range(0, 360));
        p.spin = static_cast<float>(rnd.Range(-540, 541));
        p.delay = static_cast<float>(rnd.Range(0, 40)) / 100.f;
        if (auto* o = p.object.Get()) {
            o->transform().SetAnchoredPosition(p.position);
            o->transform().SetLocalRotation(p.rotation);
        }
        // Pieces stay invisible until their own delay, less than 0.4 s, has passed.
        if (auto* img = p.image.Get()) img->SetAlpha(0);
    }
    time_ = 0;
}

void ConfettiBurst::Update() {
    if (time_ >= duration) return;
    const float dt = engine().deltaTime();
    time_ += dt;
    // Full opacity until the last 0.8 s: with a duration of 3.4, time 3.0 gives 0.4 / 0.8 = 0.5.
    // The frame that crosses the end still runs the loop, so the pieces finish at 0.
    const float fade = engine::Clamp01((duration - time_) / 0.8f);
    // The power makes drag independent of frame rate: two half steps multiply to the same factor
    // as one whole step.
    const float keep = std::pow(kDrag, dt);
    for (Piece& p : pieces_) {
        if (time_ < p.delay) continue;
        p.velocity.y += kGravity * dt;
        p.velocity = p.velocity * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        if (auto* o = p.object.Get()) {
            o->transform().SetAnchoredPosition(p.position);
            o->transform().SetLocalRotation(p.rotation);
        }
        if (auto* img = p.image.Get()) img->SetAlpha(fade);
    }
    engine().RequestFrame();
}

}  // namespace Games::Ludo

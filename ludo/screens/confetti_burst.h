#pragma once
// A burst of confetti pieces that fly up, tumble and fall while the object is active.

#include <vector>

#include "engine/math.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace Games::Ludo {

class ConfettiBurst : public engine::Component {
public:
    std::vector<engine::SpritePtr> sprites;
    int pieceCount = 72;
    float duration = 3.4f;

    void Awake() override;
    void OnEnable() override { Restart(); }
    void Update() override;
    void Restart();
    bool IsAnimating() const { return time_ < duration; }

private:
    struct Piece {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> image;
        engine::Vec2 position;
        engine::Vec2 velocity;
        float rotation = 0;
        float spin = 0;
        float delay = 0;
    };
    std::vector<Piece> pieces_;
    float time_ = 0;
};

}  // namespace Games::Ludo

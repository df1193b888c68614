#pragma once
// One playing piece of a region: its state on the path, its tap, and the drive from tile to tile.

#include <functional>

#include "engine/callback_list.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "ludo/board/movable_cue.h"

namespace Games::Ludo {

class Region;
class Tile;

class Token : public engine::Component {
public:
    // The token-tapped event shared by every token of an engine.
    struct MoveTokenDelegate : engine::CallbackList<Token&> {};
    static MoveTokenDelegate& MoveToken(engine::Engine& e);

    engine::Ref<Region> region;
    engine::Ref<engine::Image> image;
    bool inYard = true;
    bool inHome = false;
    bool isActivated = false;
    // The yard spot the token was created on and returns to when captured.
    engine::Ref<engine::GameObject> basePosition;
    int pathIndex = -1;
    engine::Ref<engine::GameObject> rectTransform;
    engine::Vec2 defaultSize{};
    float timeToReachDestination = 0.5f;
    engine::Ref<Tile> residingTile;
    // Shows that the token may be moved (a ring under it, a bounce); optional.
    engine::Ref<MovableCue> cue;

    void Awake() override;

    // Reports a tap (or a stand-in for one) to the subscriber of MoveToken; checks nothing itself.
    void TokenCliked();
    void ActivateToken();
    void DeActivateToken();
    void ChangeSize(float scale);
    // Anchored position and scale 1: the update step of the drive.
    void MoveGuiElement(engine::Vec2 position);
    // Moves onto `destination`, adds `index` to pathIndex and reports true when it has arrived.
    // A forward step (moveBackOffset 1) lasts 1.5 x timeToReachDestination, with a scale pulse.
    engine::Task DriveToken(engine::Ref<engine::GameObject> destination, int index,
                            std::function<void(bool)> isFinished, float moveBackOffset = 1.0f);
    engine::Task ScaleAnimation();

    // Back to the yard state (no tile, path index -1).
    void ResetToYard();
};

}  // namespace Games::Ludo

#pragma once
// Asks the front end to have ready what an element's subtree draws (its pictures and lines of text as
// they stand, the extra pictures and lines listed, and its pictures stretched as they are drawn at the
// element's full size, its own scale taken as 1) before it shows: made in the time between frames while
// this is enabled, and kept for as long. For a dialog known to open soon, so that its opening frame does
// not make them; disabled once the dialog shows, or when it no longer comes, they may be let go of
// again as any others.

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/sprite.h"
#include "engine/ui.h"

namespace engine {

class DrawAhead : public Component {
public:
    // Pictures the element will show that its subtree does not hold yet (a medal set when it opens).
    std::vector<SpritePtr> sprites;
    // Lines its texts will show that they do not hold yet (a winner's name set when it opens), each with
    // the text it will show in (for its font, size and box).
    struct Line {
        Ref<Text> text;
        std::string line;
    };
    std::vector<Line> lines;

    void OnEnable() override;
    void OnDisable() override;
    // The enabled ones of `engine`, in the order they were enabled.
    static std::vector<DrawAhead*> Enabled(Engine& engine);
};

}  // namespace engine

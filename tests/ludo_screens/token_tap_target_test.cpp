// On a narrow phone the reverse board's centre holds every waiting token, drawn small: a tap anywhere
// within a finger's width (about 40 dp) of a movable token's centre must move a token rather than fall
// through to the board.

#include <algorithm>
#include <iterator>
#include <vector>

#include "ludo/board/dice.h"
#include "ludo/board/region.h"
#include "ludo/board/token.h"
#include "ludo_scene_fixture.h"

namespace ludo_test {
namespace {

using namespace Games::Ludo;

// Where each token of the region stands: a move changes it.
std::vector<int> Steps(const Region& r) {
    std::vector<int> steps;
    for (auto& t : r.tokenList) steps.push_back(t ? t->pathIndex : -2);
    return steps;
}

TEST(TokenTapTargets, OnANarrowReverseBoardATapWithinAFingerOfAWaitingTokenMovesOne) {
    engine::Harness h({.width = 360, .height = 640, .seed = 3, .setup = app::RegisterScenes});
    engine::Engine& e = h.engine();
    h.log().SetEcho(false);
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.Frame();
    for (const std::string& path : {kWelcome + "ReverseButton", kModes + "LocalButton",
                                    kLocal + "FourPlayers", kLocal + "PlayButton"}) {
        ASSERT_TRUE(h.Tap(path)) << path;
        h.RunSeconds(0.3);
    }
    // Where the finger lands around the token's centre, in dp: the middle, the sides and the corners of a
    // square a little inside 40 dp.
    const engine::Vec2 offsets[] = {{0, 0},   {17, 0},    {-17, 0},  {0, 17},  {0, -17},
                                    {13, 13}, {-13, -13}, {13, -13}, {-13, 13}};
    size_t next = 0;
    while (next < std::size(offsets) && e.time() < 900) {
        engine::GameObject* host = h.Find("AdsSdk");
        for (size_t i = 0; host && i < host->ChildCount(); ++i)
            if (auto* ad = host->Child(i).GetComponent<engine::InterstitialAd>(); ad && ad->IsShowing())
                h.Tap(*ad->CloseButton());
        BoardManager* bm = BoardManager::instance(e);
        Region* r = bm ? bm->CurrentRegion() : nullptr;
        if (!r) {
            h.Frame();
            continue;
        }
        if (r->dice && r->dice->isEnabled) {
            if (!h.Tap(r->dice->gameObject())) h.Frame();
            continue;
        }
        std::vector<Token*> movable, waiting;
        for (auto& t : r->tokenList)
            if (t && t->isActivated) {
                movable.push_back(t.Get());
                if (t->inYard) waiting.push_back(t.Get());
            }
        // A choice to make: the die has settled and no token walks.
        if (movable.size() < 2 || r->activatedToken()) {
            h.Frame();
            continue;
        }
        if (waiting.empty()) {
            // Only tokens on the track: the usual tap on one, to play on.
            h.TapScreen(engine::ScreenPositionOf(e, movable.front()->image->gameObject()));
            h.RunSeconds(0.2);
            continue;
        }
        h.Frame();  // a person sees the choice before tapping
        Token* aim = waiting[next % waiting.size()];
        const engine::Vec2 centre = engine::ScreenPositionOf(e, aim->image->gameObject());
        const std::vector<int> before = Steps(*r);
        h.TapScreen(centre + offsets[next] * e.pixelScale());
        SCOPED_TRACE("tap " + std::to_string(offsets[next].x) + "," + std::to_string(offsets[next].y) +
                     " dp from a waiting token");
        EXPECT_TRUE(h.RunUntil([&] { return r->activatedToken() || Steps(*r) != before; }, 2))
            << "the tap was lost";
        if (next == 0) {
            EXPECT_EQ(r->activatedToken(), aim) << "a tap on its middle moves the token itself";
        }
        ++next;
    }
    EXPECT_EQ(next, std::size(offsets))
        << "too few choices among waiting tokens came up by " << e.time() << " s";
}

}  // namespace
}  // namespace ludo_test

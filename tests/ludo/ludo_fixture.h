#pragma once
// A loaded board test scene with helpers that set up matches and put tokens where a case needs them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ludo_board_layout.h"
#include "engine/headless/harness.h"
#include "ludo/ai/ai.h"
#include "ludo/board/board.h"
#include "ludo/board/dice.h"
#include "ludo/board/winner_crown.h"
#include "ludo/match/board_manager.h"
#include "ludo/match/game_manager.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"

namespace ludo_test {

using namespace Games::Ludo;

struct LudoFixture : ::testing::Test {
    engine::Harness h{{.seed = 7, .setup = app::RegisterLudoRulesScene}};

    void SetUp() override { ASSERT_TRUE(h.LoadScene("LudoBoardTest")); }

    Board& board() { return *Board::instance(h.engine()); }
    BoardManager& bm() { return *BoardManager::instance(h.engine()); }
    GameManager& gm() { return *GameManager::instance(h.engine()); }
    Region& R(int slot) {
        Region* r[] = {board().region1.Get(), board().region2.Get(), board().region3.Get(),
                       board().region4.Get()};
        return *r[slot - 1];
    }
    uint64_t Frame() { return h.engine().frameCount(); }

    // Prepares the board and starts a match the way the set-up screens do.
    void StartLocal(int players, GameMode mode = GameMode::Classic, bool bind = true) {
        board().gameMode = mode;
        gm().currentGameType = GameType::LocalMode;
        if (bind) gm().LoadGame();
        PopUpLocalMode::instance(h.engine())->noOfActivePlayers = players;
        if (bind) {
            gm().StartGame();
        } else {
            board().PrepareBoard();
            bm().StartGameOfTypeLocal();
        }
    }
    void StartVs(int players, int colour, GameMode mode = GameMode::Classic) {
        board().gameMode = mode;
        gm().currentGameType = GameType::VsComputer;
        gm().LoadGame();
        PopUpVsComputerMode::instance(h.engine())->noOfActivePlayers = players;
        PopUpVsComputerMode::instance(h.engine())->selectedColor = colour;
        gm().StartGame();
    }

    // Puts a token on a tile of its own path, as if it had walked there.
    static void Place(Token& t, int index) {
        Region& r = *t.region;
        if (Tile* old = t.residingTile.Get()) old->RemoveTokenInTile(t);
        Tile& tile = *r.tokenPath.at(static_cast<size_t>(index));
        t.inYard = false;
        t.inHome = false;
        t.pathIndex = index;
        t.residingTile = &tile;
        tile.SetTokenInTile(t);
        t.MoveGuiElement(tile.tileUI->rectTransform->transform().anchoredPosition());
    }
    // Puts a token on the given tile, which must be on its own path.
    static void PlaceOn(Token& t, Tile& tile) {
        auto& path = t.region->tokenPath;
        for (size_t i = 0; i < path.size(); ++i)
            if (path[i] == &tile) return Place(t, static_cast<int>(i));
        ADD_FAILURE() << "tile not on the token's path";
    }
    // The region's computer opponent, which the region knows only through its ComputerOpponent base.
    static AI& Ai(Region& r) { return *r.gameObject().GetComponent<AI>(); }
    static Token& Tok(Region& r, int i) { return *r.tokenList.at(static_cast<size_t>(i)); }
    static void ForceDice(Region& r, int value) {
        r.dice->isTesting = true;
        r.dice->testingNumber = value;
    }
};

}  // namespace ludo_test

#pragma once
// One player's quarter of the board: its pieces, its path, and the rules of its moves and rolls.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/callback_list.h"
#include "engine/object.h"
#include "engine/task.h"
#include "engine/ui.h"
#include "ludo/board/tile.h"
#include "ludo/board/token.h"
#include "ludo/board/yard.h"
#include "ludo/ludo_enums.h"

namespace Games::Ludo {

class ComputerOpponent;
class Dice;
class WinnerCrown;

// A list of the region's tokens; "no list" (nullopt) is a distinct answer of the movable-token search.
using TokenList = std::vector<engine::Ref<Token>>;

class Region : public engine::Component {
public:
    engine::CallbackList<Token&> MakeMove;
    Games::Ludo::RegionType regionType = Games::Ludo::RegionType::Red;
    // Token templates indexed by colour.
    std::vector<engine::Prefab> token;
    std::vector<engine::SpritePtr> safeTiles;
    std::vector<engine::SpritePtr> destinationHomeTiles;
    engine::Ref<engine::Image> starTile;
    std::vector<engine::SpritePtr> starList;
    std::vector<engine::Ref<Tile>> tileList;
    engine::Color currentColor = engine::Color::White();
    engine::Ref<engine::Image> destinationHome;
    engine::Ref<engine::Image> diceHolderIcon;
    engine::Ref<engine::FadeGroup> arrowIndicator;
    engine::Ref<engine::FadeGroup> hilight;
    engine::Ref<Yard> yard;
    std::vector<engine::Ref<Token>> tokenList;
    std::vector<engine::Ref<engine::GameObject>> tokenPosition;
    std::vector<engine::Ref<Tile>> tokenPath;
    engine::Ref<Dice> dice;
    bool isAnyTokenIsActivated = false;
    int side = 1;
    bool isAI = false;
    std::vector<engine::Ref<engine::GameObject>> tokenHomePositions;
    engine::Ref<ComputerOpponent> ai;
    engine::Ref<WinnerCrown> winnerCrown;
    std::vector<engine::Ref<engine::GameObject>> classicModeTokenPosition;
    std::vector<engine::Ref<engine::GameObject>> reverseModeTokenPosition;
    // Faces that follow the region's colour besides the arm: the yard box and the reverse-mode finish pad.
    std::vector<engine::SpritePtr> yardSprites;
    engine::Ref<engine::Image> exitTile;
    std::vector<engine::SpritePtr> exitTiles;

    Token* activatedToken() const { return activatedToken_.Get(); }
    int tokenInHome() const { return tokenInHome_; }

    void OnEnable() override;
    void OnDisable() override;

    // Colours and board mode.
    void SetRegionColor(Games::Ludo::RegionType type);
    void FillColorInRegion();
    void PrepareBoard();
    void Setname(const std::string& name);
    void CreateToken();

    // Moves.
    int TokenInYard() const;
    bool NoOfActivatedToken(TokenList& list);
    std::optional<TokenList> ActivateMovableToken(int value);
    void DeactivateRegion();
    void MakeMoveLocalMode(Token& token);
    void MakeMoveVsComputerMode(Token& token);
    engine::Task MoveToken(std::vector<engine::Ref<Tile>> walk);
    engine::Task EndTurn(float waitOffset = 0);
    engine::Task DriveTokenToHome(engine::Ref<Token> token);

    // Dice.
    std::vector<int> NumberToSkip() const;
    bool ContainSameRegionToken(const Token& token, const Tile& tile) const;
    engine::Task RollDiceCoroutine(std::function<void(int)> no, std::function<void(bool)> isCompleted,
                                   std::function<void(const std::optional<TokenList>&)> totalActiveTokens);
    void RollDice();

    // Whose turn it is.
    void SetHilight(bool isHilighted, const std::string& trigger = "Red");
    void ActivateArrow();
    void DeactivateArrow();
    void ResetUI();

    static engine::Color ColorOf(Games::Ludo::RegionType type);

private:
    void StartMove(Token& token);
    void GrantAnotherRoll();
    void PlaySound(SoundType type);

    engine::Ref<Token> activatedToken_;
    int tokenInHome_ = 0;
};

}  // namespace Games::Ludo

/*
 * Runs one side of the match: its colours, path and tokens, and the chain from the roll to the end
 * of the turn. RollDiceCoroutine rolls and activates the tokens that can move, StartMove takes the
 * chosen one, MoveToken walks it along tokenPath, and EndTurn settles finishes and captures, then
 * grants another roll or passes the turn. activatedToken_ marks the move in progress and keeps a
 * second one from starting. The steps are coroutines with waits between them, so token references
 * are tested again after a wait.
 */
#include "ludo/board/region.h"

#include <algorithm>
#include <memory>

#include "audio/sound_manager.h"
#include "engine/engine.h"
#include "ludo/board/board.h"
#include "ludo/board/computer_opponent.h"
#include "ludo/board/dice.h"
#include "ludo/board/move_pace.h"
#include "ludo/board/turn_controller.h"

namespace Games::Ludo {

namespace {
// Looks up the entry for a colour. The result is null when the list is too short, and callers then
// leave the picture as it is or create nothing. The pointer leads into the list, so it is for
// immediate use.
template <class T>
const T* At(const std::vector<T>& list, Games::Ludo::RegionType type) {
    const auto i = static_cast<size_t>(type);
    return i < list.size() ? &list[i] : nullptr;
}
}  // namespace

engine::Color Region::ColorOf(Games::Ludo::RegionType type) {
    switch (type) {
        case Games::Ludo::RegionType::Green:
            return engine::Color::Hex("#02982AFF");
        case Games::Ludo::RegionType::Blue:
            return engine::Color::Hex("#04419DFF");
        case Games::Ludo::RegionType::Yellow:
            return engine::Color::Hex("#FFE800FF");
        case Games::Ludo::RegionType::Red:
            break;
    }
    // Red ends here, as does a value not listed above, so the function returns a colour in each
    // case.
    return engine::Color::Hex("#F41F24FF");
}

void Region::OnEnable() {
    // Slots that do not play show no dice holder; creating tokens shows it.
    if (diceHolderIcon) {
        diceHolderIcon->SetEnabled(false);
        if (engine::GameObject* frame = diceHolderIcon->gameObject().parent())
            if (auto* img = frame->GetComponent<engine::Image>()) img->SetEnabled(false);
    }
}

// Empties the callback list, so a region that is enabled again needs its handlers added anew.
void Region::OnDisable() { MakeMove.Clear(); }

void Region::PlaySound(SoundType type) {
    if (SoundManager::instance(engine()))
        SoundManager::instance(engine())->Play(SoundManager::PoolType::UI, type);
}

// --- colours and board mode -------------------------------------------------------------------------

void Region::SetRegionColor(Games::Ludo::RegionType type) {
    regionType = type;
    currentColor = ColorOf(type);
    // Reads regionType, so it has to follow the assignment above.
    FillColorInRegion();
}

void Region::FillColorInRegion() {
    for (auto& t : tileList) {
        if (!t) continue;
        // The tile's region type is set on ordinary tiles as well; only the sprite is limited to
        // safe ones.
        t->SetRegionType(regionType);
        if (t->isSafePlace && t->tileUI && t->tileUI->tileImage)
            if (auto* s = At(safeTiles, regionType)) t->tileUI->tileImage->SetSprite(*s);
    }
    if (starTile)
        if (auto* s = At(starList, regionType)) starTile->SetSprite(*s);
    if (destinationHome)
        if (auto* s = At(destinationHomeTiles, regionType)) destinationHome->SetSprite(*s);
    if (yard)
        if (auto* s = At(yardSprites, regionType)) yard->FillColor(*s);
    if (exitTile)
        if (auto* s = At(exitTiles, regionType)) exitTile->SetSprite(*s);
}

// Changes tokenPath in place, so it is meant to run once per match setup: a second call would turn
// a reversed path back, or drop another tile from a classic one. It must precede CreateToken,
// which reads tokenPosition.
void Region::PrepareBoard() {
    engine().log().Info("Preparing");
    const bool classic =
        !Board::instance(engine()) || Board::instance(engine())->gameMode == GameMode::Classic;
    if (!classic) {
        tokenPosition = reverseModeTokenPosition;
        std::reverse(tokenPath.begin(), tokenPath.end());
        return;
    }
    tokenPosition = classicModeTokenPosition;
    // The classic path loses its first tile and gains the home tile at the end: A, B, C becomes B,
    // C, home.
    if (!tokenPath.empty()) tokenPath.erase(tokenPath.begin());
    // The finish pad belongs to reverse mode; a classic board does not show it.
    if (exitTile) exitTile->SetEnabled(false);
    // Home must be the last entry, because EndTurn recognises a finished token by the last tile of
    // the path.
    if (destinationHome)
        if (auto* home = destinationHome->gameObject().GetComponent<Tile>()) tokenPath.emplace_back(home);
}

void Region::Setname(const std::string& name) {
    if (yard) yard->SetYardName(name);
}

void Region::CreateToken() {
    Board* board = Board::instance(engine());
    const engine::Prefab* prefab = At(token, regionType);
    if (!board || !board->tokenHolder || !prefab) return;
    for (size_t i = 0; i < tokenPosition.size(); ++i) {
        engine::GameObject* spot = tokenPosition[i].Get();
        if (!spot) continue;
        // The token's parent is the holder, not the spot, so it is placed by world position.
        const engine::Vec3 world = spot->transform().position();
        engine::GameObject& obj = engine().Instantiate(
            *prefab, std::string("Token ") + ToString(regionType) + " " + std::to_string(i),
            board->tokenHolder.Get());
        obj.transform().SetPosition(world);
        Token* t = obj.GetComponent<Token>();
        if (!t) {
            obj.Destroy();
            continue;
        }
        t->region = this;
        t->basePosition = spot;
        tokenList.emplace_back(t);
        board->ReadjestToken();
    }
    if (diceHolderIcon) {
        diceHolderIcon->SetEnabled(true);
        if (!tokenList.empty() && tokenList.front() && tokenList.front()->image)
            diceHolderIcon->SetSprite(tokenList.front()->image->sprite());
        if (engine::GameObject* frame = diceHolderIcon->gameObject().parent())
            if (auto* img = frame->GetComponent<engine::Image>()) img->SetEnabled(true);
    }
}

// --- moves ------------------------------------------------------------------------------------------

int Region::TokenInYard() const {
    return static_cast<int>(
        std::count_if(tokenList.begin(), tokenList.end(), [](const auto& t) { return t && t->inYard; }));
}

bool Region::NoOfActivatedToken(TokenList& list) {
    bool any = false;
    for (auto& t : tokenList)
        if (t && t->isActivated) {
            list.push_back(t);
            any = true;
        }
    // EndTurn reads this flag: a six that could move nothing earns no further roll.
    isAnyTokenIsActivated = any;
    return any;
}

// Activates the tokens that the value can move and settles the cases without a choice: a single
// movable token is clicked at once, and with none the turn ends after 0.7 s, or 0.35 s with fast
// moves. The result is nullopt when four tokens are in the yard and the value is not six.
std::optional<TokenList> Region::ActivateMovableToken(int value) {
    const int length = static_cast<int>(tokenPath.size());
    if (TokenInYard() == 4) {
        if (value != 6) {
            StartCoroutine(EndTurn(0.7f * MovePace::Factor(engine())));
            return std::nullopt;
        }
        for (auto& t : tokenList)
            if (t) t->ActivateToken();
    } else {
        for (auto& t : tokenList) {
            if (!t) continue;
            if (value == 6) {
                // A move may not run past the path. With 57 tiles, index 50 plus 6 reaches the
                // last tile, 56, while index 51 would need 57 and stays inactive.
                if (t->inYard || t->pathIndex + 6 < length) t->ActivateToken();
            } else if (!t->inYard && t->pathIndex + value < length) {
                t->ActivateToken();
            }
        }
    }
    TokenList list;
    NoOfActivatedToken(list);
    if (list.size() == 1) list.front()->TokenCliked();
    if (list.empty()) StartCoroutine(EndTurn(0.7f * MovePace::Factor(engine())));
    return list;
}

void Region::DeactivateRegion() {
    for (auto& t : tokenList)
        if (t) t->DeActivateToken();
}

// Both modes move a token the same way; the two names serve as separate handlers.
void Region::MakeMoveLocalMode(Token& token) { StartMove(token); }
void Region::MakeMoveVsComputerMode(Token& token) { StartMove(token); }

void Region::StartMove(Token& k) {
    // A further choice is ignored while a move is under way.
    if (activatedToken_) return;
    activatedToken_ = &k;
    // The choice is made: the others stop inviting a tap (they stay activated until the move ends).
    for (auto& t : tokenList)
        if (t && t->cue) t->cue->Show(false);
    std::vector<engine::Ref<Tile>> walk;
    if (k.inYard) {
        k.inYard = false;
        // Leaving the yard takes a single step onto the first tile; the six is not walked as well.
        if (!tokenPath.empty()) walk.push_back(tokenPath.front());
    } else {
        const int v = dice ? dice->DiceNumber : 0;
        const int length = static_cast<int>(tokenPath.size());
        // From index 10 a 4 walks tiles 11 to 14, and the end of the path cuts the walk short.
        for (int i = k.pathIndex + 1; i <= k.pathIndex + v && i < length; ++i)
            if (i >= 0) walk.push_back(tokenPath[i]);
    }
    StartCoroutine(MoveToken(std::move(walk)));
}

engine::Task Region::MoveToken(std::vector<engine::Ref<Tile>> walk) {
    engine::Ref<Token> k = activatedToken_;
    if (!k) co_return;
    if (Tile* from = k->residingTile.Get()) {
        if (from->tileUI && from->tileUI->rectTransform)
            k->MoveGuiElement(from->tileUI->rectTransform->transform().anchoredPosition());
        // Taken off the old tile before the walk, so that the tokens left there are arranged
        // without it.
        from->RemoveTokenInTile(*k);
        from->ArrangeTokenInTile();
    }
    for (auto& tile : walk) {
        if (!tile || !k) continue;
        // Tested before each step, so a held turn stops the token between two tiles.
        if (TurnController::Held(engine()))
            co_await engine::WaitUntil([this] { return !TurnController::Held(engine()); });
        if (!k) continue;
        engine::Ref<engine::GameObject> rect =
            tile->tileUI ? tile->tileUI->rectTransform : engine::Ref<engine::GameObject>();
        // Started before the ripple and awaited after it, so both run together and the move sound
        // follows the arrival.
        engine::TaskHandle drive = k->StartCoroutine(k->DriveToken(rect, 1, {}, 1.0f));
        tile->RippleAnimation(regionType);
        co_await drive;
        PlaySound(SoundType::PlayerMove);
    }
    // With no tile to arrive on, the turn is still ended; otherwise the match would stop here.
    if (!k || walk.empty() || !walk.back()) {
        co_await StartCoroutine(EndTurn(0));
        co_return;
    }
    Tile& last = *walk.back();
    // Only the final tile records the token. EndTurn relies on residingTile to detect a finish or
    // a capture.
    k->residingTile = &last;
    last.SetTokenInTile(*k);
    if (last.isSafePlace && k->pathIndex >= 6 && k->pathIndex <= 55) PlaySound(SoundType::SafeArea);
    if (last.tileUI && last.tileUI->isDestination) {
        engine().log().Info("Reached To Destination");
        if (tokenList.size() != 1) PlaySound(SoundType::TokenInHouse);
        const bool reverse =
            Board::instance(engine()) && Board::instance(engine())->gameMode != GameMode::Classic;
        // EndTurn raises tokenInHome_ later, so here it counts the earlier arrivals and the first
        // token takes position 0.
        if (reverse && tokenInHome_ >= 0 && tokenInHome_ < static_cast<int>(tokenHomePositions.size())) {
            co_await k->StartCoroutine(k->DriveToken(tokenHomePositions[tokenInHome_], 1, {}, 1.0f));
        }
    } else {
        last.ArrangeTokenInTile();
    }
    co_await StartCoroutine(EndTurn(0));
}

void Region::GrantAnotherRoll() {
    // The die is enabled first, because a computer's roll on a disabled die would end without a
    // result.
    if (dice) dice->EnableDice();
    if (isAI && ai) ai->StartCoroutine(ai->RollDice());
}

// Closes the turn: it waits, deactivates the tokens, then looks for a finish and after that for a
// capture. When nothing could move, activatedToken_ is empty and the turn simply passes on.
engine::Task Region::EndTurn(float waitOffset) {
    if (Board::instance(engine())) Board::instance(engine())->ReadjestToken();
    if (waitOffset > 0)
        co_await engine::WaitSeconds(waitOffset);
    else
        co_await engine::WaitNextFrame();
    DeactivateRegion();
    bool captured = false;
    engine::Ref<Token> k = activatedToken_;
    if (k && !k->inYard && k->residingTile) {
        Tile& t = *k->residingTile;
        if (!tokenPath.empty() && tokenPath.back() == &t) {
            ++tokenInHome_;
            k->inHome = true;
            // With four tokens, the first three arrivals each earn another roll whatever the die
            // shows; the fourth enters the region in the winning list.
            if (tokenInHome_ < static_cast<int>(tokenList.size())) {
                // Must be cleared before the new roll, or StartMove would refuse its move.
                activatedToken_.Reset();
                GrantAnotherRoll();
                co_return;
            }
            TurnController* bm = TurnController::Of(engine());
            if (!bm) co_return;
            bm->AddNameToWinningList(*this);
            // On true the match is over and NextTurn is not invoked.
            if (bm->RemoveRegion()) {
                PlaySound(SoundType::GameOver);
            } else {
                PlaySound(SoundType::PlayerWin);
                bm->NextTurn.Invoke();
            }
            co_return;
        }
        if (t.tokenInTile.size() > 1) {
            if (Token* v = t.TokenToKill(*k)) {
                PlaySound(SoundType::KillSound);
                t.RemoveTokenInTile(*v);
                // Held as a Ref because the drive home takes several frames and the tile is tested
                // again afterwards.
                engine::Ref<Tile> tile(&t);
                co_await StartCoroutine(DriveTokenToHome(v));
                if (tile) tile->ArrangeTokenInTile();
                if (Board::instance(engine())) Board::instance(engine())->ReadjestToken();
                captured = true;
            }
        }
    }
    activatedToken_.Reset();
    const bool six = dice && dice->DiceNumber == 6;
    if ((captured || six) && isAnyTokenIsActivated) {
        GrantAnotherRoll();
    } else if (TurnController* bm = TurnController::Of(engine())) {
        bm->NextTurn.Invoke();
    }
}

// Sends a captured token back tile by tile along its own region's path, not this region's. From
// index 3 it passes 3, 2, 1 and 0, then goes to its base position. If its tile is not on that
// path, i stays -1 and it goes straight to the base.
engine::Task Region::DriveTokenToHome(engine::Ref<Token> v) {
    if (!v) co_return;
    int i = -1;
    if (Region* own = v->region.Get()) {
        for (size_t j = 0; j < own->tokenPath.size(); ++j)
            if (own->tokenPath[j] == v->residingTile.Get()) {
                i = static_cast<int>(j);
                break;
            }
        for (int idx = i; idx >= 0 && v; --idx) {
            Tile* tile = idx < static_cast<int>(own->tokenPath.size()) ? own->tokenPath[idx].Get() : nullptr;
            if (!tile || !tile->tileUI) continue;
            co_await v->StartCoroutine(v->DriveToken(tile->tileUI->rectTransform, -1, {}, 0.1f));
        }
    }
    if (!v) co_return;
    co_await v->StartCoroutine(v->DriveToken(v->basePosition, -1, {}, 0.1f));
    if (v) v->ResetToYard();
}

// --- dice -------------------------------------------------------------------------------------------

bool Region::ContainSameRegionToken(const Token& token, const Tile& tile) const {
    if (tile.isSafePlace || !token.region) return false;
    // Colours are compared, not region pointers, and a safe tile has already been ruled out above.
    const auto colour = token.region->regionType;
    return std::any_of(tile.tokenInTile.begin(), tile.tokenInTile.end(),
                       [&](const auto& t) { return t && t->region && t->region->regionType == colour; });
}

// Collects the values that would land a token on an unsafe tile already held by its own colour.
// With tokens at 10 and 14, a 4 is left out if tile 14 is unsafe. One such token rules the value
// out for the whole roll.
std::vector<int> Region::NumberToSkip() const {
    std::vector<int> skip;
    const int length = static_cast<int>(tokenPath.size());
    for (int v = 1; v <= 6; ++v) {
        for (const auto& t : tokenList) {
            // An index of -1 is off the path; without this test a 1 would be checked against tile
            // 0.
            if (!t || t->pathIndex == -1) continue;
            const int target = t->pathIndex + v;
            if (target < 0 || target >= length || !tokenPath[target]) continue;
            const Tile& tile = *tokenPath[target];
            if (!tile.isSafePlace && ContainSameRegionToken(*t, tile) &&
                std::find(skip.begin(), skip.end(), v) == skip.end())
                skip.push_back(v);
        }
    }
    return skip;
}

engine::Task Region::RollDiceCoroutine(
    std::function<void(int)> no, std::function<void(bool)> isCompleted,
    std::function<void(const std::optional<TokenList>&)> totalActiveTokens) {
    if (!dice) co_return;
    std::vector<int> skip = NumberToSkip();
    // Sixes are made likelier while no token is on the path; a region without tokens counts as
    // such too.
    const bool enhanced = std::all_of(tokenList.begin(), tokenList.end(),
                                      [](const auto& t) { return !t || t->pathIndex == -1; });
    struct Report {
        bool finished = false;
        int value = 0;
    };
    auto report = std::make_shared<Report>();
    engine::TaskHandle roll = StartCoroutine(dice->DiceAnimation(
        std::move(skip), [report](bool f) { report->finished = f; }, [report](int n) { report->value = n; },
        enhanced));
    while (!report->finished) {
        // A refused roll (the die was not enabled) ends without a report: so does this routine.
        if (!roll.IsRunning()) co_return;
        co_await engine::WaitEndOfFrame();
    }
    if (no) no(report->value);
    // Tokens are activated before the callbacks run, and isCompleted comes last, so a caller that
    // sees it finds the number and the tokens already reported.
    std::optional<TokenList> tokens = ActivateMovableToken(report->value);
    if (totalActiveTokens) totalActiveTokens(tokens);
    if (isCompleted) isCompleted(true);
}

// Empty callbacks are allowed, as each one is tested before it is called.
void Region::RollDice() { StartCoroutine(RollDiceCoroutine({}, {}, {})); }

// --- whose turn -------------------------------------------------------------------------------------

void Region::SetHilight(bool isHilighted, const std::string& trigger) {
    if (!hilight) return;
    hilight->SetShown(isHilighted);
    if (auto* anim = hilight->gameObject().GetComponent<engine::Animator>()) {
        // A hidden glow need not animate.
        anim->SetEnabled(isHilighted);
        if (isHilighted) anim->SetTrigger(trigger);
    }
}

void Region::ActivateArrow() {
    if (!arrowIndicator) return;
    arrowIndicator->SetAlpha(1);
    // The animator is looked up on the first child, so the order of the arrow's children matters.
    if (arrowIndicator->gameObject().ChildCount() > 0)
        if (auto* anim = arrowIndicator->gameObject().Child(0).GetComponent<engine::Animator>())
            anim->SetEnabled(true);
}

void Region::DeactivateArrow() {
    if (!arrowIndicator) return;
    arrowIndicator->SetAlpha(0);
    if (arrowIndicator->gameObject().ChildCount() > 0)
        if (auto* anim = arrowIndicator->gameObject().Child(0).GetComponent<engine::Animator>())
            anim->SetEnabled(false);
}

void Region::ResetUI() {
    // A roll requested after this ends without a result until EnableDice is called again.
    if (dice) dice->DisableDice();
}

}  // namespace Games::Ludo

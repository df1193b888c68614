#pragma once
// Between the table of a running game and the solver: the table as the solver sees it, and one
// solver move made through the game's ordinary moves (a card dragged onto its pile, the stock
// tapped), exactly as a player would make it.

#include "engine/engine.h"
#include "solitaire/solver/klondike_position.h"
#include "solitaire/solver/solver_move.h"

namespace Games::solitaire {

class CardBehaviour;

// The piles of the playing scene as card indices; an empty position (not valid) when a pile manager
// is missing.
KlondikePosition ReadTableForSolver(engine::Engine& e);

// The card object of a canonical card index; none if the pool has no such card.
CardBehaviour* FindCardObject(engine::Engine& e, int cardIndex);

// Makes the move through the game. False when the game did not take it (it refused the card, the
// stock was still settling after a turn-over, or a pile is missing); the table is then unchanged.
// The caller lets the flight land (0.1 s) before the next move.
bool PlaySolverMove(engine::Engine& e, const SolverMove& move);

}  // namespace Games::solitaire

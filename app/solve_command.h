#pragma once
// `tavrelle --solve FIRST..LAST --mode easy|hard [--budget-ms N] [--states N] [--moves]`: solves the
// numbered deals with every card known, one line per deal and a summary line, without opening the
// game.

namespace app {

// Whether the command line asks for the solver (it then takes no other option of the game).
bool IsSolveCommand(int argc, const char* const* argv);

// Runs it; returns the exit status (0 when every deal was solved or budgeted, 2 on a bad command line).
int RunSolveCommand(int argc, const char* const* argv);

}  // namespace app

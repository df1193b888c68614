/*
 * Defines the static instance references of five screen classes in one translation unit, since a
 * non-inline static data member needs exactly one definition in the program.
 */
#include "ludo/screens/pop_up_game_over.h"
#include "ludo/screens/pop_up_local_mode.h"
#include "ludo/screens/pop_up_vs_computer_mode.h"
#include "ludo/screens/view_exit.h"
#include "ludo/screens/view_in_play.h"

namespace Games::Ludo {

engine::Ref<ViewInPlay> ViewInPlay::instance;
engine::Ref<PopUpGameOver> PopUpGameOver::instance;
engine::Ref<ViewExit> ViewExit::instance;
engine::Ref<PopUpLocalMode> PopUpLocalMode::instance;
engine::Ref<PopUpVsComputerMode> PopUpVsComputerMode::instance;

}  // namespace Games::Ludo

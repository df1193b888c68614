#include "ludo/board/winner_crown.h"

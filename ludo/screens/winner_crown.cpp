#include "ludo/screens/winner_crown.h"

// A platform header that reaches into the game (the folder-rules check must refuse it).
#include "frame/game_manager.h"

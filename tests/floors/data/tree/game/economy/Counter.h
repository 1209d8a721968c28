#pragma once

#include "game/data/Catalogue.h"
#include "game/economy/Other.h"
#include "game/shell/SoundManager.h"

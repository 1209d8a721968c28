#pragma once

#include "game/data/Catalogue.h"
#include "game/economy/SoundEffects.h"

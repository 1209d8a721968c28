#pragma once

#include "dialogue/save/Slots.h"

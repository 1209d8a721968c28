#pragma once

#include <game/tools/ToolBag.h>
#include "dialogue/DialogueController.h"
#include "game/devpanel/Panel.h"
#include "game/economy/Counter.h"

#pragma once

#include "dialogue/DialogueController.h"
#include "game/economy/Counter.h"
#  include <game/tools/ToolBag.h>
#include "game/devpanel/Panel.h"

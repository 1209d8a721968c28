#pragma once

#include "dialogue/DialogueController.h"
#include "dialogue/DialogueState.h"

#pragma once

#include "dialogue/DialogueState.h"
#include "dialogue/SaveSystemMethods.h"

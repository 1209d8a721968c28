#pragma once

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/data/CatalogueShape.h"
#include "game/data/Tool.h"

namespace game {

// Holder of the three hint tools, built on first use with their names and descriptions from
// content/text/tools.yaml. As a screen component it does nothing of its own.
class ToolsController : public engine::Component {
    ENGINE_COMPONENT(ToolsController)

  public:
    // Its text file was edited while the game runs: the table is built again in place.
    static void RereadTexts();
    // Row = tool ID.
    static const std::array<Tool, CatalogueShape::kToolCount>& ToolArray();

    // "Tool/Tool_2_0": the item picture of the tool screen and the in-stage use panel.
    static std::string PicturePath(int ID);
    // "Tool/ToolIcon_2_0": the bag slot icon.
    static std::string IconPath(int ID);
};

}  // namespace game

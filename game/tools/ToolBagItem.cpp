/*
 * Keeps one bag slot's pictures and buttons in step with the slot status and tool id held in the
 * player preferences. The first frame draws the stored state; after that the equip, cancel and use
 * methods redraw the slot themselves. Equipping and cancelling also store the new status. Stock is
 * handled unevenly: the caller of EquipTool takes the unit off, while CancalTool adds it back
 * itself and then asks the tool screen, if there is one, to redraw. Click handlers hold a handle
 * to the slot and test it, so a tap that outlives the slot does nothing.
 */
#include "game/tools/ToolBagItem.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ToolUsePanel.h"
#include "game/data/ToolsController.h"
#include "game/shell/SoundManager.h"
#include "game/tools/BagSlotLook.h"
#include "game/tools/ToolItemsController.h"
#include "game/tools/ToolUse.h"

namespace game {
namespace {

using P = PlayerPrefHelper;

// A newly equipped icon is punched by 0.3 on each axis for 0.6 s.
constexpr float kPunch = 0.3f;
constexpr float kPunchSeconds = 0.6f;
constexpr int kPunchVibrato = 8;
constexpr float kPunchElasticity = 1;

// Must pass before an id is used to look up a picture: with three tools, 0 to 2 pass while -1 and
// 3 fail.
bool isToolId(int id) {
    return id >= 0 && id < static_cast<int>(ToolsController::ToolArray().size());
}

// Used for log text only. The switch has no default, so a compiler can warn when a new timing is
// not handled; "?" covers a value outside the enum.
const char* timingName(GameTiming now) {
    switch (now) {
        case GameTiming::None:
            return "None";
        case GameTiming::Talking:
            return "Talking";
        case GameTiming::Select:
            return "Select";
        case GameTiming::Note:
            return "Note";
        case GameTiming::Presentation:
            return "Presentation";
    }
    return "?";
}

void show(engine::Node* node, bool shown) {
    if (node)
        node->setActive(shown);
}

// Acts on the node that carries the component, so whatever else sits there goes with it: hiding
// the icon image also hides the icon's button.
template <class T>
void show(const engine::Handle<T>& part, bool shown) {
    show(part ? part->node() : nullptr, shown);
}

void show(const engine::Handle<engine::Node>& node, bool shown) {
    show(node.get(), shown);
}

}  // namespace

const engine::ComponentType& ToolBagItem::Type() {
    using C = ToolBagItem;
    static const engine::ComponentType type =
        engine::describe<C>("ToolBagItem")
            .field("BagID", &C::BagID)
            .field("Image_Tool_Lock", &C::Image_Tool_Lock, engine::required)
            .field("Image_Tool_Empty", &C::Image_Tool_Empty, engine::required)
            .field("Image_Tool_BagItem", &C::Image_Tool_BagItem, engine::required)
            .field("Button_CancelTool", &C::Button_CancelTool, engine::required)
            .field("Lock", &C::Lock)
            .op("EmptyTool", &C::EmptyTool)
            .op("EquipTool", &C::EquipTool)
            .op("CancalTool", &C::CancalTool)
            .op("UseTool", &C::UseTool);
    return type;
}
ENGINE_REGISTER_COMPONENT(ToolBagItem);

// Touches only slots stored as Lock, so repeating the call never empties a filled slot. With
// NowBag 3 and statuses Equiped, Lock, Lock, slot 0 keeps its tool and slots 1 and 2 become Empty.
void ToolBagItem::OpenUsableSlots(engine::Node* Panel_BagItem, int NowBag) {
    if (!Panel_BagItem) {
        engine::Log::error("ToolBagItem: 沒有道具袋的格子可以開");
        return;
    }
    for (int bag = 0; bag < NowBag; ++bag) {
        if (P::GetToolBagStatus(bag) != ToolBagStatus::Lock)
            continue;
        // Stored even when the panel has no child for this number; the view is updated only if it
        // is found.
        P::SetToolBagStatus(bag, ToolBagStatus::Empty);
        engine::Node* slot = static_cast<std::size_t>(bag) < Panel_BagItem->childCount()
                                 ? Panel_BagItem->child(bag)
                                 : nullptr;
        if (ToolBagItem* view = slot ? slot->getComponent<ToolBagItem>() : nullptr)
            view->EmptyTool();
    }
}

// Later frames do nothing, so a status stored after the first frame shows only if the code that
// stores it also redraws the slot.
void ToolBagItem::onUpdate(const engine::FrameTime&) {
    if (setUp_)
        return;
    setUp_ = true;
    setUp();
}

void ToolBagItem::setUp() {
    const ToolBagStatus status = P::GetToolBagStatus(BagID);
    const GameTiming now = P::GetGameTiming();
    const BagSlotLook look = bagSlotLookFor(status, now);
    show(Image_Tool_Lock, look.lockMark);
    show(Image_Tool_Empty, look.emptyMark);
    show(Image_Tool_BagItem, look.icon);
    show(Button_CancelTool, look.cancelButton);
    show(Lock, false);
    // The stored tool id counts only while the slot is Equiped: CancalTool changes the status but
    // does not clear the id, so an empty slot may still have an old one.
    if (status != ToolBagStatus::Equiped)
        return;
    ToolID = P::GetToolBag(BagID);
    engine::Log::debug(std::to_string(BagID) + "__" + std::to_string(ToolID));
    if (isToolId(ToolID) && Image_Tool_BagItem)
        Image_Tool_BagItem->setPicture(ToolsController::IconPath(ToolID));
    if (look.opensUsePanel) {
        engine::Log::debug(std::string("GT: ") + timingName(now));
        const engine::Handle<ToolBagItem> self(this);
        if (engine::Button* icon = iconButton()) {
            icon->replaceClickActions([self] {
                if (self)
                    self->openUsePanel();
            });
        }
    }
    if (Button_CancelTool) {
        const engine::Handle<ToolBagItem> self(this);
        // Replaced rather than added, because EquipTool binds the same button again after a
        // cancel; two handlers would run the cancel twice for one tap.
        Button_CancelTool->replaceClickActions([self] {
            if (self)
                self->CancalTool(self->BagID);
        });
    }
}

// The timing is read again at the tap: it decides whether the tool may be used now.
void ToolBagItem::openUsePanel() {
    SoundManager::Play(&SoundManager::UseToolSound);
    ToolUsePanel* panel = world()->findComponent<ToolUsePanel>();
    if (!panel) {
        engine::Log::error("ToolBagItem: 畫面上沒有使用道具的面板");
        return;
    }
    panel->GetTool(P::GetGameTiming(), BagID, useActionFor(engine::Handle<ToolBagItem>(this)));
}

void ToolBagItem::EmptyTool() {
    show(Image_Tool_Lock, false);
    show(Image_Tool_Empty, true);
}

// A slot that is locked or already filled is left as it is, so a held tool cannot be overwritten.
// EquipThisTool looks for an Empty slot before it calls this.
void ToolBagItem::EquipTool(int toolId) {
    if (P::GetToolBagStatus(BagID) != ToolBagStatus::Empty)
        return;
    if (!isToolId(toolId)) {
        engine::Log::error("ToolBagItem: 沒有道具 " + std::to_string(toolId) + "，不能放進道具袋");
        return;
    }
    isEmpty = false;
    ToolID = toolId;
    show(Image_Tool_Lock, false);
    show(Image_Tool_Empty, false);
    if (Image_Tool_BagItem) {
        Image_Tool_BagItem->setPicture(ToolsController::IconPath(toolId));
        show(Image_Tool_BagItem, true);
        engine::tweens(*world())
            .punchScale(Image_Tool_BagItem->node(), {kPunch, kPunch, kPunch}, kPunchSeconds)
            .vibrato(kPunchVibrato)
            .elasticity(kPunchElasticity);
    }
    show(Button_CancelTool, true);
    show(Lock, false);
    // Written before the status, so a slot that reads Equiped already has its tool id.
    P::SetToolBag(BagID, toolId);
    P::SetToolBagStatus(BagID, ToolBagStatus::Equiped);
    // setUp binds the cancel button only for a slot that was equipped in its first frame; one
    // filled later gets its handler here.
    if (Button_CancelTool) {
        const engine::Handle<ToolBagItem> self(this);
        Button_CancelTool->replaceClickActions([self] {
            if (self)
                self->CancalTool(self->BagID);
        });
    }
}

// The pictures changed are this slot's, while the stored data is that of bagId, so both must mean
// the same slot; the click handlers pass the slot's own BagID. The status check makes a second
// cancel stop early instead of returning the unit twice.
void ToolBagItem::CancalTool(int bagId) {
    if (P::GetToolBagStatus(bagId) != ToolBagStatus::Equiped) {
        engine::Log::warning("ToolBagItem: 道具袋第 " + std::to_string(bagId) + " 格沒有裝道具");
        return;
    }
    isEmpty = true;
    if (Image_Tool_BagItem)
        Image_Tool_BagItem->setPicture("");
    show(Image_Tool_Lock, false);
    show(Image_Tool_Empty, true);
    show(Image_Tool_BagItem, false);
    show(Button_CancelTool, false);
    show(Lock, false);
    P::SetToolBagStatus(bagId, ToolBagStatus::Empty);
    const int toolId = P::GetToolBag(bagId);
    // Must precede CancelThisTool, which redraws the item from the stored count: if the last unit
    // was in the bag, the count goes from 0 to 1 here and the item then shows 1.
    P::SetToolCount(toolId, true);
    if (ToolItemsController* shop = ToolItemsController::instance.get())
        shop->CancelThisTool(toolId);
}

// Changes pictures only; the stored status and tool id stay as they are.
void ToolBagItem::UseTool() {
    SoundManager::Play(&SoundManager::GameUseToolSound);
    show(Image_Tool_Lock, false);
    show(Image_Tool_Empty, true);
    if (Image_Tool_BagItem)
        Image_Tool_BagItem->setPicture("");
    show(Image_Tool_BagItem, false);
}

// Looks on the icon image's own node, not its children, and gives null when the image or its
// button is missing, so callers must test the result.
engine::Button* ToolBagItem::iconButton() const {
    return Image_Tool_BagItem ? Image_Tool_BagItem->node()->getComponent<engine::Button>()
                              : nullptr;
}

}  // namespace game

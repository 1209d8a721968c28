/*
 * Turns the use of a bag tool into an effect on the current stage and then uses the tool up. The
 * callback from useActionFor picks a use function by the tool's timing; that function looks for
 * its target component in the slot's world. Without a target it returns before touching anything,
 * so the effect and the loss of the tool go together. With one, it applies the effect and hands
 * over to the shared consume step, which updates panel, slot, stored status and alert.
 */
#include "game/tools/ToolUse.h"

#include <string>

#include "dialogue/DialogueController.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/data/ChoiceHintTarget.h"
#include "game/data/EvidenceRetryTarget.h"
#include "game/data/NoteHintTarget.h"
#include "game/data/PlayerPrefHelper.h"
#include "game/data/ToolsController.h"
#include "game/tools/ToolBagItem.h"

namespace game {
namespace {

constexpr int kUseExperience = 5;
constexpr float kAlertSeconds = 2;

// The part of the stage that applies a tool's effect, or nothing (logged) when the screen has
// none.
template <class Target>
Target* targetOf(const ToolBagItem& TBI, const char* what) {
    Target* target = TBI.world()->template findComponent<Target>();
    if (!target)
        engine::Log::error(std::string("使用道具: 畫面上沒有") + what + "，道具留在袋子裡");
    return target;
}

void consume(int TID, int BagID, ToolBagItem& TBI) {
    // The panel is there: it bound the action that brought us here.
    if (ToolUsePanel* panel = TBI.world()->findComponent<ToolUsePanel>()) {
        panel->closeUseTool();
        panel->addExperience(kUseExperience);
    }
    TBI.UseTool();
    if (engine::Button* icon = TBI.iconButton())
        icon->clearRunTimeActions();
    PlayerPrefHelper::SetToolBagStatus(BagID, ToolBagStatus::Empty);
    // The reward display needs a dialogue controller; without one the images and the alert are
    // skipped, but the tool is already used up and its experience added.
    if (dialogue::DialogueController* talk = dialogue::DialogueController::instance()) {
        talk->sequencer().play("SetActive(Image_EXP, true);", "ToolBagItem");
        talk->sequencer().play("SetActive(Image_Coin, false);", "ToolBagItem");
        talk->showAlert("+" + std::to_string(kUseExperience), kAlertSeconds);
    }
    engine::Log::info("使用了道具 " + std::to_string(TID) + "（道具袋第 " + std::to_string(BagID) +
                      " 格）");
}

}  // namespace

void UseNoteTool(int TID, int BagID, ToolBagItem& TBI) {
    NoteHintTarget* notebook = targetOf<NoteHintTarget>(TBI, "案件筆記");
    if (!notebook)
        return;
    notebook->NoteTool();
    consume(TID, BagID, TBI);
}

void UseSelectionTool(int TID, int BagID, ToolBagItem& TBI) {
    ChoiceHintTarget* game = targetOf<ChoiceHintTarget>(TBI, "關卡控制器");
    if (!game)
        return;
    game->UseSelectionTool();
    consume(TID, BagID, TBI);
}

void UseReportTool(int TID, int BagID, ToolBagItem& TBI) {
    EvidenceRetryTarget* report = targetOf<EvidenceRetryTarget>(TBI, "破案簡報");
    if (!report)
        return;
    report->ReportTool();
    consume(TID, BagID, TBI);
}

// The callback keeps a handle rather than a reference and resolves it at each call, so a slot that
// has gone by then gives null and nothing happens.
ToolUsePanel::UseAction useActionFor(engine::Handle<ToolBagItem> slot) {
    return [slot](int toolId, int bagId) {
        ToolBagItem* view = slot.get();
        const auto& tools = ToolsController::ToolArray();
        // The range check comes before the cast to std::size_t, which would turn a negative id
        // such as -1 into a huge index.
        if (!view || toolId < 0 || toolId >= static_cast<int>(tools.size()))
            return;
        // A tool with any other timing matches no case, so it has no effect here and is not
        // consumed.
        switch (tools[static_cast<std::size_t>(toolId)].Timing_ENUM) {
            case ToolUseTiming::Note:
                UseNoteTool(toolId, bagId, *view);
                break;
            case ToolUseTiming::Select:
                UseSelectionTool(toolId, bagId, *view);
                break;
            case ToolUseTiming::Presentation:
                UseReportTool(toolId, bagId, *view);
                break;
        }
    };
}

}  // namespace game

/*
 * Refreshes the shared case texts, then has each table owner rebuild itself; a new table built
 * from the text files needs its call added here.
 */
#include "game/data/CatalogueReread.h"

#include "game/data/CardController.h"
#include "game/data/CaseCatalogue.h"
#include "game/data/CatalogueTexts.h"
#include "game/data/EvidenceController.h"
#include "game/data/ProofController.h"
#include "game/data/ToolsController.h"

namespace game {

void rereadCatalogueTexts() {
    rereadCaseTexts();
    CaseCatalogue::RereadTexts();
    EvidenceController::RereadTexts();
    ProofController::RereadTexts();
    ToolsController::RereadTexts();
    CardController::RereadTexts();
}

}  // namespace game

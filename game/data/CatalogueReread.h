#pragma once

namespace game {

// The catalogue text files were edited while the game runs (and checked): every table built
// from them is built again in place, the case texts first since the evidence tables read them.
// Screens show the new texts when they next open (or are reloaded).
void rereadCatalogueTexts();

}  // namespace game

#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/validate/ContentFocus.h"

namespace engine {
class PictureDecoder;
}

namespace game {

// `casebook validate`: everything the game needs of its content, checked without starting
// it, as "file:line: message" (none when all is well), each once:
//   - every screen the game loads exists (the first screen above all: without it the game
//     cannot start);
//   - the conversations and layouts, as dialogue::validateContent checks them (each
//     conversation set a screen names, every file over the shared one, every layout);
//   - every picture the layouts name exists and, with a decoder, decodes;
//   - the catalogue texts (text/ in the content folder);
//   - what conversations name of the game: quests (the note and report quests exist only up
//     to the catalogue's counts), global functions the dialogue engine or the game offers,
//     and SendMessage targets: a node on a screen that plays the set, with a component that
//     declares the operation; SetActive targets; the cards GetCard names;
//   - the stage screens and their story conversations (checkStoryStages): the notes each
//     notebook asks against the case catalogue, quiz points against note sets, choice codes
//     and whether every conversation leads from its start to an end of the stage.
//   - that every chapter can be finished whatever the player answers (checkSolvability) and
//     that a player without tickets always has a free way on (checkStagePrices,
//     checkFreeTickets).
// Without a decoder, pictures are checked for existence only. With a focus, only its files and
// what refers to them (see ContentFocus). Every path is written within `contentDir`.
std::vector<std::string> validateGameContent(const std::filesystem::path& contentDir,
                                             const engine::PictureDecoder* decoder,
                                             const ContentFocus& focus = {});

}  // namespace game

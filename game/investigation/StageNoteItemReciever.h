#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/data/NoteStatus.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

struct Evidence;

// One page of the stage-notes recap: the question, both options with their pictures (child 0
// of each option is its label) and a circle around each option, drawn on the one the player
// chose. The template keeps both circles transparent and unfilled.
class StageNoteItemReciever : public engine::Component {
    ENGINE_COMPONENT(StageNoteItemReciever)

  public:
    engine::Handle<engine::Text> QuestionText;
    engine::Handle<engine::Image> Image_AnswerA;
    engine::Handle<engine::Image> Image_AnswerB;
    engine::Handle<engine::Image> Image_CircleA;
    engine::Handle<engine::Image> Image_CircleB;

    void showPictures(int chapter, int noteNum);
    void showTexts(const Evidence& row);
    // The circle of the option chosen: the correct one when the note was answered right.
    void circleChoice(const std::string& correctOption, NoteStatus stored);

    // The option the player chose, "A" or "B", from the correct option and the stored answer.
    static std::string ChosenOption(const std::string& correctOption, NoteStatus stored);
};

}  // namespace game

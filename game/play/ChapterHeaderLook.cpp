/*
 * Maps a chapter number and its stored status to a header look; a chapter 1 still at Lock becomes
 * FirstRun instead of Locked.
 */
#include "game/play/ChapterHeaderLook.h"

namespace game {

ChapterHeaderLook ChapterHeaderLook::decide(int chapter, ChapterStatus status) {
    ChapterHeaderLook look;
    if (status != ChapterStatus::Lock) {
        look.kind = Kind::Open;
        look.showDone = status == ChapterStatus::Complete;
    } else {
        look.kind = chapter == 1 ? Kind::FirstRun : Kind::Locked;
    }
    return look;
}

}  // namespace game

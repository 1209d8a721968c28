/*
 * Each helper starts from a default command, sets its kind and fills only the part that kind uses,
 * so a test states just what matters to it.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/render/DrawList.h"

// Draw commands built by hand, for the renderer's pixel tests.
namespace engine::testing {

// Without a picture name the command is a plain fill in the given colour.
inline DrawCommand image(Rect rect, Color color, std::string picture = {}) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Image;
    c.image.rect = rect;
    c.image.color = color;
    c.image.picture = std::move(picture);
    return c;
}

inline DrawCommand text(std::string content, Rect rect, Color color, float size = 40,
                        bool rich = false) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::Text;
    c.text.text = std::move(content);
    c.text.rect = rect;
    c.text.color = color;
    c.text.fontSize = size;
    c.text.rich = rich;
    return c;
}

// Holds for the commands that follow, up to the matching pop().
inline DrawCommand clip(Rect rect) {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipPush;
    c.clip.rect = rect;
    return c;
}

inline DrawCommand pop() {
    DrawCommand c;
    c.kind = DrawCommand::Kind::ClipPop;
    return c;
}

}  // namespace engine::testing

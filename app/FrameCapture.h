#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/DrawListBuilder.h"

namespace app {

// Screenshots at the full reference size, drawn by the software renderer whatever draws the
// window.
class FrameCapture {
  public:
    FrameCapture(engine::FontLibrary& fonts, engine::PictureLookup lookup)
        : fonts_(fonts), lookup_(std::move(lookup)) {}

    // What the world shows now.
    bool save(const engine::World& world, const std::filesystem::path& file, std::string& error);
    // A frame already described.
    bool save(const engine::DrawList& frame, engine::Vec2 canvas, const std::filesystem::path& file,
              std::string& error);
    // Draws what the world shows now and keeps it (a headless frame drawn as a window's is).
    bool draw(const engine::World& world, std::string& error);

  private:
    bool drawn(const engine::DrawList& frame, engine::Vec2 canvas, std::string& error);

    engine::FontLibrary& fonts_;
    engine::PictureLookup lookup_;
    engine::DrawListBuilder builder_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
};

}  // namespace app

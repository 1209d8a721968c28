// One busy frame drawn by the software renderer at the full 1125x2436 canvas, as a screenshot or
// a window without a GPU draws it: a background, 50 images (21 pictures drawn smaller than
// their files, icons, plain-colour fills, radial fills, buttons), 8 text blocks and nested
// canvas groups, through the world, the interface components, the draw list builder and the
// off-screen canvas. Steady frames: pictures are decoded and glyphs rasterised before the
// timing starts. The goal is 8 ms per frame; `goal_ratio` below 1 means the goal is met.
//
// Each is measured twice: drawn straight into the surface as the game draws it, and through
// SDL's software renderer alone (the same pixels; the figure the direct path is measured
// against). BM_SoftwareFramePart draws only one kind of command of the same frame (after the
// clear every frame pays), to show where the time goes.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ContentRoot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;

constexpr double kGoalMs = 8;

// Full-size art shown as 200x200 tiles: each picture is scaled down when drawn.
constexpr std::array<const char*, 7> kTilePictures{
    "UI/panel_card", "UI/panel_paper",    "UI/stage_row", "UI/chapter_header",
    "UI/logo_mark",  "UI/button_primary", "UI/panel_dark"};
constexpr std::array<const char*, 12> kIcons{"UI/icon_star",  "UI/icon_coin",  "UI/icon_lock",
                                             "UI/icon_note",  "UI/icon_book",  "UI/icon_tool",
                                             "UI/icon_check", "UI/icon_close", "UI/icon_sound",
                                             "UI/icon_back",  "UI/icon_arrow", "UI/icon_ticket"};

constexpr const char* kParagraph =
    "案發當晚，管理員聽見樓上傳來一聲巨響。他趕到現場時，房門從裡面反鎖，窗戶卻開著。"
    "桌上留著一杯還溫熱的咖啡，旁邊是一張寫了一半的信：「如果你看到這封信，請不要報警。」"
    "菜鳥調查員仔細地記下每一個細節，準備向組長報告。";

engine::Image* image(Node* parent, const std::string& name, const char* picture, Vec2 at, Vec2 size,
                     Color color = {1, 1, 1, 1}) {
    Node* n = parent->addChild(name);
    n->setAnchoredPosition(at);
    n->setSize(size);
    auto* img = n->addComponent<engine::Image>();
    img->setPicture(picture ? picture : "");
    img->setColor(color);
    return img;
}

engine::Text* text(Node* parent, const std::string& name, const std::string& content, Vec2 at,
                   Vec2 size, float fontSize, Color color) {
    Node* n = parent->addChild(name);
    n->setAnchoredPosition(at);
    n->setSize(size);
    auto* t = n->addComponent<engine::Text>();
    t->setText(content);
    t->setFontSize(fontSize);
    t->setColor(color);
    return t;
}

Node* group(Node* parent, const std::string& name, float alpha) {
    Node* n = parent->addChild(name);
    n->setSize({1125, 2436});
    n->addComponent<engine::CanvasGroup>()->setAlpha(alpha);
    return n;
}

// 21 tiles in a grid of five columns, each with its icon over it in a nested group.
void addTiles(Node* panel) {
    Node* icons = group(panel, "Icons", 0.8f);
    for (int i = 0; i < 21; ++i) {
        const Vec2 at{-440.0f + static_cast<float>(i % 5) * 220,
                      300.0f - static_cast<float>(i / 5) * 220};
        image(panel, "Tile" + std::to_string(i), kTilePictures[i % kTilePictures.size()], at,
              {200, 200});
        if (i < static_cast<int>(kIcons.size()))
            image(icons, "Icon" + std::to_string(i), kIcons[static_cast<std::size_t>(i)], at,
                  {96, 96});
    }
}

void addFills(Node* root) {
    image(root, "Dim", nullptr, {0, 0}, {1125, 2436}, {0, 0, 0, 0.3f});
    for (int i = 0; i < 5; ++i) {
        image(root, "Bar" + std::to_string(i), nullptr, {0, -700.0f - static_cast<float>(i) * 60},
              {1000, 8}, {0.9f, 0.8f, 0.6f, 1});
    }
    for (int i = 0; i < 4; ++i) {
        engine::Image* ring =
            image(root, "Selection" + std::to_string(i), "UI/selection_circle",
                  {-390.0f + static_cast<float>(i) * 260, -1050}, {240, 240}, {1, 0.85f, 0.3f, 1});
        ring->setFillMethod(engine::FillMethod::Radial360);
        ring->setFillAmount(0.2f + 0.2f * static_cast<float>(i));
    }
}

void addTexts(Node* root, Node* panel) {
    const Color ink{0.2f, 0.15f, 0.1f, 1};
    text(root, "Title", "菜鳥調查員事件簿", {0, 1050}, {1000, 160}, 110, {0.98f, 0.94f, 0.84f, 1})
        ->setAlignment(engine::TextAlign::MiddleCenter);
    text(panel, "Story", kParagraph, {0, 780}, {900, 360}, 40, ink);
    text(panel, "Story2", kParagraph, {0, -620}, {900, 200}, 30, ink);
    engine::Text* rich = text(panel, "Clue",
                              "<b>線索：</b>門鎖沒有<color=#c03020>撬開</color>的痕跡，"
                              "<size=50>鑰匙</size>在誰手上？",
                              {0, -800}, {900, 160}, 40, ink);
    rich->setRich(true);
    text(panel, "Chapter", "第一章　消失的咖啡杯", {0, 980}, {800, 80}, 56, ink)
        ->setAlignment(engine::TextAlign::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
        text(root, "Button" + std::to_string(i) + "Label", i == 0 ? "開始調查" : "案件筆記",
             {-300.0f + static_cast<float>(i) * 300, -1180}, {260, 80}, 44, {1, 1, 1, 1})
            ->setAlignment(engine::TextAlign::MiddleCenter);
    }
}

// 50 images and 8 texts under a canvas, with groups of 0.9, 0.8 inside it and 0.85 further in.
void buildBusyScreen(engine::World& world) {
    Node* canvas = world.createNode("Canvas");
    canvas->addComponent<engine::Canvas>();
    image(canvas, "Background", "Background/main_bg_0", {0, 0}, {1125, 2436});
    image(canvas, "Header", "UI/chapter_header", {0, 1057}, {1125, 322});
    Node* panel = group(canvas, "Panel", 0.9f);
    image(panel, "Card", "UI/panel_card", {0, 0}, {1000, 1400});
    addTiles(panel);
    addFills(canvas);
    Node* buttons = group(group(canvas, "Buttons", 0.85f), "Row", 0.9f);
    for (int i = 0; i < 3; ++i)
        image(buttons, "Button" + std::to_string(i), "UI/button_round",
              {-300.0f + static_cast<float>(i) * 300, -1180}, {160, 160});
    image(buttons, "Play", "UI/button_primary", {0, -900}, {600, 170});
    addTexts(canvas, panel);
}

// The world, its screen and the canvas, with one frame drawn so every cache is warm.
class BusyFrame {
  public:
    explicit BusyFrame(engine::PixelPath path) {
        engine::Log::setStderrEnabled(false);
        engine::setContentRoot(CASEBOOK_CONTENT_DIR);
        fonts_ = std::make_unique<engine::FontLibrary>(engine::findChineseFont(false),
                                                       engine::findChineseFont(true));
        std::string error;
        canvas_ = engine::OffscreenCanvas::create(
            world_.canvasSize(), *fonts_, engine::picturesOf(world_.system<engine::Resources>()),
            error, path);
        if (!canvas_)
            engine::Log::error("no canvas: " + error);
        buildBusyScreen(world_);
        frame();
    }
    bool ready() const { return canvas_ != nullptr; }

    void frame() {
        world_.step(1.0f / 60);
        builder_.build(world_, list_);
        canvas_->render(list_);
    }
    const engine::DrawList& list() const { return list_; }
    engine::OffscreenCanvas& canvas() { return *canvas_; }
    const engine::Resources& resources() { return world_.system<engine::Resources>(); }

  private:
    engine::World world_;
    std::unique_ptr<engine::FontLibrary> fonts_;
    std::unique_ptr<engine::OffscreenCanvas> canvas_;
    engine::DrawListBuilder builder_;
    engine::DrawList list_;
};

using Clock = std::chrono::steady_clock;

// Milliseconds per frame of the timed loop that started at `start`, and their share of the goal.
void reportFrameTimes(benchmark::State& state, Clock::time_point start) {
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["ms_per_frame"] = ms;
    state.counters["goal_ratio"] = ms / kGoalMs;
}

engine::PixelPath pathOf(const benchmark::State& state) {
    return state.range(0) == 0 ? engine::PixelPath::Direct : engine::PixelPath::SdlOnly;
}

const char* nameOf(engine::PixelPath path) {
    return path == engine::PixelPath::Direct ? "direct" : "SDL alone";
}

void BM_SoftwareFrame(benchmark::State& state) {
    BusyFrame busy(pathOf(state));
    if (!busy.ready()) {
        state.SkipWithError("no software canvas");
        return;
    }
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        busy.frame();
        benchmark::DoNotOptimize(busy.canvas().pixel({562, 1218}));
    }
    reportFrameTimes(state, start);
    std::size_t images = 0, texts = 0;
    for (const engine::DrawCommand& c : busy.list()) {
        images += c.kind == engine::DrawCommand::Kind::Image ? 1 : 0;
        texts += c.kind == engine::DrawCommand::Kind::Text ? 1 : 0;
    }
    state.counters["images"] = static_cast<double>(images);
    state.counters["texts"] = static_cast<double>(texts);
    state.SetLabel(nameOf(pathOf(state)));
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

enum class Part { ClearOnly, PicturesAtOwnSize, PicturesScaled, PlainFills, RadialFills, Texts };

bool belongsTo(const engine::DrawCommand& c, Part part, const engine::Resources& resources) {
    if (c.kind == engine::DrawCommand::Kind::Text)
        return part == Part::Texts;
    if (c.kind != engine::DrawCommand::Kind::Image)
        return false;
    const engine::DrawImage& img = c.image;
    if (img.fillAmount < 1)
        return part == Part::RadialFills;
    if (img.picture.empty())
        return part == Part::PlainFills;
    const Vec2 own = resources.pictureSize(img.picture).value_or(Vec2{});
    const Vec2 drawn{img.rect.width * img.toWorld.a, img.rect.height * img.toWorld.d};
    const bool ownSize = std::abs(own.x - drawn.x) < 0.5f && std::abs(own.y - drawn.y) < 0.5f;
    return part == (ownSize ? Part::PicturesAtOwnSize : Part::PicturesScaled);
}

void BM_SoftwareFramePart(benchmark::State& state) {
    const auto part = static_cast<Part>(state.range(1));
    static constexpr std::array<const char*, 6> kLabels{"clear only",
                                                        "pictures at their own size",
                                                        "pictures drawn smaller or larger",
                                                        "plain-colour fills",
                                                        "radial fills",
                                                        "texts"};
    BusyFrame busy(pathOf(state));
    if (!busy.ready()) {
        state.SkipWithError("no software canvas");
        return;
    }
    engine::DrawList only;
    for (const engine::DrawCommand& c : busy.list()) {
        if (belongsTo(c, part, busy.resources()))
            only.push_back(c);
    }
    busy.canvas().render(only);
    const Clock::time_point start = Clock::now();
    for (auto _ : state) {
        busy.canvas().render(only);
        benchmark::DoNotOptimize(busy.canvas().pixel({562, 1218}));
    }
    reportFrameTimes(state, start);
    state.SetLabel(std::string(kLabels[static_cast<std::size_t>(part)]) + ", " +
                   nameOf(pathOf(state)));
    state.counters["commands"] = static_cast<double>(only.size());
}
BENCHMARK(BM_SoftwareFramePart)
    ->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(0, 5, 1)})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

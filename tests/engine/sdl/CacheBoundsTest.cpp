#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/GlyphAtlas.h"
#include "engine/sdl/OffscreenCanvas.h"
#include "engine/sdl/ScreenWarmup.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A budget no taking-in uses up.
constexpr double kAnyTime = 1e9;

class Caches : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
        software_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(software_) << SDL_GetError();
    }
    void TearDown() override {
        SDL_DestroyRenderer(software_);
        SDL_FreeSurface(surface_);
    }
    Resources resources_{CASEBOOK_CONTENT_DIR};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
};

// Full-screen pictures are 1125 x 2436 x 4 bytes (about 11 MB) each.
TEST_F(Caches, DecodedPicturesStayWithinTheirBudgetLeastRecentlyDrawnFirst) {
    TextureCache cache(software_, picturesOf(resources_), true);
    const std::size_t onePicture = 1125u * 2436u * 4u;
    cache.setBudget(onePicture * 2 + onePicture / 2);
    const char* pictures[] = {"Background/main_bg_0", "Background/main_bg_1",
                              "Background/main_bg_2"};
    for (const char* picture : pictures) {
        ASSERT_TRUE(cache.picture(picture)) << picture;
        cache.endFrame();
        EXPECT_LE(cache.bytes(), onePicture * 2 + onePicture / 2);
    }
    EXPECT_EQ(cache.loads(), 3u);
    ASSERT_TRUE(cache.picture(pictures[2]));
    EXPECT_EQ(cache.loads(), 3u) << "the most recent one is still kept";
    cache.endFrame();
    ASSERT_TRUE(cache.picture(pictures[0]));
    EXPECT_EQ(cache.loads(), 4u) << "the oldest one was dropped and is decoded again";
}

TEST_F(Caches, PicturesDrawnInTheSameFrameAreNeverDroppedUnderThem) {
    TextureCache cache(software_, picturesOf(resources_), true);
    cache.setBudget(1);
    TextureCache::Texture* first = cache.picture("Background/main_bg_0");
    TextureCache::Texture* second = cache.picture("Background/main_bg_1");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->pixels.pixels) << "still there while its frame lasts";
    cache.endFrame();
    cache.picture("Background/main_bg_2");
    EXPECT_EQ(cache.kept(), 1u);
}

TEST_F(Caches, PicturesDecodedAheadAreTakenOnceAndNeverDecodedTwice) {
    TextureCache cache(software_, picturesOf(resources_), true);
    cache.prefetch("Background/level_bg");
    cache.prefetch("Background/level_bg");
    cache.prefetch("Background/paper_bg");
    ASSERT_TRUE(cache.picture("Background/paper_bg")) << "waited for, not decoded again";
    while (!cache.takeFinishedPrefetches(kAnyTime))
        SDL_Delay(1);
    EXPECT_EQ(cache.loads(), 2u);
    ASSERT_TRUE(cache.picture("Background/level_bg"));
    EXPECT_EQ(cache.loads(), 2u);
}

// A window's renderer makes a texture of each picture it takes in; with the frame's time spent
// it takes one a frame, never none.
TEST_F(Caches, PicturesDecodedAheadAreTakenAtLeastOneAFrame) {
    TextureCache cache(software_, picturesOf(resources_), true);
    for (const char* picture : {"Background/main_bg_0", "Background/main_bg_1", "UI/badge"})
        cache.prefetch(picture);
    SDL_Delay(50);
    bool ready = false;
    for (int frame = 0; frame < 2000 && !ready; ++frame) {
        const std::uint64_t before = cache.loads();
        ready = cache.takeFinishedPrefetches(0);
        EXPECT_LE(cache.loads(), before + 1);
        SDL_Delay(1);
    }
    ASSERT_TRUE(ready);
    EXPECT_EQ(cache.loads(), 3u);
}

// The current screen keeps drawing its picture while the next screen's two are decoded
// ahead, more than the budget holds together: the next screen's stay until it first draws
// them, the current one's stays while it is drawn (the game takes what was decoded ahead in its
// step, before the frame draws) and goes once it is no longer drawn.
TEST_F(Caches, PicturesDecodedForTheNextScreenStayUntilItDrawsThem) {
    const std::size_t onePicture = 1125u * 2436u * 4u;
    for (const bool takenBeforeDrawing : {true, false}) {
        SCOPED_TRACE(takenBeforeDrawing ? "taken before the frame draws" : "taken after");
        TextureCache cache(software_, picturesOf(resources_), true);
        cache.setBudget(onePicture * 2 + onePicture / 2);
        ASSERT_TRUE(cache.picture("Background/main_bg_0"));
        cache.endFrame();
        cache.prefetch("Background/main_bg_1");
        cache.prefetch("Background/main_bg_2");
        bool ready = false;
        for (int frame = 0; frame < 2000 && !ready; ++frame) {
            if (takenBeforeDrawing)
                ready = cache.takeFinishedPrefetches(kAnyTime);
            ASSERT_TRUE(cache.picture("Background/main_bg_0"));
            if (!takenBeforeDrawing)
                ready = cache.takeFinishedPrefetches(kAnyTime);
            cache.endFrame();
            SDL_Delay(1);
        }
        ASSERT_TRUE(ready);
        EXPECT_EQ(cache.loads(), 3u) << "the picture still shown was never decoded again";
        ASSERT_TRUE(cache.picture("Background/main_bg_0"));
        cache.endFrame();
        const std::uint64_t before = cache.loads();
        ASSERT_TRUE(cache.picture("Background/main_bg_1"));
        ASSERT_TRUE(cache.picture("Background/main_bg_2"));
        EXPECT_EQ(cache.loads(), before) << "the next screen's first frame decodes nothing";
        cache.endFrame();
        EXPECT_LE(cache.bytes(), onePicture * 2 + onePicture / 2) << "the previous one went";
        EXPECT_EQ(cache.kept(), 2u);
    }
}

TEST_F(Caches, GlyphPagesAreBoundedAndTheLeastRecentlyUsedIsEmptied) {
    FontLibrary fonts(findChineseFont(false), findChineseFont(true));
    ASSERT_TRUE(fonts.available());
    GlyphAtlas atlas(software_, fonts, true, 1);
    const GlyphKey first{U'案', 120, false, false};
    ASSERT_TRUE(atlas.find(first));
    atlas.endFrame();
    // 120-pixel glyphs: fewer than 100 fit on a 1024-pixel page.
    for (char32_t ch = U'一'; ch < U'一' + 200; ++ch) {
        atlas.find(GlyphKey{ch, 120, false, false});
        atlas.endFrame();
    }
    EXPECT_EQ(atlas.pages(), 1);
    const std::uint64_t before = atlas.misses();
    ASSERT_TRUE(atlas.find(first));
    EXPECT_EQ(atlas.misses(), before + 1) << "the first glyph was emptied with its page";
}

// Two screens whose labels are drawn with more than their own font size: a best-fit label
// drawn smaller than its largest size, a rich label with bold, italic and resized runs.
struct LabelledScreens : ScreenSource {
    std::unique_ptr<Node> build(World& world, const std::string& name, std::string&) override {
        auto holder = std::make_unique<Node>(world, "holder");
        Node* top = holder->addChild(name);
        top->addComponent<Canvas>();
        Node* picture = top->addChild("Background");
        picture->setSize({1125, 2436});
        picture->addComponent<Image>()->setPicture("Background/" + name);
        const bool level = name == "level_bg";
        Node* label = top->addChild("Label");
        label->setSize({1000, 200});
        label->addComponent<Text>()->setText(level ? "菜鳥調查員" : "事件簿");
        Node* fitted = top->addChild("Fitted");
        fitted->setSize({300, 60});
        auto* fit = fitted->addComponent<Text>();
        fit->setText(level ? "案發當晚管理員聽見巨響" : "房門從裡面反鎖窗戶卻開著");
        fit->setBestFit(true);
        fit->setMinFontSize(12);
        fit->setMaxFontSize(90);
        Node* styled = top->addChild("Styled");
        styled->setSize({1000, 400});
        auto* rich = styled->addComponent<Text>();
        rich->setRich(true);
        rich->setText(level ? "<b>證據</b>與<i>證詞</i><size=64>矛盾</size>"
                            : "<b>咖啡</b>還<i>溫熱</i><size=72>信件</size>");
        // Faded out for now: it fades in, drawn with the same glyphs.
        rich->setColor({1, 1, 1, 0});
        return holder;
    }
};

struct Output {
    const char* name;
    int width, height;
};

class ScreenWarmupTest : public ::testing::TestWithParam<Output> {};

// A screen change in a window: the next screen's pictures, layouts and glyphs are ready
// before it shows, so its first frame decodes, lays out and rasterises nothing; in a small
// window the glyphs are drawn at their shown size, and those are the ones made ready.
TEST_P(ScreenWarmupTest, TheNextScreensFirstFrameFindsEverythingReady) {
    Log::setStderrEnabled(false);
    FontLibrary fonts(findChineseFont(false), findChineseFont(true));
    ASSERT_TRUE(fonts.available());
    const Resources resources(CASEBOOK_CONTENT_DIR);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, GetParam().width, GetParam().height,
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(surface);
    ASSERT_TRUE(software) << SDL_GetError();
    {
        SdlRenderer renderer(software, {1125, 2436}, fonts, picturesOf(resources), surface);
        World world;
        world.setScreenSource(std::make_unique<LabelledScreens>());
        ASSERT_TRUE(world.loadScreenNow("paper_bg"));
        ScreenWarmup warmup(renderer);
        world.setScreenPreparer(&warmup);
        DrawListBuilder builder;
        world.step(1.0f / 60);
        renderer.render(builder.build(world));
        world.loadScreen("level_bg");
        int held = 0;
        while (world.screenName() != "level_bg" && held < 1000) {
            world.step(1.0f / 60);
            ++held;
            if (world.screenName() != "level_bg")
                renderer.render(builder.build(world));
        }
        ASSERT_EQ(world.screenName(), "level_bg");
        const RenderStats ready = renderer.stats();
        world.findByPath("level_bg/Styled")->getComponent<Text>()->setColor({1, 1, 1, 1});
        renderer.render(builder.build(world));
        const RenderStats first = renderer.stats();
        EXPECT_EQ(first.picturesLoaded, ready.picturesLoaded) << "no picture decoded in the frame";
        EXPECT_EQ(first.glyphsRasterised, ready.glyphsRasterised) << "no glyph drawn in the frame";
        EXPECT_EQ(first.textLayouts, ready.textLayouts) << "no text laid out in the frame";
        EXPECT_EQ(ready.picturesLoaded, 2u);
        world.setScreenPreparer(nullptr);
    }
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(surface);
}

INSTANTIATE_TEST_SUITE_P(Outputs, ScreenWarmupTest,
                         ::testing::Values(Output{"FullCanvas", 1125, 2436},
                                           Output{"SmallWindow", 390, 844}),
                         [](const ::testing::TestParamInfo<Output>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace engine

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/FontFinder.h"
#include "engine/sdl/FontLibrary.h"
#include "engine/sdl/ScreenWarmup.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAhead.h"

namespace engine {
namespace {

// What the reading component's work ahead saw, and whether its screen started before it.
struct Reading {
    std::promise<void> allow;
    std::shared_future<void> allowed = allow.get_future().share();
    std::thread::id frameThread = std::this_thread::get_id();
    std::atomic<bool> done = false;
    std::atomic<bool> onFrameThread = false;
    bool startedBeforeDone = false;
    bool allowedYet = false;

    void allowWork() {
        if (!std::exchange(allowedYet, true))
            allow.set_value();
    }
};
Reading* reading = nullptr;

// Reads "files" ahead, as far as the test allows.
class AheadReader : public Component {
    ENGINE_COMPONENT(AheadReader)
  public:
    std::function<void()> workAhead() const override {
        Reading* r = reading;
        return [r] {
            r->allowed.wait();
            r->onFrameThread = std::this_thread::get_id() == r->frameThread;
            r->done = true;
        };
    }

  protected:
    void onStart() override { reading->startedBeforeDone = !reading->done; }
};

const ComponentType& AheadReader::Type() {
    static const ComponentType type = describe<AheadReader>("AheadReader");
    return type;
}
ENGINE_REGISTER_COMPONENT(AheadReader);

// Puts a case title in its Text when created, as the chapter list's labels do.
class TitleLabel : public Component, public TextAhead {
    ENGINE_COMPONENT(TitleLabel)
  public:
    static constexpr const char* kTitle = "雨夜後的茶園石階";
    std::string textAhead() const override { return kTitle; }

  protected:
    void onCreate() override { node()->getComponent<Text>()->setText(kTitle); }
};

const ComponentType& TitleLabel::Type() {
    static const ComponentType type = describe<TitleLabel>("TitleLabel");
    return type;
}
ENGINE_REGISTER_COMPONENT(TitleLabel);

// "plain" holds a label; "reading" a reader and a titled label whose layout text is a stand-in.
struct AheadScreens : ScreenSource {
    std::unique_ptr<Node> build(World& world, const std::string& name, std::string&) override {
        auto holder = std::make_unique<Node>(world, "holder");
        Node* top = holder->addChild(name);
        top->addComponent<Canvas>();
        Node* label = top->addChild("Label");
        label->setSize({800, 120});
        label->addComponent<Text>()->setText(name == "plain" ? "調查員資料" : "章節");
        if (name == "reading") {
            top->addComponent<AheadReader>();
            label->addComponent<TitleLabel>();
        }
        return holder;
    }
};

class WorkAhead : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::setStderrEnabled(false);
        ASSERT_TRUE(fonts_.available());
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, 390, 844, 32, SDL_PIXELFORMAT_ARGB8888);
        software_ = SDL_CreateSoftwareRenderer(surface_);
        ASSERT_TRUE(software_) << SDL_GetError();
        renderer_ = std::make_unique<SdlRenderer>(software_, Vec2{1125, 2436}, fonts_,
                                                  picturesOf(resources_), surface_);
        warmup_ = std::make_unique<ScreenWarmup>(*renderer_);
        world_.setScreenSource(std::make_unique<AheadScreens>());
        ASSERT_TRUE(world_.loadScreenNow("plain"));
        world_.setScreenPreparer(warmup_.get());
        reading = &reading_;
    }
    void TearDown() override {
        reading_.allowWork();
        world_.setScreenPreparer(nullptr);
        world_.loadScreenNow("plain");
        warmup_.reset();
        renderer_.reset();
        SDL_DestroyRenderer(software_);
        SDL_FreeSurface(surface_);
        reading = nullptr;
    }

    void frame() {
        world_.step(1.0f / 60);
        renderer_->render(builder_.build(world_));
    }
    // Frames until the step that shows the screen (its first frame not yet run), at most
    // `most`.
    int framesUntil(const std::string& screen, int most) {
        for (int frames = 1; frames <= most; ++frames) {
            world_.step(1.0f / 60);
            if (world_.screenName() == screen)
                return frames;
            renderer_->render(builder_.build(world_));
        }
        return most + 1;
    }

    Reading reading_;
    FontLibrary fonts_{findChineseFont(false), findChineseFont(true)};
    const Resources resources_{CASEBOOK_CONTENT_DIR};
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* software_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<ScreenWarmup> warmup_;
    World world_;
    DrawListBuilder builder_;
};

// The next screen's components read what they need on a worker while the current screen
// keeps running; the switch waits for them, so the new screen's hooks find it read.
TEST_F(WorkAhead, TheNextScreenWaitsForItsComponentsWorkDoneOffTheFrameThread) {
    world_.loadScreen("reading");
    EXPECT_GT(framesUntil("reading", 30), 30) << "held while the work has not finished";
    EXPECT_FALSE(reading_.done);
    reading_.allowWork();
    ASSERT_LE(framesUntil("reading", 1000), 1000);
    frame();
    EXPECT_TRUE(reading_.done);
    EXPECT_FALSE(reading_.onFrameThread);
    EXPECT_FALSE(reading_.startedBeforeDone);
}

// A label whose words come from its component at the start is laid out and drawn ahead with
// those words, not with the layout's stand-in, so the first frame lays out nothing.
TEST_F(WorkAhead, WordsAComponentPutsInItsTextAreLaidOutAhead) {
    reading_.allowWork();
    world_.loadScreen("reading");
    ASSERT_LE(framesUntil("reading", 1000), 1000);
    const RenderStats ready = renderer_->stats();
    frame();
    EXPECT_EQ(renderer_->stats().textLayouts, ready.textLayouts);
    EXPECT_EQ(renderer_->stats().glyphsRasterised, ready.glyphsRasterised);
    EXPECT_EQ(world_.findByPath("reading/Label")->getComponent<Text>()->text(), TitleLabel::kTitle);
}

}  // namespace
}  // namespace engine

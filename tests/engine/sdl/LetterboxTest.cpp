/*
 * Checks how a fixed canvas is fitted into an output of another shape, and how SDL events become
 * game input through that fit. The mapping tests convert points both ways between output and
 * canvas. The input tests send hand-made events through SdlInput with a half-size Letterbox, begin
 * an input frame, and then read what the World's Input holds. Signals that concern the program and
 * not the game, such as quit, are collected in PlatformSignals.
 */
#include "engine/render/Letterbox.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/sdl/SdlInput.h"

namespace engine {
namespace {

// Canvas points have their origin at the bottom left with y going up; output points start at the
// top left with y going down.
constexpr Vec2 kCanvas{1125, 2436};

// The two points name the same spot, once in output pixels and once in canvas units, so each case
// tests toCanvas and toOutput as inverses.
struct MappingCase {
    const char* what;
    Vec2 output;
    Vec2 outputPoint;
    Vec2 canvasPoint;
};

class LetterboxMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LetterboxMapping, OutputPointsLandOnTheCanvas) {
    const MappingCase& c = GetParam();
    const Letterbox box(kCanvas, c.output);
    const Vec2 onCanvas = box.toCanvas(c.outputPoint);
    // The tolerance is needed because the table holds rounded values such as 269.09.
    EXPECT_NEAR(onCanvas.x, c.canvasPoint.x, 0.01) << c.what;
    EXPECT_NEAR(onCanvas.y, c.canvasPoint.y, 0.01) << c.what;
    const Vec2 back = box.toOutput(c.canvasPoint);
    EXPECT_NEAR(back.x, c.outputPoint.x, 0.01) << c.what;
    EXPECT_NEAR(back.y, c.outputPoint.y, 0.01) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxMapping,
    ::testing::Values(MappingCase{"same size: y flips", {1125, 2436}, {0, 0}, {0, 2436}},
                      MappingCase{"same size: bottom right", {1125, 2436}, {1125, 2436}, {1125, 0}},
                      MappingCase{"half size", {562.5f, 1218}, {281.25f, 609}, {562.5f, 1218}},
                      // A wide window: bars left and right, the canvas 1000 high and 461.8 wide.
                      MappingCase{"wide: centre", {1000, 1000}, {500, 500}, {562.5f, 1218}},
                      MappingCase{"wide: canvas top left", {1000, 1000}, {269.09f, 0}, {0, 2436}},
                      MappingCase{"wide: in the left bar", {1000, 1000}, {0, 1000}, {-655.5f, 0}},
                      // A tall window: bars above and below.
                      MappingCase{"tall: canvas bottom left", {1125, 3000}, {0, 2718}, {0, 0}},
                      MappingCase{"tall: above the canvas", {1125, 3000}, {0, 0}, {0, 2718}}));

TEST(Letterbox, ScaleAndOffsetFitTheCanvasWhole) {
    const Letterbox wide(kCanvas, {1000, 1000});
    // The smaller of the two ratios wins, here 0.4105 for the height against 1000 / 1125 = 0.889
    // for the width; the larger would cut the canvas off.
    EXPECT_NEAR(wide.scale(), 1000.0f / 2436, 1e-6);
    EXPECT_NEAR(wide.offset().x, (1000 - 1125 * wide.scale()) / 2, 1e-3);
    EXPECT_FLOAT_EQ(wide.offset().y, 0);
    // An output of no size has a scale of zero, which cannot be divided by; its points all land on
    // the origin.
    const Letterbox none(kCanvas, {0, 0});
    EXPECT_EQ(none.toCanvas({10, 10}), (Vec2{0, 0}));
}

// Feeds SDL events to the translator with no window or event queue. input_ refers into world_, so
// world_ has to be declared before it.
class SdlInputTranslation : public ::testing::Test {
  protected:
    // A window half the canvas's size: window pixels are two canvas pixels.
    Letterbox box_{kCanvas, {562.5f, 1218}};
    Vec2 windowSize_{562.5f, 1218};
    SdlInput translator_;
    World world_;
    Input& input_ = world_.input();
    PlatformSignals signals_;

    void send(const SDL_Event& e) { translator_.handle(e, box_, windowSize_, world_, signals_); }
    static SDL_Event key(SDL_Keycode sym) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        return e;
    }
    static SDL_Event window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    // Events that were sent become readable only once beginFrame() has run. The list is returned
    // by reference, so read it before beginning another frame.
    const std::vector<PointerEvent>& frame() {
        input_.beginFrame();
        return input_.pointerEvents();
    }
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse's
    // pixels; this is why the translator is handed windowSize_ as well.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
};

// Window (100, 200) doubles to (200, 400), and y is then measured from the bottom: 2436 - 400 =
// 2036.
TEST_F(SdlInputTranslation, MouseClicksBecomePointerEventsOnTheCanvas) {
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 110;
    move.motion.y = 200;
    send(move);
    send(mouseButton(SDL_MOUSEBUTTONUP, 110, 200));
    send(move);  // no button held: a hover
    send(window(SDL_WINDOWEVENT_LEAVE));
    const auto& events = frame();
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Down);
    EXPECT_EQ(events[0].position, (Vec2{200, 2036}));
    EXPECT_EQ(events[1].type, PointerEvent::Type::Move);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(events[2].position, (Vec2{220, 2036}));
    EXPECT_EQ(events[3].type, PointerEvent::Type::Move);
    EXPECT_EQ(events[4].type, PointerEvent::Type::Leave);
}

TEST_F(SdlInputTranslation, TheWheelTurnsWhereTheMouseIs) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 100;
    move.motion.y = 200;
    // The wheel events below set no position, so the translator has to remember this one.
    send(move);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    send(wheel);
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    send(wheel);
    wheel.wheel.y = 0;  // sideways only
    wheel.wheel.x = 3;
    // Adds no wheel event: three are sent and two are expected.
    send(wheel);
    frame();
    ASSERT_EQ(input_.wheelEvents().size(), 2u);
    EXPECT_EQ(input_.wheelEvents()[0].position, (Vec2{200, 2036}));
    EXPECT_EQ(input_.wheelEvents()[0].dy, 2);
    EXPECT_EQ(input_.wheelEvents()[1].dy, -2) << "a flipped wheel turns the other way";
}

// Finger ids are mapped to the lowest free number: 77 becomes 1, 78 becomes 2, and once 77 lifts,
// 79 takes 1 again. SDL also reports a touch as a mouse press marked SDL_TOUCH_MOUSEID; counting
// it would double the tap, so five sends leave four events.
TEST_F(SdlInputTranslation, TouchesUseFingerNumbersAndSkipImitationMouseEvents) {
    send(finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 281, 609, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERDOWN, 78, 0.0f, 1.0f));
    send(finger(SDL_FINGERUP, 77, 0.5f, 0.5f));
    send(finger(SDL_FINGERDOWN, 79, 0.5f, 0.5f));
    const auto& events = frame();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].pointer, 1);
    EXPECT_NEAR(events[0].position.x, 562.5f, 0.01);
    EXPECT_NEAR(events[0].position.y, 1218, 0.01);
    EXPECT_EQ(events[1].pointer, 2);
    EXPECT_NEAR(events[1].position.y, 0, 0.01);
    EXPECT_EQ(events[2].type, PointerEvent::Type::Up);
    EXPECT_EQ(events[3].pointer, 1);  // the lifted finger's number is free again
}

TEST_F(SdlInputTranslation, TheGamesKeysArePressedOnceAndEscapeAndBackspaceAreTheBackKey) {
    // A case without a key stands for one the game does not know; for it only the back state is
    // checked. Backspace goes back as Escape does but keeps its own Key.
    struct Case {
        SDL_Keycode sym;
        std::optional<Key> key;
        bool back;
    };
    for (const Case& c :
         {Case{SDLK_SPACE, Key::Space, false}, Case{SDLK_RETURN, Key::Return, false},
          Case{SDLK_KP_ENTER, Key::Return, false}, Case{SDLK_ESCAPE, Key::Escape, true},
          Case{SDLK_AC_BACK, Key::Escape, true}, Case{SDLK_BACKSPACE, Key::Backspace, true},
          Case{SDLK_F11, Key::F11, false}, Case{SDLK_a, std::nullopt, false}}) {
        SDL_Event e = key(c.sym);
        send(e);
        input_.beginFrame();
        EXPECT_EQ(input_.backPressed(), c.back) << SDL_GetKeyName(c.sym);
        if (c.key) {
            EXPECT_TRUE(input_.keyPressed(*c.key)) << SDL_GetKeyName(c.sym);
        }
        // The same event again, now marked as SDL's auto-repeat. The new frame has cleared the
        // first press, so anything still seen would come from the repeat.
        e.key.repeat = 1;
        send(e);
        input_.beginFrame();
        EXPECT_FALSE(input_.backPressed()) << "a held key is one press";
        if (c.key) {
            EXPECT_FALSE(input_.keyPressed(*c.key)) << "a held key is one press";
        }
    }
}

TEST_F(SdlInputTranslation, HiddenMinimisedOrInTheBackgroundTheWorldHoldsInOrder) {
    struct Case {
        Uint32 type;
        SDL_WindowEventID window;
        bool away;
    };
    // Away and back alternate, so each event has to change the state for its check to pass. The
    // last one leaves the world in the background, which the click below relies on.
    for (const Case& c : {Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, true},
                          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED, false},
                          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, true},
                          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN, false},
                          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, true},
                          Case{SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED, false},
                          Case{SDL_APP_WILLENTERBACKGROUND, SDL_WINDOWEVENT_NONE, true},
                          Case{SDL_APP_DIDENTERFOREGROUND, SDL_WINDOWEVENT_NONE, false},
                          Case{SDL_APP_DIDENTERBACKGROUND, SDL_WINDOWEVENT_NONE, true}}) {
        SDL_Event e = window(c.window);
        e.type = c.type;
        send(e);
        EXPECT_EQ(world_.inBackground(), c.away) << c.type << " " << int(c.window);
    }
    // In the background a click is dropped; the one that comes after the return counts.
    send(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 200));
    SDL_Event back{};
    back.type = SDL_APP_DIDENTERFOREGROUND;
    send(back);
    send(mouseButton(SDL_MOUSEBUTTONUP, 100, 200));
    const auto& events = frame();
    // The press sent while away is missing; what is left is the Cancel and the release that came
    // after the return.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEvent::Type::Cancel) << "the press before ends";
    EXPECT_EQ(events[1].type, PointerEvent::Type::Up);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    send(quit);
    EXPECT_TRUE(signals_.quit);
    SDL_Event lost{};
    lost.type = SDL_AUDIODEVICEREMOVED;
    // The microphone goes first, while the flag is still false; after the output's removal has set
    // it, the check could not tell the two apart.
    lost.adevice.iscapture = 1;
    send(lost);
    EXPECT_FALSE(signals_.audioOutputLost) << "a microphone is not the output";
    lost.adevice.iscapture = 0;
    send(lost);
    EXPECT_TRUE(signals_.audioOutputLost);
}

}  // namespace
}  // namespace engine

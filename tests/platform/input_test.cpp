/*
 * Checks how queued pointer, touch and key edges turn into the input state of each frame. A case
 * queues edges, either through Source() or as SDL events through HandleEvent, then calls Update
 * once per frame and reads the result. Edges that would cancel each other, such as the press and
 * release of one tap, are expected in successive frames, so that a quick tap is still seen. The
 * SDL cases also need a window, whose size converts SDL positions to input positions.
 */
#include <gtest/gtest.h>
#include <SDL.h>
#include "platform/input/Input.h"
#include <string>
#include "platform/render/Window.h"

using namespace Platform;

namespace {

// Expected state of button 0 in one frame. Down and up are edges that last a single frame, while
// held is a level: a press frame has down and held set, a release frame has only up.
struct Frame {
    bool down, held, up;
};


// The text in what tells the frames of a sequence apart, since a failure is reported at these
// shared lines and not at the caller's.
void ExpectFrame(const Input& in, Frame f, const char* what) {
    EXPECT_EQ(in.GetMouseButtonDown(0), f.down) << what << ": pressed this frame";
    EXPECT_EQ(in.GetMouseButton(0), f.held) << what << ": held";
    EXPECT_EQ(in.GetMouseButtonUp(0), f.up) << what << ": released this frame";
}

} // namespace

TEST(InputTest, ScriptedTapIsDownOneFrameAndUpTheNext) {
    Input input;
    // Tap queues the press and the release together. The first Update takes the press and leaves
    // the release for the second.
    input.Source().Tap({100, 200});
    ExpectFrame(input, {false, false, false}, "before the frame");
    input.Update();
    ExpectFrame(input, {true, true, false}, "frame 1");
    EXPECT_EQ(input.MousePosition(), Vec2(100, 200));
    input.Update();
    ExpectFrame(input, {false, false, true}, "frame 2");
    input.Update();
    ExpectFrame(input, {false, false, false}, "frame 3");
    EXPECT_EQ(input.Pending(), 0);
}

TEST(InputTest, PressHoldMoveReleaseSequence) {
    Input input;
    auto& src = input.Source();
    src.Press({10, 10});
    input.Update();
    ExpectFrame(input, {true, true, false}, "press");
    // Nothing is queued for this frame, so the press edge is gone while the button stays held.
    input.Update();
    ExpectFrame(input, {false, true, false}, "hold");
    src.Move({30, 40});
    src.Move({50, 60});
    input.Update();
    ExpectFrame(input, {false, true, false}, "drag");
    EXPECT_EQ(input.MousePosition(), Vec2(50, 60)) << "all moves of a frame apply";
    // These three edges take three updates, because each one flips the button: the release at (55,
    // 65), then the press and the release at (70, 70).
    src.Release({55, 65});
    src.Press({70, 70}); // a second tap queued in the same frame waits
    src.Release({70, 70});
    input.Update();
    ExpectFrame(input, {false, false, true}, "release");
    EXPECT_EQ(input.MousePosition(), Vec2(55, 65));
    input.Update();
    ExpectFrame(input, {true, true, false}, "second press");
    input.Update();
    ExpectFrame(input, {false, false, true}, "second release");
    // Stray or repeated edges change nothing.
    src.Release({1, 1});
    input.Update();
    ExpectFrame(input, {false, false, false}, "stray release");
}

TEST(InputTest, SdlMouseAndFingerEventsTakeTheSamePath) {
    Window window({"test", 540, 960, true, true});
    Input input;
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 160; // window coordinates: y down
    input.HandleEvent(e, window);
    // The event is reused with only its type changed, so the release carries the same button and
    // position as the press.
    e.type = SDL_MOUSEBUTTONUP;
    input.HandleEvent(e, window);
    input.Update();
    ExpectFrame(input, {true, true, false}, "mouse down");
    // Input coordinates have y pointing up, so window y 160 becomes 960 - 160 = 800, while x stays
    // 100.
    EXPECT_EQ(input.MousePosition(), Vec2(100, 800));
    input.Update();
    ExpectFrame(input, {false, false, true}, "mouse up");

    // Mouse events SDL synthesises from touches are ignored; the finger drives the pointer.
    SDL_Event synth{};
    synth.type = SDL_MOUSEBUTTONDOWN;
    synth.button.which = SDL_TOUCH_MOUSEID;
    synth.button.button = SDL_BUTTON_LEFT;
    input.HandleEvent(synth, window);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 7;
    // SDL gives finger positions as fractions of the window, unlike the mouse: x is 0.5 * 540 =
    // 270 and y, counted from the bottom, is (1 - 0.25) * 960 = 720.
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.25f;
    input.HandleEvent(f, window);
    input.Update();
    ExpectFrame(input, {true, true, false}, "finger down");
    EXPECT_EQ(input.MousePosition(), Vec2(270, 720));
    // Asserted, because the next line dereferences the touch.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Began);

    f.type = SDL_FINGERMOTION;
    f.tfinger.x = 0.6f;
    input.HandleEvent(f, window);
    input.Update();
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Moved);
    // The finger moved by 0.1 of the width, 0.1 * 540 = 54. The tolerance is there because 0.6f
    // and 0.5f do not differ by exactly 0.1.
    EXPECT_NEAR(input.GetTouch(0)->deltaPosition.x, 54, 1e-3);
    // Without a new motion event the touch stays listed, but it no longer counts as moved.
    input.Update();
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Stationary);

    f.type = SDL_FINGERUP;
    input.HandleEvent(f, window);
    input.Update();
    ExpectFrame(input, {false, false, true}, "finger up");
    // A lifted finger is still listed in the frame in which it ends, so that a reader can see the
    // Ended phase; the next Update removes it.
    EXPECT_EQ(input.GetTouch(0)->phase, TouchPhase::Ended);
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);

    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_AC_BACK;
    input.HandleEvent(k, window);
    input.Update();
    // The back key is reported as an edge, for one frame, and has to be gone after the next
    // Update.
    EXPECT_TRUE(input.BackPressed());
    input.Update();
    EXPECT_FALSE(input.BackPressed());
    k.key.keysym.sym = SDLK_ESCAPE;
    k.key.repeat = 1; // auto-repeat is not a new press
    input.HandleEvent(k, window);
    input.Update();
    EXPECT_FALSE(input.BackPressed());
}

TEST(InputTest, TextKeysArriveOneAFrame) {
    Input input;
    Window window({"test", 540, 960, true, true});
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    // Digits from the top row and from the keypad must give the same characters. Tab is in the
    // list as a key that yields no text.
    for (SDL_Keycode sym : {SDLK_7, SDLK_KP_0, SDLK_KP_9, SDLK_BACKSPACE, SDLK_TAB, SDLK_a}) {
        k.key.keysym.sym = sym;
        input.HandleEvent(k, window);
    }
    std::string seen;
    for (int frame = 0; frame < 6; ++frame) {
        input.Update();
        // KeyDown is 0 in a frame without a key, which is written as a dot to keep the frames
        // countable.
        seen += input.KeyDown() ? input.KeyDown() : '.';
    }
    // Six keys went in and five come out, one per frame. Tab does not even use up a frame: 'a'
    // follows Backspace directly and the dot is in the sixth place.
    EXPECT_EQ(seen, std::string("709") + Input::Backspace + "a.");
    k.key.keysym.sym = SDLK_5;
    k.key.repeat = 1;
    input.HandleEvent(k, window);
    // Queued after the repeated 5, so reading '3' in the very next frame shows that the repeat was
    // dropped and not queued.
    input.Source().Key('3');
    input.Update();
    EXPECT_EQ(input.KeyDown(), '3');
    EXPECT_FALSE(input.BackPressed());
}

// A held key stays held until its release; a press and release queued together are held for one
// frame; letters, space and function keys come from SDL as keys; a stray release does nothing.
TEST(InputTest, HeldKeysFollowDownAndUp) {
    Input input;
    Window window({"test", 540, 960, true, true});
    SDL_Event k{};
    // Only queues the edge; the state changes at the next Update. The shared event keeps its
    // repeat field at 0, so each key down counts as a new press.
    auto sdl = [&](Uint32 type, SDL_Keycode sym) {
        k.type = type;
        k.key.keysym.sym = sym;
        input.HandleEvent(k, window);
    };
    sdl(SDL_KEYDOWN, SDLK_h);
    input.Update();
    EXPECT_EQ(input.KeyDown(), 'h');
    EXPECT_TRUE(input.KeyHeld('h'));
    input.Update();
    EXPECT_EQ(input.KeyDown(), 0);
    EXPECT_TRUE(input.KeyHeld('h'));
    sdl(SDL_KEYUP, SDLK_h);
    input.Update();
    EXPECT_FALSE(input.KeyHeld('h'));

    // Both edges are queued before any Update. The first Update takes the press and the second the
    // release, so a fast keystroke is not lost.
    sdl(SDL_KEYDOWN, SDLK_SPACE);
    sdl(SDL_KEYUP, SDLK_SPACE);
    input.Update();
    EXPECT_TRUE(input.KeyHeld(' '));
    input.Update();
    EXPECT_FALSE(input.KeyHeld(' '));

    sdl(SDL_KEYDOWN, SDLK_F5);
    input.Update();
    EXPECT_EQ(input.KeyDown(), Input::Function(5));
    sdl(SDL_KEYUP, SDLK_F5);
    input.Source().KeyUp('q'); // never went down
    input.Update();
    EXPECT_FALSE(input.KeyHeld(Input::Function(5)));
    EXPECT_FALSE(input.KeyHeld('q'));
    // The stray release of 'q' has to leave the queue as well, or it would hold up later edges.
    EXPECT_EQ(input.Pending(), 0);

    input.Source().Key('x');
    input.Update();
    // Reset lets go of a held key without a release having been queued.
    input.Reset();
    EXPECT_FALSE(input.KeyHeld('x'));
}

TEST(InputTest, SecondFingerIsATouchButNotThePrimaryButton) {
    Input input;
    auto& src = input.Source();
    // Finger 1 touches first and becomes the primary one, which drives button 0 and the mouse
    // position. Finger 2 shows up in the touch list alone.
    src.TouchDown(1, {10, 10});
    src.TouchDown(2, {300, 300});
    input.Update();
    EXPECT_EQ(input.TouchCount(), 2);
    ExpectFrame(input, {true, true, false}, "first finger");
    EXPECT_EQ(input.MousePosition(), Vec2(10, 10));
    src.TouchUp(2, {300, 300});
    src.TouchMove(1, {20, 20});
    input.Update();
    ExpectFrame(input, {false, true, false}, "second finger lifts");
    // The second finger keeps its place in the list during the frame in which it ends.
    EXPECT_EQ(input.Touches()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(input.MousePosition(), Vec2(20, 20));
    // The primary lifts and a new finger taps within one frame: the new finger waits a frame so
    // that its press and the old release stay in different frames, then taps normally.
    src.TouchUp(1, {20, 20});
    src.TouchDown(3, {5, 5});
    src.TouchUp(3, {5, 5});
    input.Update();
    ExpectFrame(input, {false, false, true}, "primary lifts");
    // Finger 2 left the list after its Ended frame and finger 3 is still waiting, so the one entry
    // is finger 1.
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    input.Update();
    ExpectFrame(input, {true, true, false}, "new finger presses");
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.Touches()[0].fingerId, 3);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.MousePosition(), Vec2(5, 5));
    input.Update();
    ExpectFrame(input, {false, false, true}, "new finger lifts");
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    // Still queued when Reset runs, so Reset has to drop waiting edges as well as the current
    // state.
    src.TouchDown(4, {1, 1});
    input.Reset();
    input.Update();
    EXPECT_EQ(input.TouchCount(), 0);
    ExpectFrame(input, {false, false, false}, "after reset");
}

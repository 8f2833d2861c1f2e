#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <set>
#include <vector>
#include "platform/core/Math.h"

union SDL_Event;

namespace Platform {

class Window;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    std::int64_t fingerId = 0;
    Vec2 position;      // screen pixels, y up
    Vec2 deltaPosition; // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// One pointer or key happening, as queued for the next frame. SDL events and scripted input
// become the same records.
struct InputEvent {
    enum class Kind { ButtonDown, ButtonUp, Move, FingerDown, FingerUp, FingerMove, FingerCancel, Back, Key, KeyUp };
    Kind kind = Kind::Move;
    int button = 0;     // 0 primary, 1 secondary, 2 middle
    std::int64_t fingerId = 0;
    Vec2 position;      // screen pixels, y up
    char key = 0;       // Key, KeyUp: see Input::IsKey
};

class Input;

// Scripted input for tests, walkthroughs and tools. Everything is queued and goes through the same
// path as SDL events, taking effect at the next Input::Update.
class InputSource {
public:
    explicit InputSource(Input& input) : _input(input) {}
    void Move(Vec2 screen);
    void Press(Vec2 screen, int button = 0);
    void Release(Vec2 screen, int button = 0);
    // Press then release: down for one frame, up the next.
    void Tap(Vec2 screen, int button = 0);
    void TouchDown(std::int64_t fingerId, Vec2 screen);
    void TouchMove(std::int64_t fingerId, Vec2 screen);
    void TouchUp(std::int64_t fingerId, Vec2 screen);
    void Back();
    // A key going down (digits, letters, space, Backspace, function keys: Input::IsKey).
    void Key(char key);
    // The key coming back up.
    void KeyUp(char key);

private:
    Input& _input;
};

// Per-frame pointer, touch and back-key state. The frame loop feeds every SDL event to
// HandleEvent and calls Update once at the start of the frame; queries then describe that frame.
//
// The primary button (0) is the left mouse button, or the first finger on touch screens (a finger
// that lands while another is down does not drive it). SDL's mouse events synthesised from
// touches are ignored, so a touch counts once. Each frame applies queued events up to the second
// change of the same button or finger, so a press and its release always land in different frames
// (pressed this frame, then released the next).
class Input {
public:
    Input() : _source(*this) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // Queues an SDL event, converting window coordinates to screen pixels with the window.
    void HandleEvent(const SDL_Event& event, const Window& window);
    void Enqueue(const InputEvent& event) {
        if (_observer) _observer(event);
        _queue.push_back(event);
    }
    // Sees every event as it is queued, from SDL or scripted (a recorder); empty to stop.
    void SetObserver(std::function<void(const InputEvent&)> observer) { _observer = std::move(observer); }
    // Starts a frame: clears last frame's edges and applies queued events.
    void Update();

    // Buttons: pressed this frame, held, released this frame.
    bool GetMouseButtonDown(int button = 0) const;
    bool GetMouseButton(int button = 0) const;
    bool GetMouseButtonUp(int button = 0) const;
    // Pointer position in screen pixels (y up): the mouse, or the primary finger.
    Vec2 MousePosition() const { return _position; }

    int TouchCount() const { return static_cast<int>(_touches.size()); }
    const std::vector<Touch>& Touches() const { return _touches; }
    const Touch* GetTouch(int index) const;

    // Esc or the phone's back key went down this frame.
    bool BackPressed() const { return _back; }
    // The key that went down this frame, or 0. One key a frame: a second one queued in the same
    // frame waits for the next. Keys are digits '0' to '9', lower-case letters 'a' to 'z', ' ',
    // Backspace and the function keys F1 to F12 (Input::Function(n)).
    static constexpr char Backspace = '\b';
    static constexpr char Function(int n) { return static_cast<char>(0x10 + n); }
    static constexpr bool IsKey(char k) {
        return (k >= '0' && k <= '9') || (k >= 'a' && k <= 'z') || k == ' ' || k == Backspace ||
               (k >= Function(1) && k <= Function(12));
    }
    char KeyDown() const { return _key; }
    // Whether the key is down (went down and has not come up yet). A key that goes down and up
    // in the same frame is held for that frame and released the next.
    bool KeyHeld(char key) const { return _keysHeld.count(key) > 0; }

    InputSource& Source() { return _source; }
    // Drops queued events and all state (a lost focus, a scene switch).
    void Reset();
    int Pending() const { return static_cast<int>(_queue.size()); }

private:
    static constexpr int kButtons = 3;
    void ApplyFinger(const InputEvent& e);

    InputSource _source;
    std::deque<InputEvent> _queue;
    bool _held[kButtons] = {};
    bool _down[kButtons] = {};
    bool _up[kButtons] = {};
    Vec2 _position;
    std::vector<Touch> _touches;
    std::int64_t _primaryFinger = -1; // finger driving button 0, -1 when none
    bool _back = false;
    std::function<void(const InputEvent&)> _observer;
    char _key = 0;
    std::set<char> _keysHeld;
};

} // namespace Platform

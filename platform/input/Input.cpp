/*
 * Turns SDL events and scripted input into one queue of InputEvents, and replays that queue into
 * the per-frame state the getters read. HandleEvent and InputSource only enqueue; the buttons,
 * touches and keys change when Update runs, so it belongs once per frame, after the events are in
 * and before the state is read. Update spreads quick changes over several frames, so that a press
 * and its release are each visible for a frame. The first finger down also acts as mouse button 0.
 */
#include "platform/input/Input.h"
#include <SDL.h>
#include <algorithm>
#include <set>
#include "platform/render/Window.h"

namespace Platform {

// ---- InputSource ----

void InputSource::Move(Vec2 p) { _input.Enqueue({InputEvent::Kind::Move, 0, 0, p}); }
void InputSource::Press(Vec2 p, int button) { _input.Enqueue({InputEvent::Kind::ButtonDown, button, 0, p}); }
void InputSource::Release(Vec2 p, int button) { _input.Enqueue({InputEvent::Kind::ButtonUp, button, 0, p}); }
// Both events are queued at once, yet Update reports the press in one frame and the release in the
// next, so a tap needs two updates to finish.
void InputSource::Tap(Vec2 p, int button) {
    Press(p, button);
    Release(p, button);
}
void InputSource::TouchDown(std::int64_t id, Vec2 p) { _input.Enqueue({InputEvent::Kind::FingerDown, 0, id, p}); }
void InputSource::TouchMove(std::int64_t id, Vec2 p) { _input.Enqueue({InputEvent::Kind::FingerMove, 0, id, p}); }
void InputSource::TouchUp(std::int64_t id, Vec2 p) { _input.Enqueue({InputEvent::Kind::FingerUp, 0, id, p}); }
void InputSource::Back() { _input.Enqueue({InputEvent::Kind::Back, 0, 0, {}}); }
void InputSource::Key(char key) { _input.Enqueue({InputEvent::Kind::Key, 0, 0, {}, key}); }
void InputSource::KeyUp(char key) { _input.Enqueue({InputEvent::Kind::KeyUp, 0, 0, {}, key}); }

// ---- Input ----

namespace {
// SDL numbers the middle button 2 and the right one 3, while here right is 1 and middle is 2.
// Other buttons give -1, which the caller drops.
int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}
} // namespace

void Input::HandleEvent(const SDL_Event& e, const Window& window) {
    using K = InputEvent::Kind;
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) return; // fingers are handled as fingers
        int b = ButtonIndex(e.button.button);
        if (b < 0) return;
        Enqueue({e.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp, b, 0,
                 window.PointToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y))});
        return;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) return;
        Enqueue({K::Move, 0, 0, window.PointToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        K kind = e.type == SDL_FINGERDOWN ? K::FingerDown : e.type == SDL_FINGERUP ? K::FingerUp : K::FingerMove;
        // SDL gives finger positions as fractions of the window rather than in pixels, hence a
        // different conversion from the mouse's.
        Enqueue({kind, 0, static_cast<std::int64_t>(e.tfinger.fingerId), window.NormalizedToScreen(e.tfinger.x, e.tfinger.y)});
        return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        // Auto-repeat is dropped, so holding a key down counts as one press.
        if (e.key.repeat) return;
        const SDL_Keycode sym = e.key.keysym.sym;
        const bool down = e.type == SDL_KEYDOWN;
        if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) {
            // Back is a one-shot signal: the press is queued and the release is swallowed.
            if (down) Enqueue({K::Back, 0, 0, {}});
            return;
        }
        char key = 0;
        if (sym >= SDLK_0 && sym <= SDLK_9) key = static_cast<char>('0' + (sym - SDLK_0));
        else if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) key = static_cast<char>('1' + (sym - SDLK_KP_1));
        else if (sym == SDLK_KP_0) key = '0';
        else if (sym >= SDLK_a && sym <= SDLK_z) key = static_cast<char>('a' + (sym - SDLK_a));
        else if (sym == SDLK_SPACE) key = ' ';
        else if (sym == SDLK_BACKSPACE) key = Backspace;
        else if (sym >= SDLK_F1 && sym <= SDLK_F12) key = Function(1 + static_cast<int>(sym - SDLK_F1));
        if (key) Enqueue({down ? K::Key : K::KeyUp, 0, 0, {}, key});
        return;
    }
    default: return;
    }
}

void Input::Update() {
    using K = InputEvent::Kind;
    // Clears what lasts a single frame; _held and _keysHeld carry over until a release arrives.
    for (int b = 0; b < kButtons; ++b) _down[b] = _up[b] = false;
    _back = false;
    _key = 0;
    // A finished touch stays readable for the frame in which it ended and goes here, before new
    // events are read, so that the same id can land again.
    _touches.erase(std::remove_if(_touches.begin(), _touches.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   _touches.end());
    for (auto& t : _touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }

    // At most one change per button and per finger per frame: a later change waits for the next
    // frame, and so does everything queued after it, to keep the order.
    bool buttonChanged[kButtons] = {};
    std::set<std::int64_t> fingerChanged;
    std::set<char> keyChanged;
    auto findTouch = [&](std::int64_t id) {
        return std::find_if(_touches.begin(), _touches.end(), [&](const Touch& t) { return t.fingerId == id; });
    };

    while (!_queue.empty()) {
        // A copy of the front event, which stays queued until the pop at the bottom. Inside the
        // switch, break consumes the event, while return leaves it at the front for the next
        // Update.
        const InputEvent e = _queue.front();
        switch (e.kind) {
        case K::ButtonDown:
        case K::ButtonUp: {
            if (e.button < 0 || e.button >= kButtons) break;
            bool down = e.kind == K::ButtonDown;
            if (_held[e.button] == down) {
                _position = e.position;
                break; // no change: a repeated down or a stray up
            }
            // With down, up, down queued, the first frame reports the press, the second the
            // release and the third the new press.
            if (buttonChanged[e.button]) return;
            buttonChanged[e.button] = true;
            _held[e.button] = down;
            (down ? _down : _up)[e.button] = true;
            _position = e.position;
            break;
        }
        case K::Move:
            // Moves don't wait for a frame of their own: the last one before a stop sets the
            // position.
            _position = e.position;
            break;
        case K::FingerDown: {
            auto it = findTouch(e.fingerId);
            if (it != _touches.end()) {
                // The same finger landing again: only possible after its end this frame.
                if (fingerChanged.count(e.fingerId)) return;
                break;
            }
            // A finger takes over button 0 only if no other finger has it and the mouse isn't
            // holding it. This is decided on landing, so a finger already down is not promoted
            // when the primary one lifts.
            bool becomesPrimary = _primaryFinger < 0 && !_held[0];
            // If the primary finger lifted in this frame, button 0 has already changed; a new
            // finger waits, so the release is seen before the next press.
            if (fingerChanged.count(e.fingerId) || (becomesPrimary && buttonChanged[0])) return;
            fingerChanged.insert(e.fingerId);
            _touches.push_back(Touch{e.fingerId, e.position, {}, TouchPhase::Began});
            if (becomesPrimary) {
                _primaryFinger = e.fingerId;
                buttonChanged[0] = true;
                _held[0] = _down[0] = true;
                _position = e.position;
            }
            break;
        }
        case K::FingerMove: {
            auto it = findTouch(e.fingerId);
            if (it == _touches.end()) break;
            // A move after the end waits too. By the next frame the touch has been removed, so the
            // move is then dropped.
            if (it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
            // Several moves in a frame add up: from 10 to 14 and then to 20 gives 4 + 6 = 10.
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            // Began is kept, or a move in the same frame would hide the landing.
            if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
            if (e.fingerId == _primaryFinger) _position = e.position;
            break;
        }
        case K::FingerUp:
        case K::FingerCancel: {
            auto it = findTouch(e.fingerId);
            if (it == _touches.end()) break;
            bool primary = e.fingerId == _primaryFinger;
            // A finger that landed in this frame ends in the next one at the earliest, so its
            // Began phase can be seen. The primary finger also waits for button 0.
            if (fingerChanged.count(e.fingerId) || (primary && buttonChanged[0])) return;
            fingerChanged.insert(e.fingerId);
            it->deltaPosition = it->deltaPosition + (e.position - it->position);
            it->position = e.position;
            it->phase = e.kind == K::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
            if (primary) {
                _primaryFinger = -1;
                buttonChanged[0] = true;
                _held[0] = false;
                _up[0] = true;
                _position = e.position;
            }
            break;
        }
        case K::Back:
            _back = true;
            break;
        case K::Key:
            if (!IsKey(e.key)) break;
            // _key holds one character, so "12" typed within a frame arrives as '1' now and '2' in
            // the next frame.
            if (_key || keyChanged.count(e.key)) return;
            keyChanged.insert(e.key);
            _key = e.key;
            _keysHeld.insert(e.key);
            break;
        case K::KeyUp:
            if (!_keysHeld.count(e.key)) break; // a stray release
            // The release of a key pressed in this frame waits, so the key counts as held for at
            // least one frame.
            if (keyChanged.count(e.key)) return;
            keyChanged.insert(e.key);
            _keysHeld.erase(e.key);
            break;
        }
        _queue.pop_front();
    }
}

bool Input::GetMouseButtonDown(int b) const { return b >= 0 && b < kButtons && _down[b]; }
bool Input::GetMouseButton(int b) const { return b >= 0 && b < kButtons && _held[b]; }
bool Input::GetMouseButtonUp(int b) const { return b >= 0 && b < kButtons && _up[b]; }

// The pointer leads into _touches, so it shouldn't be kept past the next Update or Reset, which
// can move or remove the elements.
const Touch* Input::GetTouch(int index) const {
    return index >= 0 && index < TouchCount() ? &_touches[index] : nullptr;
}

// Forgets held buttons and keys without reporting a release. When the real release arrives later,
// Update finds nothing held and treats it as a stray one.
void Input::Reset() {
    _queue.clear();
    for (int b = 0; b < kButtons; ++b) _held[b] = _down[b] = _up[b] = false;
    _touches.clear();
    _primaryFinger = -1;
    _back = false;
    _key = 0;
    _keysHeld.clear();
}

} // namespace Platform

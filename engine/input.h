#pragma once
// Input: the front end (or a test) queues raw events; the engine delivers them at the start of a frame.
//
// Pointer routing: a press goes to the top-most graphic under the pointer that accepts raycasts (the
// later-drawn wins; a fade group with blocks-input off lets the pointer through its subtree). From that
// graphic up through its ancestors, the nearest component that wants a notification receives it, each
// kind separately (press, click, drag). A press that moves at least the drag threshold becomes a drag:
// begin drag, drag on every move, end drag on release; a release that ends a drag is not a tap. A tap is
// reported when the release happens over the same click receiver that took the press.

#include <deque>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/object.h"

namespace engine {

class Graphic;
class InputField;
class FullScreenAd;
class Engine;

struct PointerEvent {
    Vec2 position;       // screen pixels, y down
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // movement since the last notification
};

enum class KeyCode { Back, Backspace, Enter, Left, Right, Home, End, Delete };

struct InputEvent {
    enum class Kind { PointerDown, PointerMove, PointerUp, Key, Text, Resize } kind = Kind::PointerMove;
    Vec2 position;
    KeyCode key = KeyCode::Back;
    std::string text;
    int width = 0, height = 0;
    float pixelScale = 0;
};

class Input {
public:
    // Queueing (front end, tests).
    void PointerDown(Vec2 screen) { Push(InputEvent::Kind::PointerDown, screen); }
    void PointerMove(Vec2 screen) { Push(InputEvent::Kind::PointerMove, screen); }
    void PointerUp(Vec2 screen) { Push(InputEvent::Kind::PointerUp, screen); }
    void Key(KeyCode key) {
        Push(InputEvent::Kind::Key, {});
        queue_.back().key = key;
    }
    void BackKey() { Key(KeyCode::Back); }
    // Typed or pasted text; ill-formed UTF-8 bytes are dropped here, where the text enters.
    void Text(std::string utf8);
    void Resize(int w, int h, float pixelScale = 0) {
        Push(InputEvent::Kind::Resize, {});
        queue_.back().width = w;
        queue_.back().height = h;
        queue_.back().pixelScale = pixelScale;
    }
    bool HasQueued() const { return !queue_.empty(); }

    // Reading (game code).
    // True in the frame in which the back key (Escape, the phone's back key) went down.
    bool GetBackKeyDown() const { return backKeyDown_; }
    bool PointerPressed() const { return pressed_; }
    Vec2 PointerPosition() const { return position_; }
    // Only the first finger is a pointer when multi-touch is off (the default).
    bool multiTouchEnabled = false;
    // How far a press must move before it becomes a drag, in density-independent units: device pixels
    // divided by the screen's pixel scale, so a finger travels the same distance on any screen.
    float dragThreshold = 10;

    // The text field receiving typed text, if any; the front end shows the keyboard while one is focused.
    InputField* FocusedField() const { return focused_.Get(); }
    void Focus(InputField* field);
    bool WantsTextInput() const { return focused_.Get() != nullptr; }

    // A full-screen ad covering the game takes the back key, as on a phone: while it shows, back
    // closes it and GetBackKeyDown stays false. The ad sets itself when it opens.
    void SetBackKeyOverlay(FullScreenAd* ad);
    FullScreenAd* BackKeyOverlay() const;

    // Topmost raycast graphic under a screen point (nullptr: none).
    Graphic* Raycast(Engine& engine, Vec2 screen) const;

private:
    friend class Engine;
    void Push(InputEvent::Kind kind, Vec2 p) {
        InputEvent e;
        e.kind = kind;
        e.position = p;
        queue_.push_back(std::move(e));
    }
    void Deliver(Engine& engine);
    void HandleDown(Engine& engine, Vec2 p);
    void HandleMove(Engine& engine, Vec2 p);
    void HandleUp(Engine& engine, Vec2 p);

    std::deque<InputEvent> queue_;
    bool backKeyDown_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    Vec2 position_;
    Vec2 pressPosition_;
    Vec2 lastPosition_;
    Ref<Component> downTarget_;
    Ref<Component> clickTarget_;
    Ref<Component> dragTarget_;
    Ref<InputField> focused_;
    Ref<FullScreenAd> overlay_;
};

}  // namespace engine

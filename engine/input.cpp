/*
 * Queues input events and hands them out once per frame. Deliver passes pointer events to
 * HandleDown, HandleMove and HandleUp, which share the state of one press: its start, the last
 * position, and the components chosen to receive down, click and drag. These are picked at the
 * press by Raycast and FindReceiver and kept until the release. Text and keys go to the focused
 * field, and a back key that no field takes goes to a showing ad or else sets backKeyDown_.
 */
#include "engine/input.h"

#include "engine/ads_sdk.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "engine/utf8.h"

namespace engine {

namespace {

// Graphics of one canvas that can take the pointer, in drawing order.
void CollectRaycastTargets(const GameObject& obj, std::vector<Graphic*>& out, bool isRoot) {
    if (!obj.activeInHierarchy() || obj.IsDestroyPending()) return;
    if (!isRoot && obj.GetComponent<Canvas>()) return;  // a nested canvas is routed on its own
    // An enabled group that does not block raycasts takes its whole subtree out of hit testing,
    // not just its own graphics.
    if (auto* g = obj.GetComponent<FadeGroup>(); g && g->enabled() && !g->blocksRaycasts) return;
    for (auto* gr : obj.GetComponents<Graphic>())
        if (gr->enabled() && gr->raycastTarget) out.push_back(gr);
    for (size_t i = 0; i < obj.ChildCount(); ++i) CollectRaycastTargets(obj.Child(i), out, false);
}

// Nearest component from `obj` upwards that wants one of the events in `mask`.
Component* FindReceiver(GameObject* obj, uint32_t mask) {
    for (GameObject* o = obj; o; o = o->parent()) {
        for (size_t i = 0; i < o->ComponentCount(); ++i) {
            Component& c = o->ComponentAt(i);
            if ((c.PointerEvents() & mask) && c.isActiveAndEnabled()) return &c;
        }
        // The canvas object's own components are still asked, but the search never climbs past it
        // into an enclosing canvas.
        if (o->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// Checked again before each callback, since an earlier handler may have disabled or destroyed the
// target.
bool Alive(const Ref<Component>& r) { return r && r->isActiveAndEnabled(); }

}  // namespace

Graphic* Input::Raycast(Engine& engine, Vec2 screen) const {
    auto canvases = engine.CanvasesInDrawOrder();
    std::vector<Graphic*> targets;
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* c = *it;
        if (!c->IsVisible()) continue;
        targets.clear();
        CollectRaycastTargets(c->gameObject(), targets, true);
        // Both loops run backwards through drawing order, so the graphic drawn last wins. It wins
        // even if nothing above it in the hierarchy handles the event, and so covers whatever lies
        // beneath.
        for (auto g = targets.rbegin(); g != targets.rend(); ++g)
            if ((*g)->HitTest(screen)) return *g;
    }
    return nullptr;
}

void Input::Text(std::string utf8) {
    Push(InputEvent::Kind::Text, {});
    queue_.back().text = IsValidUtf8(utf8) ? std::move(utf8) : ValidUtf8(utf8, "");
}

void Input::Focus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Focus moves before the callbacks run, so an onEndEdit handler already sees the new state.
    focused_ = Ref<InputField>(field);
    if (old) {
        old->Refresh();
        old->onEndEdit.Invoke(old->text());
    }
    if (field) field->Refresh();
}

void Input::SetBackKeyOverlay(FullScreenAd* ad) { overlay_.Reset(ad); }

FullScreenAd* Input::BackKeyOverlay() const {
    FullScreenAd* ad = overlay_.Get();
    // An overlay that is set but not showing counts as none, which leaves the back key to the
    // game.
    return ad && ad->IsShowing() ? ad : nullptr;
}

void Input::Deliver(Engine& engine) {
    // Cleared ahead of the early return below; otherwise one back key would stay down through all
    // the following frames without input.
    backKeyDown_ = false;
    // Most frames have no input; an empty deque still allocates, so do not make one.
    if (queue_.empty()) return;
    // Events queued while handlers run are delivered in the next frame.
    std::deque<InputEvent> events;
    events.swap(queue_);
    for (auto& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown:
                HandleDown(engine, e.position);
                break;
            case InputEvent::Kind::PointerMove:
                HandleMove(engine, e.position);
                break;
            case InputEvent::Kind::PointerUp:
                HandleUp(engine, e.position);
                break;
            case InputEvent::Kind::Resize:
                // Applied in queue order, so pointer events queued after a resize are tested
                // against the new layout.
                engine.SetScreenSize(e.width, e.height, e.pixelScale);
                break;
            case InputEvent::Kind::Text:
                if (InputField* f = focused_.Get()) f->InsertText(e.text);
                break;
            case InputEvent::Kind::Key:
                if (InputField* f = focused_.Get()) {
                    // With the keyboard up, back and enter close it, as on a phone.
                    if (e.key == KeyCode::Backspace)
                        f->Backspace();
                    else if (e.key == KeyCode::Enter || e.key == KeyCode::Back)
                        f->EndEdit();
                    // A focused field uses up every key, even one it ignores, so back closes the
                    // field before it can reach an ad or the game.
                    break;
                }
                if (e.key == KeyCode::Back) {
                    if (FullScreenAd* ad = BackKeyOverlay()) {
                        ad->Close();
                        break;
                    }
                    backKeyDown_ = true;
                }
                break;
        }
    }
}

void Input::HandleDown(Engine& engine, Vec2 p) {
    if (pressed_) HandleUp(engine, lastPosition_);  // a lost release: end the old press first
    pressed_ = true;
    dragging_ = false;
    position_ = pressPosition_ = lastPosition_ = p;
    Graphic* hit = Raycast(engine, p);
    GameObject* obj = hit ? &hit->gameObject() : nullptr;
    // The three receivers are looked up separately, so a press on a button inside a draggable list
    // can click the button or drag the list.
    downTarget_ = Ref<Component>(obj ? FindReceiver(obj, kPointerDown) : nullptr);
    clickTarget_ = Ref<Component>(obj ? FindReceiver(obj, kPointerClick) : nullptr);
    dragTarget_ = Ref<Component>(obj ? FindReceiver(obj, kDrag | kBeginDrag) : nullptr);
    // Pressing anywhere but on the focused field, empty space included, ends its editing before
    // the press is reported.
    if (InputField* f = focused_.Get(); f && clickTarget_.Get() != f) Focus(nullptr);
    PointerEvent ev{p, p, {}};
    if (Alive(downTarget_)) downTarget_->OnPointerDown(ev);
}

void Input::HandleMove(Engine& engine, Vec2 p) {
    const Vec2 delta = p - lastPosition_;
    position_ = p;
    if (!pressed_) {
        lastPosition_ = p;
        return;
    }
    PointerEvent ev{p, pressPosition_, delta};
    // The threshold is in screen units: at a pixelScale of 2 the pointer must travel twice as many
    // pixels before a drag begins. The move that crosses it sends both OnBeginDrag and OnDrag,
    // with a delta covering that move alone.
    if (!dragging_ && Alive(dragTarget_) &&
        (p - pressPosition_).Length() >= dragThreshold * engine.pixelScale()) {
        dragging_ = true;
        if (dragTarget_->PointerEvents() & kBeginDrag) dragTarget_->OnBeginDrag(ev);
    }
    if (dragging_ && Alive(dragTarget_) && (dragTarget_->PointerEvents() & kDrag)) dragTarget_->OnDrag(ev);
    lastPosition_ = p;
}

void Input::HandleUp(Engine& engine, Vec2 p) {
    if (!pressed_) return;
    // A release at a new position is first handled as a move, so it can still start a drag, and a
    // press that became a drag does not click.
    if (!(p == lastPosition_)) HandleMove(engine, p);
    pressed_ = false;
    position_ = p;
    PointerEvent ev{p, pressPosition_, p - lastPosition_};
    if (Alive(downTarget_)) downTarget_->OnPointerUp(ev);
    if (dragging_) {
        if (Alive(dragTarget_) && (dragTarget_->PointerEvents() & kEndDrag)) dragTarget_->OnEndDrag(ev);
    } else if (Alive(clickTarget_)) {
        Graphic* hit = Raycast(engine, p);
        Component* releaseClick = hit ? FindReceiver(&hit->gameObject(), kPointerClick) : nullptr;
        // Receivers are compared, not graphics: pressing a button's icon and releasing on its
        // label still clicks, while releasing over another receiver does not.
        if (releaseClick == clickTarget_.Get()) clickTarget_->OnPointerClick(ev);
    }
    dragging_ = false;
    downTarget_.Reset();
    clickTarget_.Reset();
    dragTarget_.Reset();
}

}  // namespace engine

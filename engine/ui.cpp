/*
 * Places canvases and cameras on the screen and gives UI elements their hit tests, press states
 * and text editing. A canvas gets the screen's size in its own units and a scale to world units,
 * so elements below it need only their transforms; pointer positions take the way back through the
 * nearest canvas. Most setters return early on an equal value and otherwise mark a visual change.
 * Selectable holds the press and tint state that Button, Toggle and InputField build on, and fade
 * groups up the parent chain can dim or block what lies below them.
 */
#include "engine/ui.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/engine.h"
#include "engine/utf8.h"

namespace engine {

namespace {
std::atomic<uint64_t> nextCanvasSerial{1};
}

// --- Camera ----------------------------------------------------------------------------------------

void Camera::SetOrthographicSize(float s) {
    // Kept above zero because WorldToScreen divides by the units per pixel derived from it.
    orthographicSize_ = s > 0 ? s : 0.001f;
    gameObject().MarkVisualChange();
}

// The orthographic size is half the visible height: size 5 on a 1080 pixel high screen gives 10 /
// 1080, about 0.00926 units.
float Camera::UnitsPerPixel() const {
    const int h = std::max(1, engine().screenHeight());
    return 2.f * orthographicSize_ / static_cast<float>(h);
}

// Screen y grows downwards and world y upwards, hence the minus. With size 5 and the camera at the
// origin, world y 5 lands on pixel row 0. Only the camera's position counts, not its rotation or
// scale.
Vec2 Camera::WorldToScreen(Vec2 world) const {
    const Vec3 c = transform().position();
    const float upp = UnitsPerPixel();
    return {engine().screenWidth() / 2.f + (world.x - c.x) / upp,
            engine().screenHeight() / 2.f - (world.y - c.y) / upp};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const Vec3 c = transform().position();
    const float upp = UnitsPerPixel();
    return {c.x + (screen.x - engine().screenWidth() / 2.f) * upp,
            c.y - (screen.y - engine().screenHeight() / 2.f) * upp};
}

// --- Canvas ----------------------------------------------------------------------------------------

float Canvas::ScaleFactor() const {
    // The lower bounds of 1 here and below prevent division by zero and keep the logarithms
    // finite.
    const float w = static_cast<float>(std::max(1, engine().screenWidth()));
    const float h = static_cast<float>(std::max(1, engine().screenHeight()));
    const float sx = w / std::max(1.f, referenceResolution.x);
    const float sy = h / std::max(1.f, referenceResolution.y);
    // For a 540x1920 screen and a 1080x1920 reference, sx is 0.5 and sy is 1: Expand gives 0.5,
    // Shrink 1, and an even match 2^-0.5, about 0.71.
    switch (screenMatch) {
        case ScreenMatch::Expand:
            return std::min(sx, sy);
        case ScreenMatch::Shrink:
            return std::max(sx, sy);
        case ScreenMatch::MatchWidthOrHeight: {
            // Blend in log space, so that halfway means the geometric mean.
            const float m = Clamp01(matchWidthOrHeight);
            return std::pow(2.f, Lerp(std::log2(sx), std::log2(sy), m));
        }
    }
    return sx;
}

// The screen in canvas units. A 540x1920 screen at factor 0.5 is 1080x3840 units, so Expand shows
// at least the whole reference area.
Vec2 Canvas::Size() const {
    const float s = ScaleFactor();
    return {engine().screenWidth() / s, engine().screenHeight() / s};
}

void Canvas::Awake() {
    serial_ = nextCanvasSerial.fetch_add(1);
    Refresh();
}

void Canvas::OnEnable() {
    Refresh();
    // The epoch goes up when blur is switched on and when a canvas with blur is enabled; switching
    // it off leaves the count alone.
    if (blurBehind_) ++blurEpoch_;
    gameObject().MarkVisualChange();
}

void Canvas::SetBlurBehind(bool on) {
    if (on == blurBehind_) return;
    blurBehind_ = on;
    if (on) ++blurEpoch_;
    gameObject().MarkVisualChange();
}

void Canvas::LateUpdate() {
    Camera* cam = worldCamera.Get();
    const Vec3 camPos = cam ? cam->transform().position() : Vec3{};
    const float scale = ScaleFactor() * (cam ? cam->UnitsPerPixel() : 1.f);
    // Compared with what the last Refresh recorded, so an unchanged view costs no transform
    // writes.
    if (!(camPos == lastCameraPosition_) || scale != lastScale_) Refresh();
}

void Canvas::SetWorldSpace(bool on) {
    if (on == worldSpace_) return;
    worldSpace_ = on;
    Refresh();
    gameObject().MarkVisualChange();
}

void Canvas::Refresh() {
    Transform& t = transform();
    if (worldSpace_) {
        // World units: never scaled to the screen (it may have been before the switch was set).
        if (!(t.localScale() == Vec3{1, 1, 1})) t.SetLocalScale({1, 1, 1});
        Camera* cam = worldCamera.Get();
        // Recorded although unused in world space; otherwise LateUpdate would see a difference and
        // call Refresh every frame.
        lastScale_ = ScaleFactor() * (cam ? cam->UnitsPerPixel() : 1.f);
        lastCameraPosition_ = cam ? cam->transform().position() : Vec3{};
        return;
    }
    t.SetSizeDelta(Size());
    Camera* cam = worldCamera.Get();
    // Canvas units to pixels, then pixels to world units. At factor 1 with camera size 5 on 1080
    // rows, 1080 units times 0.00926 fill the camera's 10 units of height. Without a camera one
    // world unit is one pixel.
    const float s = ScaleFactor() * (cam ? cam->UnitsPerPixel() : 1.f);
    lastScale_ = s;
    lastCameraPosition_ = cam ? cam->transform().position() : Vec3{};
    t.SetLocalScale({s, s, 1});
    // Centres the canvas on the camera but keeps its own z.
    t.SetPosition({lastCameraPosition_.x, lastCameraPosition_.y, t.position().z});
}

bool Canvas::IsVisible() const {
    if (!isActiveAndEnabled()) return false;
    if (worldCamera) return worldCamera->isActiveAndEnabled();
    return true;
}

Vec2 Canvas::WorldToScreen(Vec2 world) const {
    if (Camera* cam = worldCamera.Get()) return cam->WorldToScreen(world);
    return {engine().screenWidth() / 2.f + world.x, engine().screenHeight() / 2.f - world.y};
}

Vec2 Canvas::ScreenToWorld(Vec2 screen) const {
    if (Camera* cam = worldCamera.Get()) return cam->ScreenToWorld(screen);
    return {screen.x - engine().screenWidth() / 2.f, engine().screenHeight() / 2.f - screen.y};
}

// --- Graphic ---------------------------------------------------------------------------------------

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    gameObject().MarkVisualChange();
}

void Graphic::SetStateTint(Color c) {
    if (c == stateTint_) return;
    stateTint_ = c;
    gameObject().MarkVisualChange();
}

// The nearest canvas wins, starting with the object itself, and a disabled one counts too.
Canvas* Graphic::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c;
    return nullptr;
}

bool Graphic::HitTest(Vec2 screen) const {
    const Canvas* c = canvas();
    if (!c) return false;
    // The point goes from screen to world to local space, so rotated and scaled elements are
    // tested against their plain rectangle. Alpha and enabled state play no part.
    const Vec2 world = c->ScreenToWorld(screen);
    // An element scaled to nothing covers no point (its matrix has no inverse).
    const Affine2 m = transform().WorldMatrix();
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    const Vec2 local = m.Inverse().Apply(world);
    return transform().LocalRect().Contains(local);
}

// Nested groups multiply: two at 0.5 give 0.25. Disabled groups are skipped.
float Graphic::InheritedAlpha() const {
    float a = 1;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<FadeGroup>(); g && g->enabled()) a *= g->alpha();
    return a;
}

// --- Image -----------------------------------------------------------------------------------------

void Image::SetSprite(SpritePtr s) {
    if (s == sprite_) return;
    sprite_ = std::move(s);
    gameObject().MarkVisualChange();
}

void Image::SetFillAmount(float f) {
    // Clamped before the comparison, so setting 1.5 on a full image is no change.
    f = Clamp01(f);
    if (f == fillAmount_) return;
    fillAmount_ = f;
    gameObject().MarkVisualChange();
}

void Image::SetNativeSize() {
    // Gives the sprite's size only while both anchors coincide; with spread anchors it is added to
    // the spread.
    if (sprite_) transform().SetSizeDelta(sprite_->Size());
}

// --- Text ------------------------------------------------------------------------------------------

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    gameObject().MarkVisualChange();
}

void Text::SetFontSize(float s) {
    if (s == fontSize_) return;
    fontSize_ = s;
    gameObject().MarkVisualChange();
}

// --- FadeGroup -------------------------------------------------------------------------------------

void FadeGroup::SetAlpha(float a) {
    a = Clamp01(a);
    if (a == alpha_) return;
    alpha_ = a;
    gameObject().MarkVisualChange();
}

// Alpha 0 alone would leave the selectables below the group interactable, so the flags change with
// it.
void FadeGroup::SetShown(bool shown) {
    SetAlpha(shown ? 1.f : 0.f);
    interactable = shown;
    blocksRaycasts = shown;
}

// --- Selectable ------------------------------------------------------------------------------------

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject().GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Ends a running press here, since OnPointerUp does nothing once pressed_ is false and the
    // object would keep its pressed scale.
    if (!on && pressed_) {
        pressed_ = false;
        transform().SetLocalScale(restScale_);
    }
    ApplyState();
}

bool Selectable::IsInteractable() const {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    // One enabled group with interactable off anywhere up the chain is enough to block. ApplyState
    // looks only at the element's own flag, so such a group does not change the tint.
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        if (auto* g = o->GetComponent<FadeGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

void Selectable::ApplyState() {
    if (Graphic* g = targetGraphic.Get())
        g->SetStateTint(!interactable_ ? colors.disabled : (pressed_ ? colors.pressed : colors.normal));
}

void Selectable::OnPointerDown(const PointerEvent&) {
    // A second press must not save the already scaled size as the rest scale: at pressedScale 0.9
    // it would store 0.9 and shrink to 0.81.
    if (!IsInteractable() || pressed_) return;
    pressed_ = true;
    restScale_ = transform().localScale();
    if (pressedScale != 1.f)
        transform().SetLocalScale({restScale_.x * pressedScale, restScale_.y * pressedScale, restScale_.z});
    ApplyState();
}

void Selectable::OnPointerUp(const PointerEvent&) {
    // Interactability is not asked, because a group may have been blocked during the press and the
    // scale must still come back.
    if (!pressed_) return;
    pressed_ = false;
    if (pressedScale != 1.f) transform().SetLocalScale(restScale_);
    ApplyState();
}

void Selectable::OnDisable() {
    // Without this, an object disabled while pressed would return at its pressed scale.
    if (pressed_) {
        pressed_ = false;
        if (pressedScale != 1.f) transform().SetLocalScale(restScale_);
    }
    ApplyState();
}

void Button::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) onClick.Invoke();
}

void Button::Press() {
    if (IsInteractable()) onClick.Invoke();
}

// --- Toggle ----------------------------------------------------------------------------------------

void Toggle::Awake() {
    // The override replaces the base version, which fills in a missing targetGraphic.
    Selectable::Awake();
    // SetIsOn returns early on an equal value, so the initial state has to be shown here.
    if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (Graphic* g = graphic.Get()) g->SetEnabled(on);
    gameObject().MarkVisualChange();
    // Comes last, so listeners find the new state and graphic in place.
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

// --- Finding things on screen -------------------------------------------------------------------------

Vec2 ScreenPositionOf(Engine& engine, const GameObject& obj) {
    const Rect r = obj.transform().LocalRect();
    // Aims at the rectangle's centre, which differs from the object's position unless the pivot is
    // central. Without a canvas the first active camera in depth order converts it; without
    // either, world coordinates are returned.
    const Vec2 world = obj.transform().TransformPoint(r.Center());
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>()) return c->WorldToScreen(world);
    for (Camera* cam : engine.CamerasInDepthOrder())
        if (cam->isActiveAndEnabled()) return cam->WorldToScreen(world);
    return world;
}

bool IsTappable(Engine& engine, const GameObject& obj) {
    if (!obj.activeInHierarchy()) return false;
    // Only the centre is probed, so an object covered there by something other than its own
    // children is not tappable.
    Graphic* hit = engine.input().Raycast(engine, ScreenPositionOf(engine, obj));
    if (!hit) return false;
    const GameObject& h = hit->gameObject();
    return &h == &obj || h.IsChildOf(obj);
}

// --- InputField ------------------------------------------------------------------------------------

size_t Utf8Length(std::string_view s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx; counting the others counts code points, so the
    // two bytes C3 A9 make one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

std::string Utf8Prefix(std::string_view s, size_t n) {
    size_t count = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stops at the lead byte after the nth character, so no sequence is cut in half.
            if (count == n) break;
            ++count;
        }
    }
    return std::string(s.substr(0, i));
}

namespace {
// Drops control characters and every ill-formed byte (overlong forms and surrogates too), so a name can
// always be drawn, saved and shared.
std::string CleanText(std::string_view in) {
    std::string out;
    for (size_t i = 0; i < in.size();) {
        const size_t len = Utf8SequenceLength(in, i);
        if (len == 0) {
            // Skips a single byte, so a valid sequence right after a bad one is still found.
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(in[i]);
        // Tab and newline fall below 0x20 and are dropped too, which keeps the text on one line.
        if (!(len == 1 && (c < 0x20 || c == 0x7f))) out.append(in.substr(i, len));
        i += len;
    }
    return out;
}
}  // namespace

void InputField::SetText(std::string t) {
    // Cleaned before it is measured, so dropped bytes do not use up the limit. A limit of 0 or
    // less means none.
    t = CleanText(t);
    if (characterLimit > 0 && Utf8Length(t) > static_cast<size_t>(characterLimit))
        t = Utf8Prefix(t, characterLimit);
    // Compared after trimming: at limit 3, adding "d" to "abc" gives "abc" again and listeners
    // hear nothing.
    if (t == text_) return;
    text_ = std::move(t);
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::IsFocused() const { return engine().input().FocusedField() == this; }

void InputField::InsertText(const std::string& utf8) {
    if (!IsInteractable()) return;
    SetText(text_ + utf8);
}

void InputField::Backspace() {
    // The empty check also keeps n - 1 from wrapping around.
    if (text_.empty() || !IsInteractable()) return;
    size_t n = Utf8Length(text_);
    SetText(Utf8Prefix(text_, n - 1));
}

void InputField::EndEdit() {
    // Leaves the focus alone when another field holds it.
    if (IsFocused()) engine().input().Focus(nullptr);
}

void InputField::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) engine().input().Focus(this);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    EndEdit();
}

void InputField::Refresh() {
    // The caret is only in the label, never in text_. It depends on the focus, so this must run
    // again after the focus moves.
    if (Text* t = textComponent.Get()) t->SetText(text_ + (IsFocused() ? "|" : ""));
    if (Text* p = placeholder.Get()) p->SetEnabled(text_.empty() && !IsFocused());
}

}  // namespace engine

#pragma once
// Cameras, canvases and the UI elements drawn on them.
//
// A camera looks at world space (y up) orthographically. A canvas is the root of a tree of UI elements;
// its units are "reference pixels": the canvas scales so that its reference resolution fits the screen
// (see ScreenMatch). A canvas with a camera is laid over that camera's view and drawn only while the
// camera is enabled; a canvas without one overlays the screen. Canvases draw in order of sort order,
// then camera depth, then creation; inside a canvas, in hierarchy order (later children on top).
// Fade groups multiply their alpha down the tree; a group that does not block input lets the pointer
// through its whole subtree; a group that is not interactable disables the selectables below it.

#include <string>

#include "engine/callback_list.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/sprite.h"

namespace engine {

class Canvas;
class Engine;

class Camera : public Component {
public:
    // Half the height of the view in world units.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float s);
    Color backgroundColor = Color::Black();
    int depth = 0;

    // World units per screen pixel.
    float UnitsPerPixel() const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;

    void OnEnable() override { gameObject().MarkVisualChange(); }
    void OnDisable() override { gameObject().MarkVisualChange(); }

private:
    float orthographicSize_ = 5;
};

enum class ScreenMatch {
    MatchWidthOrHeight,  // blend of width and height by `matchWidthOrHeight` (0 = width, 1 = height)
    Expand,              // the whole reference rectangle stays visible; the canvas grows on one axis
    Shrink,              // the reference rectangle covers the screen; the canvas is cropped on one axis
};

class Canvas : public Component {
public:
    int sortOrder = 0;
    Ref<Camera> worldCamera;
    Vec2 referenceResolution{1080, 1920};
    ScreenMatch screenMatch = ScreenMatch::Expand;
    float matchWidthOrHeight = 0.5f;
    // A world-space canvas stays where the scene put it and is not scaled to the screen: its elements are
    // laid out in world units and seen through `worldCamera` like any world object.
    bool worldSpace() const { return worldSpace_; }
    void SetWorldSpace(bool on);

    // Screen pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas size in canvas units.
    Vec2 Size() const;
    // Places the canvas root over its camera (or the screen) for the current screen size.
    void Refresh();
    // True when this canvas is drawn: enabled, active, and its camera (if any) enabled.
    bool IsVisible() const;
    // Maps between this canvas's world space and screen pixels.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    // Order of creation, the last tie-breaker of the drawing order.
    uint64_t Serial() const { return serial_; }
    // While set and this canvas is drawn, everything drawn before it (the cameras' backgrounds and the
    // canvases below it in drawing order) shows blurred behind it. The blurred picture is made when the
    // blur comes on (set, or the canvas shown again with it set) and when the screen size changes; in
    // between it is reused as it is, so changes below do not show through until then. With several
    // such canvases drawn, the top-most one blurs everything under it.
    void SetBlurBehind(bool on);
    bool BlurBehind() const { return blurBehind_; }
    // Changes each time the blur comes on: the renderer remakes its picture when this moves.
    uint64_t BlurEpoch() const { return blurEpoch_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { gameObject().MarkVisualChange(); }
    void LateUpdate() override;

private:
    uint64_t serial_ = 0;
    bool blurBehind_ = false;
    bool worldSpace_ = false;
    uint64_t blurEpoch_ = 0;
    Vec3 lastCameraPosition_{};
    float lastScale_ = 0;
};

// Something drawn in a rectangle: the base of images and texts.
class Graphic : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    void SetAlpha(float a) { SetColor(color_.WithAlpha(a)); }
    // Multiplies the colour when drawn: the pressed and disabled feedback of selectables.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color c);
    bool raycastTarget = true;

    // The canvas this graphic belongs to (the nearest one above it).
    Canvas* canvas() const;
    // True when a screen point falls inside the rectangle as drawn.
    bool HitTest(Vec2 screen) const;
    // Product of the alphas of the fade groups above (and on) this object.
    float InheritedAlpha() const;

    void OnEnable() override { gameObject().MarkVisualChange(); }
    void OnDisable() override { gameObject().MarkVisualChange(); }

private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s);
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 fills from the left; Vertical: 0 from the bottom; Radial: 0 from the top, clockwise.
    int fillOrigin = 0;
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float f);
    // Keeps the sprite's aspect ratio inside the rectangle.
    bool preserveAspect = false;
    // Sets the rectangle's size to the sprite's natural size.
    void SetNativeSize();

private:
    SpritePtr sprite_;
    float fillAmount_ = 1;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// What a text does when it does not fit its rectangle.
enum class TextOverflow {
    Wrap,      // wraps at the rectangle's width, may spill out vertically
    Ellipsis,  // one line, cut with "…"
    Shrink,    // one line, shrunk down to `minFontSize`, then cut with "…"
    Overflow,  // one line, drawn as it is
};

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    float fontSize() const { return fontSize_; }
    void SetFontSize(float s);
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    TextOverflow overflow = TextOverflow::Shrink;
    float minFontSize = 14;
    // An outline drawn around the glyphs (width in canvas units; 0 = none).
    Color outlineColor = Color(0, 0, 0, 0.6f);
    float outlineWidth = 0;
    // A soft drop shadow under the glyphs.
    bool shadow = false;

private:
    std::string text_;
    float fontSize_ = 40;
};

class FadeGroup : public Component {
public:
    float alpha() const { return alpha_; }
    void SetAlpha(float a);
    bool interactable = true;
    bool blocksRaycasts = true;
    // Shown: alpha 1, interactable, blocks input. Hidden: alpha 0, neither.
    void SetShown(bool shown);

private:
    float alpha_ = 1;
};

// Marks an element whose subtree pops or fades as a whole (a dialog's panel). While the fade groups
// above it make it see-through, or its own scale is not 1, it shows as one picture of its subtree at
// rest (scale 1, opaque), scaled and faded: overlapping parts no longer show through each other while it
// animates, and it costs one copy a frame instead of one per element. At rest it shows its elements, or
// their picture while that is up to date (the same pixels, give or take a step of rounding where they
// are see-through); the picture is made in a frame with nothing else to draw.
class PictureGroup : public Component {
public:
    void OnEnable() override { gameObject().MarkVisualChange(); }
    void OnDisable() override { gameObject().MarkVisualChange(); }
};

// Colour feedback of a pressable element on its target graphic.
struct ColorBlock {
    Color normal = Color::White();
    Color pressed = Color(0.82f, 0.82f, 0.82f, 1);
    Color disabled = Color(0.75f, 0.75f, 0.75f, 0.6f);
};

class Selectable : public Component {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable here and in every fade group above.
    bool IsInteractable() const;
    Ref<Graphic> targetGraphic;
    ColorBlock colors;
    // Pressed elements shrink a little, like a physical button.
    float pressedScale = 0.95f;

    uint32_t PointerEvents() const override { return kPointerDown | kPointerUp | kPointerClick; }
    void OnPointerDown(const PointerEvent&) override;
    void OnPointerUp(const PointerEvent&) override;
    void OnEnable() override { ApplyState(); }
    void OnDisable() override;
    void Awake() override;

protected:
    void ApplyState();
    bool pressed_ = false;

private:
    bool interactable_ = true;
    Vec3 restScale_{1, 1, 1};
    bool restScaleKnown_ = false;
};

class Button : public Selectable {
public:
    CallbackList<> onClick;
    void OnPointerClick(const PointerEvent&) override;
    // Presses the button from code (an autoplayer, a test): as a tap would, when interactable.
    void Press();
};

class Toggle : public Selectable {
public:
    bool isOn() const { return isOn_; }
    void SetIsOn(bool on, bool notify = true);
    Ref<Graphic> graphic;  // shown while on
    CallbackList<bool> onValueChanged;
    void OnPointerClick(const PointerEvent&) override;
    void Awake() override;

private:
    bool isOn_ = true;
};

class InputField : public Selectable {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    // Maximum number of characters (UTF-8 code points); 0 = no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    CallbackList<const std::string&> onValueChanged;
    CallbackList<const std::string&> onEndEdit;

    bool IsFocused() const;
    void InsertText(const std::string& utf8);
    void Backspace();
    void EndEdit();

    void OnPointerClick(const PointerEvent&) override;
    void OnDisable() override;
    void Awake() override {
        Selectable::Awake();
        Refresh();
    }
    void Refresh();

private:
    std::string text_;
};

// Centre of an object's rectangle in screen pixels, through its canvas (or the first enabled camera).
Vec2 ScreenPositionOf(Engine& engine, const GameObject& obj);
// True when a press at the object's centre would reach the object or one of its children.
bool IsTappable(Engine& engine, const GameObject& obj);

// Number of UTF-8 code points in a string.
size_t Utf8Length(std::string_view s);
// The first `n` code points of a string.
std::string Utf8Prefix(std::string_view s, size_t n);

}  // namespace engine

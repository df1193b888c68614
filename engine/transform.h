#pragma once
// The 2D transform of every scene object, with rectangle data for UI layout.
//
// A rectangle is placed inside its parent's rectangle by two anchors (normalized points of the parent
// rectangle); `anchoredPosition` is the offset of the object's pivot from the anchor reference point and
// `sizeDelta` is the size beyond the anchors' spread. With both anchors at one point (the default, the
// parent's centre) the anchored position is simply the offset from there and `sizeDelta` is the size.

#include "engine/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform* parent() const;

    // Rectangle layout.
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vec2 p);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 s);
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    void SetPivot(Vec2 p);
    // Anchors at the parent's corners and no offsets: the rectangle fills its parent.
    void Stretch();
    // Width and height of the rectangle in local units.
    Vec2 RectSize() const;
    // The rectangle in the object's own local space (pivot at the origin).
    Rect LocalRect() const;

    // Local placement.
    Vec3 localPosition() const;
    void SetLocalPosition(Vec3 p);
    float localZ() const { return localZ_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);
    // Degrees, counter-clockwise.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);

    // World placement (z is the sum of local z values and does not affect drawing order).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Affine2 LocalMatrix() const;
    Affine2 WorldMatrix() const;
    Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }
    Vec2 lossyScale() const { return WorldMatrix().Scale(); }

private:
    friend class GameObject;
    Vec2 AnchorReference() const;
    void Changed() const;

    GameObject* owner_;
    Vec2 anchoredPosition_{};
    float localZ_ = 0;
    Vec3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{};
};

}  // namespace engine

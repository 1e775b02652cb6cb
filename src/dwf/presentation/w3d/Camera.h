/*
 * Holds a viewpoint as plain values that are set together by the constructor and afterwards change
 * only when another camera is assigned.
 */
#pragma once

#include <array>
#include <cstdint>

/// Where a scene is seen from.
class W3DCamera {
public:
    /// Any value but `eOrthographic` counts as perspective.
    enum Projection : std::int32_t { eOrthographic = 0, ePerspective = 1 };

    using Vector = std::array<float, 3>;

    /// Width and height.
    using Field = std::array<float, 2>;

    // Nothing is checked or normalized: a zero up vector, or a target equal to the position, is
    // stored as given.
    W3DCamera(const Vector& position, const Vector& target, const Vector& upVector,
              const Field& field, Projection projection)
        : position_(position),
          target_(target),
          upVector_(upVector),
          field_(field),
          projection_(projection) {}
    W3DCamera(const W3DCamera&) = default;
    W3DCamera& operator=(const W3DCamera&) = default;
    virtual ~W3DCamera() = default;

    // The reference is to the camera's own member, so it is valid only as long as the camera and
    // shows the new value after an assignment.
    const Vector& getPosition() const { return position_; }
    const Vector& getTarget() const { return target_; }
    const Vector& getUpVector() const { return upVector_; }
    const Field& getField() const { return field_; }
    Projection getProjection() const { return projection_; }

private:
    Vector position_;
    Vector target_;
    Vector upVector_;
    Field field_;
    Projection projection_;
};

#pragma once
// 2D point tests and rotations in the plane.

#include <glm/vec2.hpp>

struct PlaneRect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

class PlaneGeometry {
public:
    PlaneGeometry() = delete;

    /// Counter-clockwise rotation about the origin, angle in degrees.
    static void Rotate(float angle, float x, float y, float& outX, float& outY);
    static void Rotate(float angle, float x, float y, float ox, float oy, float& outX, float& outY);
    /// Strictly inside.
    static bool PointInRect(const glm::vec2& point, const PlaneRect& rect);
    static bool PointInRect(float px, float py, float x, float y, float width, float height);
    /// Inside or on the circle.
    static bool PointInCircle(float px, float py, float cx, float cy, float radius);
    /// 1 left of AB, -1 right, 0 on the line.
    static int Orientation(float ax, float ay, float bx, float by, float px, float py);
    /// Inside or on an edge.
    static bool PointInTriangle(float px, float py, float ax, float ay, float bx, float by,
                                float cx, float cy);
};

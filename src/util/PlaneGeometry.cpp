/*
 * Tests points against simple shapes and turns points, in plain float arithmetic with no stored
 * state. The pivot rotation builds on the rotation about the origin, and the triangle test
 * combines three Orientation signs.
 */
#include "util/PlaneGeometry.h"
#include "platform/PortableMath.h"

#include <cmath>

void PlaneGeometry::Rotate(float angle, float x, float y, float& outX, float& outY) {
    float r = angle * 3.14159265358979f / 180.0f;
    float c = zx::Math::Cos(r), s = zx::Math::Sin(r);
    // x and y are copies, so a caller may pass the same variables as input and output.
    outX = c * x - s * y;
    outY = s * x + c * y;
}

void PlaneGeometry::Rotate(float angle, float x, float y, float ox, float oy, float& outX,
                           float& outY) {
    Rotate(angle, x - ox, y - oy, outX, outY);
    outX += ox;
    outY += oy;
}

bool PlaneGeometry::PointInRect(const glm::vec2& p, const PlaneRect& r) {
    return r.xMin < p.x && p.x < r.xMax && r.yMin < p.y && p.y < r.yMax;
}

bool PlaneGeometry::PointInRect(float px, float py, float x, float y, float width, float height) {
    return x < px && px < x + width && y < py && py < y + height;
}

bool PlaneGeometry::PointInCircle(float px, float py, float cx, float cy, float radius) {
    float dx = cx - px, dy = cy - py;
    return dx * dx + dy * dy <= radius * radius;
}

int PlaneGeometry::Orientation(float ax, float ay, float bx, float by, float px, float py) {
    float v = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool PlaneGeometry::PointInTriangle(float px, float py, float ax, float ay, float bx, float by,
                                    float cx, float cy) {
    int o1 = Orientation(ax, ay, bx, by, px, py);
    int o2 = Orientation(bx, by, cx, cy, px, py);
    int o3 = Orientation(cx, cy, ax, ay, px, py);
    // Signs on both sides mean outside; zeros count for neither, so edges pass and either winding
    // works. For (0,0), (4,0), (0,4), point (5,1) gives 1 and -1: outside.
    bool hasLeft = o1 == 1 || o2 == 1 || o3 == 1;
    bool hasRight = o1 == -1 || o2 == -1 || o3 == -1;
    return !(hasLeft && hasRight);
}

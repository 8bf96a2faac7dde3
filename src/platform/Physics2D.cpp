/*
 * Keeps a list of registered 2D colliders and answers point queries by testing them one by one.
 * Register stamps each collider with a rising order number, which both queries use to settle equal
 * depths. OverlapPointAll sorts every hit, while OverlapPoint keeps a single best one by the same
 * rule.
 */
#include "platform/Physics2D.h"

#include <algorithm>

#include "platform/Collider2D.h"

namespace zx {
namespace {

std::vector<Collider2D*>& Registered() {
    static std::vector<Collider2D*> colliders;
    return colliders;
}

bool InMask(int layer, int mask) {
    // The range check comes first because shifting a 32-bit value by a negative amount, or by 32
    // and more, is undefined. Layer 3 tests the bit of value 8.
    return layer >= 0 && layer < 32 && (static_cast<uint32_t>(mask) & (1u << layer)) != 0;
}

}  // namespace

void Physics2D::Register(Collider2D& collider) {
    static uint64_t nextOrder = 1;
    // A collider that is registered already still gets a fresh number, which moves it in front of
    // others at its depth, but it is not listed twice.
    collider.enableOrder_ = nextOrder++;
    if (!collider.registered_) {
        collider.registered_ = true;
        Registered().push_back(&collider);
    }
}

void Physics2D::Unregister(Collider2D& collider) {
    if (collider.registered_) {
        collider.registered_ = false;
        std::erase(Registered(), &collider);
    }
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(const glm::vec2& worldPoint, int layerMask) {
    struct Hit {
        Collider2D* collider;
        float depth;
    };
    std::vector<Hit> hits;
    for (Collider2D* c : Registered()) {
        if (c->isActiveAndEnabled() && InMask(c->layer(), layerMask) &&
            c->OverlapPoint(worldPoint)) {
            hits.push_back({c, c->depth()});
        }
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.depth != b.depth) {
            return a.depth < b.depth;
        }
        return a.collider->enableOrder_ > b.collider->enableOrder_;
    });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (const Hit& h : hits) {
        out.push_back(h.collider);
    }
    return out;
}

Collider2D* Physics2D::OverlapPoint(const glm::vec2& worldPoint, int layerMask) {
    Collider2D* best = nullptr;
    float bestDepth = 0.0f;
    for (Collider2D* c : Registered()) {
        if (!c->isActiveAndEnabled() || !InMask(c->layer(), layerMask) ||
            !c->OverlapPoint(worldPoint)) {
            continue;
        }
        const float d = c->depth();
        if (best == nullptr || d < bestDepth ||
            (d == bestDepth && c->enableOrder_ > best->enableOrder_)) {
            best = c;
            bestDepth = d;
        }
    }
    return best;
}

}  // namespace zx

/*
 * Describes the current screen as one JSON string, built by appending from left to right. It first
 * writes the screen size, safe area and state numbers, then projects touchable controls and named
 * panels to screen rectangles. Each control goes through its own camera and is tested for being
 * covered, while the panels share the menu camera. Nothing is cached, so each call reports the
 * scene as it stands.
 */
#include "app/ScreenLayoutReport.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "core/GameRegistry.h"
#include "core/GameState.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Physics2D.h"
#include "platform/RenderList.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "popups/PopupManager.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

namespace {

/// The sprites that make the interface's frame: what must lie wholly on the screen.
constexpr const char* kPanelNames[] = {"TopPanel", "ProgressPanel", "Card",
                                       "Panel",    "LogoPlate",     "StatsPanel"};

// Starts inside out, so the first point added sets all four edges. A Rect without points stays
// inverted; Project avoids that by adding four corners.
struct Rect {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    void Add(glm::vec3 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
};

/// The screen rectangle of a box of `size` around `centre` in `t`'s own plane.
Rect Project(const zx::Camera& camera, const zx::Transform& t, glm::vec2 centre, glm::vec2 size) {
    // Each corner is projected on its own and the extremes are kept, so a turned box yields the
    // upright rectangle around it. In local units, a centre of (1, 0) and a size of (4, 2) put the
    // corners at x -1 and 3 and y -1 and 1.
    Rect r;
    for (const glm::vec2 corner : {glm::vec2(-0.5f, -0.5f), glm::vec2(0.5f, -0.5f),
                                   glm::vec2(-0.5f, 0.5f), glm::vec2(0.5f, 0.5f)}) {
        r.Add(camera.WorldToScreenPoint(t.TransformPoint(glm::vec3(centre + corner * size, 0.0f))));
    }
    return r;
}

std::string Quote(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        // Control characters are dropped, not escaped, since JSON forbids them raw in a string.
        // The cast matters where char is signed: bytes of UTF-8 text above 0x7F would be negative
        // there and would be dropped too.
        if (static_cast<unsigned char>(c) >= 0x20) {
            out += c;
        }
    }
    return out + "\"";
}

std::string Numbers(std::initializer_list<float> values) {
    std::string out = "[";
    char buffer[32];
    bool first = true;
    for (float v : values) {
        std::snprintf(buffer, sizeof buffer, "%s%.1f", first ? "" : ", ", static_cast<double>(v));
        out += buffer;
        first = false;
    }
    return out + "]";
}

std::string RectJson(const Rect& r) {
    return Numbers({r.x0, r.y0, r.x1, r.y1});
}

const zx::Camera* MenuCamera() {
    return MenuManager::MenuCamera();
}

}  // namespace

std::string ScreenLayoutReport::Json() {
    const zx::SafeArea safe = zx::Screen::safeArea();
    std::string out = "{\"screen\": " +
                      Numbers({static_cast<float>(zx::Screen::width()),
                               static_cast<float>(zx::Screen::height())}) +
                      ", \"safe\": " + Numbers({safe.top, safe.bottom, safe.left, safe.right});
    const MenuManager* menus = MenuManager::GetInstance();
    // The lookups below form a chain: no menu manager means no popups, and no engine means neither
    // craft nor meter. The missing links become fixed numbers, so the report has the same keys in
    // every state.
    const PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    out += ", \"menu\": " + std::to_string(menus != nullptr ? menus->activeSubMenuIndex : -1);
    out += ", \"popups\": " + std::to_string(popups != nullptr ? popups->popupList.size() : 0);
    const RunEngine* engine = GameRegistry::engine.script();
    const PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
    out += ", \"craft\": " + std::to_string(craft != nullptr ? craft->currentState : -1);
    out += ", \"engine\": " + std::to_string(engine != nullptr ? engine->currentState : -2);
    const LaunchMeter* meter = engine != nullptr ? engine->precision.get() : nullptr;
    out += ", \"meter\": " + std::to_string(meter != nullptr ? meter->currentState : -1);
    out += std::string(", \"paused\": ") + (GameState::game.paused ? "true" : "false");
    out += std::string(", \"craftInput\": ") +
           (craft != nullptr && craft->hasInput ? "true" : "false");
    // A missing craft also prints 0.00, so a reader has to look at the craft entry, -1 in that
    // case, to tell it from a craft at height zero.
    char height[32];
    std::snprintf(height, sizeof height, "%.2f",
                  craft != nullptr ? static_cast<double>(craft->transform().position().y) : 0.0);
    out += std::string(", \"craftHeight\": ") + height;

    out += ", \"controls\": [";
    bool first = true;
    for (MenuTouch* button : zx::Scene::Get().FindComponents<MenuTouch>()) {
        const zx::Camera* camera = button->camera.get();
        const auto* box = button->gameObject().GetComponent<zx::BoxCollider2D>();
        if (camera == nullptr || box == nullptr || !box->enabled() || !button->isInputEnabled ||
            !button->gameObject().activeInHierarchy()) {
            continue;
        }
        const Rect r = Project(*camera, button->transform(), box->offset, box->size);
        // Goes from the screen rectangle back to a world point for the hit test. A rectangle of
        // [100, 40, 300, 120] is tested at (200, 80). The control answers if the collider returned
        // there is its own box, so another collider returned in its place gives false.
        const glm::vec3 middle =
            camera->ScreenToWorldPoint({(r.x0 + r.x1) * 0.5f, (r.y0 + r.y1) * 0.5f, 0.0f});
        const bool answers = zx::Physics2D::OverlapPoint({middle.x, middle.y}) == box;
        out += std::string(first ? "" : ", ") + "{\"name\": " + Quote(button->gameObject().name()) +
               ", \"rect\": " + RectJson(r) + ", \"answers\": " + (answers ? "true" : "false") +
               "}";
        first = false;
    }
    out += "], \"panels\": [";
    // The comma flag starts over for the second list; otherwise its first entry would begin with a
    // comma.
    first = true;
    if (const zx::Camera* camera = MenuCamera()) {
        for (const zx::SpriteRenderer* s : zx::RenderList<zx::SpriteRenderer>::Items()) {
            const std::string& name = s->gameObject().name();
            if (!s->isActiveAndEnabled() ||
                std::none_of(std::begin(kPanelNames), std::end(kPanelNames),
                             [&](const char* n) { return name == n; })) {
                continue;
            }
            // The pivot is the sprite's local origin, so the middle of the picture lies (0.5 -
            // pivot) * size away from it. With pivot (0.5, 1) and size (4, 2) the centre is (0,
            // -1), one unit below the pivot.
            const glm::vec2 centre = (glm::vec2(0.5f) - s->pivot) * s->size;
            const Rect r = Project(*camera, s->transform(), centre, s->size);
            out += std::string(first ? "" : ", ") + "{\"name\": " + Quote(name) +
                   ", \"rect\": " + RectJson(r) + "}";
            first = false;
        }
    }
    return out + "]}";
}

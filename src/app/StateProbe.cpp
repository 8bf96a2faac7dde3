/*
 * Condenses the state of one frame into a line of name=value words, so that two runs can be
 * compared frame by frame. Read takes the run state, the input and the active ground objects, and
 * reduces the whole active scene to a hash; Line prints the result. A difference in the hash shows
 * that something differs, not which object.
 */
#include "app/StateProbe.h"

#include <cstdio>

#include "core/GameRegistry.h"
#include "objects/GroundObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "run/RunEngine.h"
#include "spawn/ObjectFactory.h"

namespace {

uint32_t SceneHash() {
    StateHash f;
    for (const auto& owned : zx::Scene::Get().objects()) {
        const zx::SceneObject& o = *owned;
        if (!o.activeInHierarchy()) {
            continue;
        }
        // Going through unsigned char gives the same number on every platform. Where char is
        // signed, the byte 0xE9 would otherwise become 4294967273 instead of 233.
        for (char c : o.name()) {
            f.Add(static_cast<uint32_t>(static_cast<unsigned char>(c)));
        }
        const zx::Transform& t = o.transform();
        f.Add(t.localPosition());
        const glm::quat& q = t.localRotation();
        f.Add(q.x);
        f.Add(q.y);
        f.Add(q.z);
        f.Add(q.w);
        f.Add(t.localScale());
    }
    return f.h;
}

void Word(std::string& out, const char* name, float v) {
    char text[48];
    // Nine significant digits are enough to tell any two different floats apart, so equal text
    // means equal values; 0.1f prints as 0.100000001.
    std::snprintf(text, sizeof text, " %s=%.9g", name, static_cast<double>(v));
    out += text;
}

void Word(std::string& out, const char* name, long long v) {
    char text[48];
    std::snprintf(text, sizeof text, " %s=%lld", name, v);
    out += text;
}

}  // namespace

StateProbe StateProbe::Read(int64_t frame) {
    StateProbe p;
    p.frame = frame;
    p.run = RunState::Read();
    const glm::vec2 mouse = zx::Input::mousePosition();
    p.mouseX = mouse.x;
    p.mouseY = mouse.y;
    // Packs two inputs into one number: odd means the button is down, and half of it, rounded
    // down, is the touch count. The button with two touches gives 5.
    p.held = (zx::Input::GetMouseButton(0) ? 1 : 0) + 2 * zx::Input::touchCount();
    // Without an engine or a factory, the object count and hash keep their defaults.
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const ObjectFactory* factory = engine->enemyFactory.get()) {
            StateHash f;
            for (const zx::Ref<GroundObject>& copy : factory->enemyArray) {
                const GroundObject* g = copy.get();
                if (g == nullptr || !g->gameObject().activeInHierarchy()) {
                    continue;
                }
                ++p.objects;
                f.Add(g->transform().localPosition());
            }
            p.objectHash = f.h;
        }
    }
    p.sceneHash = SceneHash();
    return p;
}

std::string StateProbe::Line() const {
    const RunState& r = run;
    std::string out = "frame=" + std::to_string(frame);
    // The draw count is read here and not in Read, so Line has to be called before further random
    // numbers are drawn; otherwise the count belongs to a later moment than the rest of the line.
    Word(out, "draws", static_cast<long long>(zx::Random::Draws()));
    Word(out, "seed", static_cast<long long>(r.seed));
    Word(out, "phase", static_cast<long long>(r.phase));
    Word(out, "mouse_x", mouseX);
    Word(out, "mouse_y", mouseY);
    Word(out, "held", static_cast<long long>(held));
    Word(out, "craft", static_cast<long long>(r.craftState));
    Word(out, "craft_x", r.craftX);
    Word(out, "craft_y", r.craftY);
    Word(out, "craft_z", r.craftZ);
    Word(out, "speed_x", r.speedX);
    Word(out, "speed_y", r.speedY);
    Word(out, "speed_z", r.speedZ);
    Word(out, "shield", r.shield);
    Word(out, "heat", r.heat);
    Word(out, "hoard", r.hoard);
    Word(out, "hoarded", static_cast<long long>(r.hoarded));
    Word(out, "money", static_cast<long long>(r.money));
    Word(out, "objects", static_cast<long long>(objects));
    Word(out, "object_hash", static_cast<long long>(objectHash));
    Word(out, "camera_x", r.cameraX);
    Word(out, "camera_y", r.cameraY);
    Word(out, "camera_z", r.cameraZ);
    Word(out, "scene", static_cast<long long>(sceneHash));
    return out;
}

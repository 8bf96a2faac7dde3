#include "app/StateProbe.h"

#include <cstdio>
#include <cstring>

#include "core/GameRegistry.h"
#include "flow/GameManager.h"
#include "objects/GroundObject.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "profile/ProfileManager.h"
#include "run/CraftCamera.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/ObjectFactory.h"

namespace {

/// FNV-1a over 32-bit words.
struct Fold {
    uint32_t h = 2166136261u;
    void Add(uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            h ^= (v >> (8 * i)) & 0xFFu;
            h *= 16777619u;
        }
    }
    void Add(float v) {
        uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        Add(bits);
    }
    void Add(int32_t v) { Add(static_cast<uint32_t>(v)); }
    void Add(uint64_t v) {
        Add(static_cast<uint32_t>(v));
        Add(static_cast<uint32_t>(v >> 32));
    }
    void Add(int64_t v) { Add(static_cast<uint64_t>(v)); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

uint32_t SceneHash() {
    Fold f;
    for (const auto& owned : zx::Scene::Get().objects()) {
        const zx::SceneObject& o = *owned;
        if (!o.activeInHierarchy()) {
            continue;
        }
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
    std::snprintf(text, sizeof text, " %s=%.9g", name, static_cast<double>(v));
    out += text;
}

void Word(std::string& out, const char* name, long long v) {
    char text[48];
    std::snprintf(text, sizeof text, " %s=%lld", name, v);
    out += text;
}

}  // namespace

StateProbe StateProbe::Read(int64_t frame, bool wholeScene) {
    StateProbe p;
    p.frame = frame;
    p.draws = zx::Random::Draws();
    if (GameManager* flow = GameManager::Get()) {
        p.phase = static_cast<int32_t>(flow->prgCtrl);
    }
    const glm::vec2 mouse = zx::Input::mousePosition();
    p.mouseX = mouse.x;
    p.mouseY = mouse.y;
    p.held = (zx::Input::GetMouseButton(0) ? 1 : 0) + 2 * zx::Input::touchCount();
    if (const RunEngine* engine = GameRegistry::engine.script()) {
        if (const PlayerCraft* craft = engine->jumper.get()) {
            p.craftState = craft->currentState;
            const glm::vec3 at = craft->transform().position();
            p.craftX = at.x;
            p.craftY = at.y;
            p.craftZ = at.z;
            if (const zx::RigidBody* body = craft->rb.get()) {
                const glm::vec3 v = body->velocity();
                p.speedX = v.x;
                p.speedY = v.y;
                p.speedZ = v.z;
            }
            p.shield = craft->shieldEnergy;
            p.heat = craft->heatLevel;
            p.hoard = craft->hoardingValue;
            p.hoarded = craft->hoardedObjectsThisRun;
        }
        if (const ObjectFactory* factory = engine->enemyFactory.get()) {
            Fold f;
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
    if (const ProfileManager* profile = GameRegistry::profileManager.get()) {
        p.money = profile->GetShopTokens();
    }
    if (GameRegistry::mainCamera.transform != nullptr) {
        const glm::vec3 at = GameRegistry::mainCamera.transform->position();
        p.cameraX = at.x;
        p.cameraY = at.y;
        p.cameraZ = at.z;
    }
    if (wholeScene) {
        p.sceneHash = SceneHash();
    }
    return p;
}

uint32_t StateProbe::Digest() const {
    Fold f;
    f.Add(draws);
    f.Add(phase);
    f.Add(craftState);
    f.Add(glm::vec3(craftX, craftY, craftZ));
    f.Add(glm::vec3(speedX, speedY, speedZ));
    f.Add(glm::vec3(shield, heat, hoard));
    f.Add(hoarded);
    f.Add(money);
    f.Add(objects);
    f.Add(objectHash);
    f.Add(glm::vec3(cameraX, cameraY, cameraZ));
    return f.h;
}

std::string StateProbe::Line() const {
    std::string out = "frame=" + std::to_string(frame);
    Word(out, "draws", static_cast<long long>(draws));
    Word(out, "phase", static_cast<long long>(phase));
    Word(out, "mouse_x", mouseX);
    Word(out, "mouse_y", mouseY);
    Word(out, "held", static_cast<long long>(held));
    Word(out, "craft", static_cast<long long>(craftState));
    Word(out, "craft_x", craftX);
    Word(out, "craft_y", craftY);
    Word(out, "craft_z", craftZ);
    Word(out, "speed_x", speedX);
    Word(out, "speed_y", speedY);
    Word(out, "speed_z", speedZ);
    Word(out, "shield", shield);
    Word(out, "heat", heat);
    Word(out, "hoard", hoard);
    Word(out, "hoarded", static_cast<long long>(hoarded));
    Word(out, "money", static_cast<long long>(money));
    Word(out, "objects", static_cast<long long>(objects));
    Word(out, "object_hash", static_cast<long long>(objectHash));
    Word(out, "camera_x", cameraX);
    Word(out, "camera_y", cameraY);
    Word(out, "camera_z", cameraZ);
    Word(out, "scene", static_cast<long long>(sceneHash));
    return out;
}

/*
 * Carries the craft through one run. Init prepares it, the first Process makes it Idle, and Fly
 * starts the flight. From then on FixedUpdate steers the body and finds what the craft touches or
 * shoots, while Process counts the timers, draws abducted objects in and decides when the flight
 * is over. A full hold or an empty shield leads through GoSpace, where the craft climbs out of
 * sight; a stall, missing input or the player's request goes straight to Sinking. Both ways meet
 * in CloseRun, which books the result once before the state becomes Dead.
 */
#include "run/PlayerCraft.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "core/GameDefs.h"
#include "core/GameRegistry.h"
#include "core/NotificationBus.h"
#include "core/SceneHelpers.h"
#include "core/SkinPainter.h"
#include "economy/Economy.h"
#include "economy/ProfitTicker.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/MapMenu.h"
#include "objects/GroundObject.h"
#include "platform/Input.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/MeshRenderer.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SphereCollider.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "profile/ProfileManager.h"
#include "run/CraftModel.h"
#include "run/RunEngine.h"
#include "run/RunSound.h"
#include "sound/SoundBuffer.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"
#include "util/TextParticle.h"

// One flag for the whole program, not one for each craft. Fly sets it, and GoSpace, CloseRun or a
// teardown in flight clears it.
bool PlayerCraft::isFlying = false;

namespace {

constexpr const char* kNoEnemyWarning =
    "WARNING: Collider Detected by player attach routine but no enemy script found even in "
    "parent scan: ";

// A feedback template without a text particle still goes after this long.
constexpr float kFeedbackFallbackSeconds = 2.5f;

// Share of the way from a to b, held to 0..1 outside that range. The two ends must differ, or this
// divides by zero.
float InverseLerp(float a, float b, float v) {
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

UpgradePanel* RunInterface() {
    RunEngine* engine = GameRegistry::engine.script();
    return engine ? engine->theInterface.get() : nullptr;
}

}  // namespace

// --- creation and run parts ---------------------------------------------------

void PlayerCraft::Awake() {
    UpdateCharacter(false);
    // These hold layer numbers, not bit masks, despite their names. The detectors shift 1 by them
    // and treat a negative number as a missing layer.
    collisionLayerMask = zx::Layers::NameToLayer("Collision");
    hostileLayerMask = zx::Layers::NameToLayer("Hostile");
    pickupLayerMask = zx::Layers::NameToLayer("Pickup");
    // The body has to be looked up before UpdateSizeToIdleManager, which moves the craft through
    // it when there is one.
    rb = gameObject().GetComponent<zx::RigidBody>();
    theCollider = gameObject().GetComponent<zx::SphereCollider>();
    UpdateSizeToIdleManager();
    if (zx::SceneObject* shadow = shadowTransform.get()) {
        shadow->SetActive(true);
        shadow->transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    }
    NotificationBus::AddObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
    NotificationBus::AddObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
    observing_ = true;
}

void PlayerCraft::OnDestroy() {
    if (observing_) {
        NotificationBus::RemoveObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
        NotificationBus::RemoveObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
        observing_ = false;
    }
    // A run torn down in flight must not keep offline earnings waiting.
    if (currentState == Flying || currentState == GoSpace) {
        isFlying = false;
    }
}

void PlayerCraft::UpdateCharacter(bool /*deletePrevious*/) {
    // The skin lives on the visible saucer: `hullRenderer` is its hull, and the
    // hull's parent is the saucer's root that the models repaint as a whole.
    zx::MeshRenderer* hull = hullRenderer.get();
    if (hull == nullptr) {
        return;
    }
    ProfileManager* profile = GameRegistry::profileManager.get();
    const int32_t product = profile != nullptr ? profile->GetShopIndex() : 0;
    // A hull without a parent is painted on its own.
    zx::Transform* root = hull->transform().parent();
    SkinPainter::Apply(root != nullptr ? root->gameObject() : hull->gameObject(), product);
}

void PlayerCraft::UpdateSizeToIdleManager() {
    size = 8.0f;
    transform().SetLocalScale(glm::vec3(size));
    // Half the size is the sphere's radius, so a craft of size 8 rests with its centre at height
    // 4. FixedUpdate uses this as the lowest height.
    defaultPlayerYpos = size * 0.5f;
    if (zx::RigidBody* body = rb.get()) {
        body->MovePosition(glm::vec3(0.0f, 50.0f, 0.0f));
    } else {
        transform().SetPosition(glm::vec3(0.0f, 50.0f, 0.0f));
    }
    if (zx::SceneObject* shadow = shadowTransform.get()) {
        shadow->transform().SetLocalScale(transform().localScale() * 0.2f);
    }
    defaultShadowScale = 10.0f;
}

void PlayerCraft::Init() {
    ownTransform = &transform();
    if (RunEngine* engine = GameRegistry::engine.script()) {
        enemyFactory = engine->enemyFactory;
        // A launch meter assigned beforehand is kept; the engine's is only the fallback.
        if (!precision) {
            precision = engine->precision;
        }
    }
    idleManager = Economy::GetInstance();
    if (zx::SceneObject* shadow = shadowTransform.get()) {
        shadow->SetActive(true);
    }
    attachedEnemyList.clear();
    attachedEnemyList.reserve(100);
    // -1 means not wanted yet. DetectAttachments relies on it: the first heat limit is read at
    // index 0 and the value factor starts at 1.
    wantedLevel = -1;
    heatLevel = 0.0f;
    currentState = Initializing;
    // The template hands the hull over after creation, so the run's start is
    // the first moment the chosen skin can go on.
    UpdateCharacter(false);
}

void PlayerCraft::Finish() {
    // Clearing the flag here makes the later OnDestroy skip the removal.
    if (observing_) {
        NotificationBus::RemoveObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
        NotificationBus::RemoveObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
        observing_ = false;
    }
    idleManager = nullptr;
    precision = nullptr;
}

void PlayerCraft::Fly() {
    Economy* idle = Economy::GetInstance();
    const int32_t lStr = idle ? idle->strengthLevel : 0;
    const int32_t lSpd = idle ? idle->speedLevel : 0;
    const int32_t lSkip = idle ? idle->skippingLevel : 0;
    // Seconds between beam shots, falling as strength rises: level 0 gives about 3.08 and level
    // 198 gives 0.1.
    attackRate = 3.0f - (static_cast<float>(lStr + 1) / 199.0f) * 3.0f + 0.1f;
    // The shield grows with the speed level, from about 0.1 at level 0 to 20 at level 198.
    maxShieldEnergy = shieldEnergy = (static_cast<float>(lSpd + 1) / 199.0f) * 20.0f;
    hoardingMarketValueMultiplier = 1.0f;
    // Taken from speed before it is clamped below: a speed of 10 gives 8 seconds, and 18.75 or
    // more gives the full 15. Until this time has run out, Process does not count the craft as
    // stalled.
    forceTime = std::min(speed * 0.8f, 15.0f);
    // Objects the hold takes before it is full: 6 at level 0, 10 at level 4.
    hoardingMaxObjects = static_cast<float>(lSkip + 6);
    if (zx::RigidBody* body = rb.get()) {
        body->SetMass(static_cast<float>(lStr + 1));
    }
    if (UpgradePanel* ui = RunInterface()) {
        ui->maxPowerTime = forceTime;
    }
    speed = std::clamp(speed, 10.0f, 50.0f);
    // The stall test compares against this, so it has to start from the launch position.
    previousZ = transform().position().z;
    sameDeltaZElapsedTime = 0.0f;
    secondsWithoutInput = 0.0f;
    secondsSinceAbduction = 0.0f;
    flightSeconds = 0.0f;
    shieldHits = 0;
    endReason = EndNone;
    currentState = Flying;
    isFlying = true;
    processSwallow = true;
    if (CraftModel* model = fakePlayer.get()) {
        model->Run();
        model->ShowAbductionBeam();
    }
}

// Callers set endReason first, since CloseRun reports it later. This only switches the state:
// Process does the climb, and FixedUpdate stops steering from its next step.
void PlayerCraft::GoToSpace() {
    if (CraftModel* model = fakePlayer.get()) {
        model->HideAbductionBeam();
        model->ShowExitLight();
    }
    currentState = GoSpace;
    runsound::Play(GameDefs::kSoundTakeOff);
}

void PlayerCraft::AddJumpingBoost() {
    FireParticleAtShip("PerfectSpeedBurst");
}

void PlayerCraft::AddSpeedBoost() {
    FireParticleAtShip("PerfectSpeedBurst");
}

void PlayerCraft::FireParticleAtShip(const char* name) {
    // Under the visible ship, where the player looks; the physics craft's own
    // place is the fallback.
    zx::SceneObject* ship = nullptr;
    if (CraftModel* model = fakePlayer.get()) {
        ship = model->shipTransform.get();
    }
    if (ship == nullptr) {
        FireParticle(name, transform().position());
        return;
    }
    if (zx::SceneObject* effect =
            zx::Templates::Instantiate(std::string("Particles/PAR_") + name)) {
        effect->SetName(name);
        // As a child of the ship the effect flies along with it, whereas FireParticle leaves its
        // effect where it was fired.
        effect->transform().SetParent(&ship->transform(), false);
        effect->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void PlayerCraft::FireParticle(const char* name, const glm::vec3& at) {
    zx::SceneObject* effect = zx::Templates::Instantiate(std::string("Particles/PAR_") + name);
    if (effect == nullptr) {
        return;
    }
    effect->SetName(name);
    if (zx::SceneObject* run = GameRegistry::engine.object.get()) {
        effect->transform().SetParent(&run->transform(), true);
    }
    // Set after parenting and as a world position, so `at` holds wherever the run's object stands.
    effect->transform().SetPosition(at);
}

void PlayerCraft::ShowTextFeedback(const char* path, const glm::vec3& at, const std::string& text) {
    zx::SceneObject* label = zx::Templates::Instantiate(path);
    if (label == nullptr) {
        return;
    }
    label->transform().SetPosition(at);
    // The text particle starts transparent; activating it fades it in, floats it
    // and removes it when its time is up.
    if (TextParticle* particle = label->GetComponentInChildren<TextParticle>(true)) {
        particle->ActivateWithText(text);
    } else if (zx::TextMesh* mesh = label->GetComponentInChildren<zx::TextMesh>(true)) {
        mesh->text = text;
        zx::Scene::Get().Destroy(label, kFeedbackFallbackSeconds);
    }
}

// --- frame step -----------------------------------------------------------------

void PlayerCraft::Process() {
    const float dt = zx::Time::deltaTime;
    const float z = transform().position().z;
    switch (currentState) {
        case Initializing:
            currentState = Idle;
            hadInputLastFrame = false;
            hasInput = false;
            touchDelta = glm::vec2(0.0f);
            break;
        case Flying: {
            flightSeconds += dt;
            // A stall needs almost no forward movement since the last Process, less than 0.1,
            // without a break for longer than kStallSeconds. One frame of progress starts the
            // count again.
            if (std::fabs(z - previousZ) < 0.1f && forceTime <= 0.0f) {
                sameDeltaZElapsedTime += dt;
                if (sameDeltaZElapsedTime > kStallSeconds) {
                    endReason = EndStalled;
                    currentState = Sinking;
                    break;
                }
            } else {
                sameDeltaZElapsedTime = 0.0f;
            }
            secondsWithoutInput = hasInput ? 0.0f : secondsWithoutInput + dt;
            secondsSinceAbduction += dt;
            // EndRunNow is called only once the time is over, and it changes the state itself. The
            // break skips the rest of the flight step, but the shadow is still placed.
            if (secondsWithoutInput > kNoInputEndSeconds && EndRunNow(EndNoInput)) {
                break;
            }
            previousZ = z;
            if (UpgradePanel* ui = RunInterface()) {
                ui->UpdateProgress(static_cast<int>(hoardingValue));
            }
            if (processSwallow) {
                SwallowStep(dt);
            }
            if (heatLevel > 0.0f) {
                // Heat cools by 0.01 a second, so 0.5 takes 50 seconds to fade.
                heatLevel = std::max(0.0f, heatLevel - dt * 0.01f);
            }
            break;
        }
        // Lasts one Process. Moving on to Dead is what keeps CloseRun from booking the run twice.
        case Sinking:
            CloseRun();
            currentState = Dead;
            break;
        case GoSpace: {
            if (UpgradePanel* ui = RunInterface()) {
                ui->UpdateProgress(static_cast<int>(hoardingValue));
            }
            isFlying = false;
            // The climb gains 100 units per second each second until it reaches 100. The test
            // comes before the addition, so the last step may go slightly over.
            if (exitToSpaceVelocity < 100.0f) {
                exitToSpaceVelocity += dt * 100.0f;
            }
            if (zx::RigidBody* body = rb.get()) {
                // Replaces the whole velocity, so forward and sideways motion end and the craft
                // rises straight up.
                body->SetVelocity(glm::vec3(0.0f, exitToSpaceVelocity, 0.0f));
            }
            // Objects still on their way in keep shrinking towards the ship during the climb.
            if (processSwallow) {
                SwallowStep(dt);
            }
            if (transform().position().y > kSpaceHeight) {
                if (CraftModel* model = fakePlayer.get()) {
                    model->HideInSpace();
                    model->HideExitLight();
                }
                FireParticle("LightSpeedExit", transform().position());
                // CloseRun follows on the next Process, so the run is booked only after the ship
                // has vanished.
                currentState = Sinking;
            }
            break;
        }
        default:
            break;
    }
    ShadowStep();
}

void PlayerCraft::ShadowStep() {
    zx::SceneObject* shadow = shadowTransform.get();
    if (shadow == nullptr) {
        return;
    }
    const glm::vec3 p = transform().position();
    shadow->transform().SetPosition(glm::vec3(p.x, 0.08f, p.z));
    // The shadow shrinks with height and is gone from 30 up. At height 15 half the scale of 10 is
    // left, which makes it 6 wide and 5 long.
    const float c = std::clamp(p.y / 30.0f, 0.0f, 1.0f);
    const float s = (1.0f - c) * defaultShadowScale;
    shadow->transform().SetLocalScale(glm::vec3(s * 1.2f, s, 1.0f));
}

void PlayerCraft::SwallowStep(float dt) {
    // Objects are drawn to the visible ship; the physics craft's position serves only when there
    // is no model.
    glm::vec3 shipAt = transform().position();
    if (CraftModel* model = fakePlayer.get()) {
        if (zx::SceneObject* ship = model->shipTransform.get()) {
            shipAt = ship->transform().position();
        }
    }
    // Runs backwards so that erasing an entry does not skip the one after it.
    for (size_t i = attachedEnemyList.size(); i-- > 0;) {
        GroundObject* e = attachedEnemyList[i].get();
        // The reference no longer leads to an object, so only its entry is left to drop.
        if (e == nullptr) {
            attachedEnemyList.erase(attachedEnemyList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // Grows by 0.2 a second, so an object that starts at 0 goes back to the factory after 1.5
        // seconds, when it reaches 0.3.
        e->swallowInterpolationValue += dt * 0.2f;
        const float v = e->swallowInterpolationValue;
        if (v >= 0.3f) {
            e->ResetAndReturnToFactory();
            attachedEnemyList.erase(attachedEnemyList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        zx::Transform& t = e->transform();
        // Mixes from the current position and not from where the object was picked up. Each call
        // covers the share v of the distance still left, so the pull starts gently and strengthens
        // as v grows.
        t.SetPosition(glm::mix(t.position(), shipAt, v));
        t.SetLocalScale(glm::mix(t.localScale(), glm::vec3(0.0f), v));
    }
}

void PlayerCraft::CloseRun() {
    isFlying = false;
    if (ProfileManager* profile = GameRegistry::profileManager.get()) {
        profile->StatsAddHoarded(hoardedObjectsThisRun);
        profile->StatsIncGamesPlayed();
    }
    if (Economy* idle = Economy::GetInstance()) {
        // Stored before EventEndRun so that the reason is in place when the economy handles the
        // end of the run.
        idle->runEndReason = endReason;
        idle->EventEndRun(static_cast<int32_t>(hoardingValue));
    }
    if (UpgradePanel* ui = RunInterface()) {
        if (ui->IsEndRunButtonActive()) {
            ui->ResetEndRunButton();
        }
    }
    MapMenu::UpdateMapExploreLevel(0);
    // The ladder halts the dispenser when it sees this: nothing more is laid
    // while the end-of-run popups wait for the player.
    willDie = true;
}

// --- physics step ---------------------------------------------------------------

void PlayerCraft::FixedUpdate() {
    zx::RigidBody* body = rb.get();
    if (body == nullptr) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    if (currentState != Flying) {
        // Outside Flying nothing is steered or detected; only the last z is kept up to date.
        previousRbZ = body->position().z;
        return;
    }
    // A full hold sends the craft to space here; the rest of this step still runs.
    DetectAttachments();
    DetectPickups();
    DetectHostiles();

    // Copies from the start of the step. The height and lane tests below all use this p, even
    // after forces have been added.
    glm::vec3 p = body->position();
    glm::vec3 v = body->velocity();
    // Height sets the forward speed: 200 at kMaxHeight and 100 halfway between -16 and there.
    // Because the scale starts below the ground, a craft at its lowest height of 4 still moves
    // forward.
    const float t = InverseLerp(-16.0f, kMaxHeight, p.y);
    body->SetVelocity(glm::vec3(v.x, v.y, t * 200.0f));

    Economy* idle = Economy::GetInstance();
    const float lSpd = idle ? static_cast<float>(idle->speedLevel) : 0.0f;
    // The speed level adds little to steering: the factor goes from 20 at level 0 to 22 at level
    // 199.
    const float k = glm::mix(20.0f, 22.0f, lSpd / 199.0f);

    ReadInput(dt);
    if (debugAutoStep) {
        hasInput = true;
    }
    if (!hasInput) {
        // The finger is off: the saucer levels out instead of keeping its last bank.
        if (CraftModel* model = fakePlayer.get()) {
            model->SetTilt(0.0f);
        }
    } else {
        // With a factor of 20 and a step of 0.02 s, a finger 100 to the right of its anchor gives
        // a push of 40.
        const float push = std::clamp(k * touchDelta.x * dt, -100.0f, 100.0f);
        if (CraftModel* model = fakePlayer.get()) {
            model->SetTilt(push);
        }
        // Beyond the lane limit a push further out is dropped, while one back towards the middle
        // still works.
        if ((push < 0.0f && p.x > -kLaneLimit) || (push > 0.0f && p.x < kLaneLimit)) {
            const float vx = body->velocity().x;
            // Steering against the present sideways motion changes the velocity at once, so the
            // craft turns round quickly. A push of 40 then gives 20 in one step, where the
            // acceleration below adds 0.8 in a step of 0.02 s.
            if ((push > 0.0f && vx < 0.0f) || (push < 0.0f && vx > 0.0f)) {
                body->AddForce(glm::vec3(push * 0.5f, 0.0f, 0.0f), zx::ForceMode::VelocityChange);
            } else {
                body->AddForce(glm::vec3(push, 0.0f, 0.0f), zx::ForceMode::Acceleration);
            }
            body->AddTorque(transform().forward() * (push * -0.1f), zx::ForceMode::Acceleration);
        }
    }
    forceTime -= dt;

    // Read again because the velocity was changed above. Writing back the older copy would undo
    // the new forward speed.
    v = body->velocity();
    // A finger on the screen sinks the craft and lifting it lets the craft climb. Vertical motion
    // the other way is cancelled first, so each change of direction takes hold at once, and then
    // every step adds 5.
    if (hasInput && p.y > defaultPlayerYpos) {
        if (v.y > 0.0f) {
            body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
        }
        body->AddForce(glm::vec3(0.0f, -5.0f, 0.0f), zx::ForceMode::VelocityChange);
    } else if (!hasInput && p.y < kMaxHeight) {
        if (v.y < 0.0f) {
            body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
        }
        body->AddForce(glm::vec3(0.0f, 5.0f, 0.0f), zx::ForceMode::VelocityChange);
    } else {
        // Already at the lowest height with a finger down, or at the top without one: vertical
        // motion stops.
        body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
    }

    // Two limits keep the craft in its lane: past kLaneLimit it is pushed back gently, and past
    // kLaneClamp it is moved back outright.
    if (p.x < -kLaneLimit) {
        body->AddForce(glm::vec3(kLaneLimit, 0.0f, 0.0f), zx::ForceMode::Acceleration);
    } else if (p.x > kLaneLimit) {
        body->AddForce(glm::vec3(-kLaneLimit, 0.0f, 0.0f), zx::ForceMode::Acceleration);
    }
    glm::vec3 clamped = p;
    clamped.x = std::clamp(p.x, -kLaneClamp, kLaneClamp);
    clamped.y = std::clamp(p.y, defaultPlayerYpos, kMaxHeight);
    // The body is moved only when it was out of bounds, so a normal step leaves its position to
    // the physics.
    if (clamped != p) {
        body->MovePosition(clamped);
    }
    previousRbZ = body->position().z;
}

void PlayerCraft::ReadInput(float dt) {
    hasInput = false;
    bool present = false;
    glm::vec2 pos(0.0f);
    if (zx::Input::touchCount() > 0) {
        present = true;
        pos = zx::Input::GetTouch(0).position;
    }
    // On a desktop a held left button counts as a finger and replaces the position of any touch.
    if (zx::Input::IsDesktopDevice() && zx::Input::GetMouseButton(0)) {
        present = true;
        pos = zx::Input::mousePosition();
    }
    if (present) {
        hasInput = true;
    }
    if (hadInputLastFrame && present) {
        touchDelta = pos - touchDownPos;
        // The anchor creeps after the finger, so a finger held still steers less and less. At a
        // step of 0.02 s it closes 2% of the gap: an offset of 100 is 98 on the next step.
        touchDownPos = glm::mix(touchDownPos, pos, std::clamp(dt, 0.0f, 1.0f));
    } else if (hadInputLastFrame && !present) {
        hadInputLastFrame = false;
        touchDelta = glm::vec2(0.0f);
    } else if (!hadInputLastFrame && present) {
        // The first step of a touch only sets the anchor. The craft begins to sink, and steering
        // starts with the next step.
        touchDownPos = pos;
        hadInputLastFrame = true;
    }
}

// --- abduction, beam weapon, shield ---------------------------------------------

GroundObject* PlayerCraft::FindEnemy(zx::Collider& c) {
    // Starts at the collider's own object and climbs its parents, so a collider on a child part
    // still finds the object it belongs to. The nearest one wins.
    for (zx::Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        if (GroundObject* e = t->gameObject().GetComponent<GroundObject>()) {
            return e;
        }
    }
    return nullptr;
}

const char* PlayerCraft::EndReasonWord(int32_t reason) {
    switch (reason) {
        case EndHoldFull:
            return "full";
        case EndShieldEmpty:
            return "shield";
        case EndStalled:
            return "stall";
        case EndByPlayer:
            return "button";
        case EndNoInput:
            return "noinput";
        default:
            return "none";
    }
}

void PlayerCraft::DetectAttachments() {
    const glm::vec3 at = rb ? rb->position() : transform().position();
    // Slightly more than the sphere's own radius: 4.08 for a craft of size 8, so objects that just
    // touch it are found.
    const float radius = 0.51f * transform().localScale().x;
    // A missing layer gives an empty mask, as shifting by a negative number is undefined.
    const int mask = collisionLayerMask >= 0 ? (1 << collisionLayerMask) : 0;
    const std::vector<zx::Collider*> found = zx::Physics::OverlapSphere(at, radius, mask);
    for (zx::Collider* c : found) {
        GroundObject* e = FindEnemy(*c);
        if (e == nullptr) {
            zx::Log::Line(kNoEnemyWarning + c->gameObject().name());
            continue;
        }
        if (!e->canBeHarvested) {
            continue;
        }
        const bool full = hoardingMaxObjects <= static_cast<float>(hoardedObjectsThisRun);
        // The hold may fill up during this very loop. The next object that could be harvested then
        // ends the search, unless it is of type kEnemyS, which is still taken.
        if (e->factoryType != ObjectFactory::kEnemyS && full) {
            return;
        }
        // An object that refuses to attach brings no money and takes no room.
        if (!e->AttachToPlayer()) {
            continue;
        }
        runsound::Sfx(SoundBuffer::kSfxAbduct, 1.0f);
        attachedEnemyList.emplace_back(e);
        int32_t market = 0;
        float heat = 0.0f;
        // Types outside the table keep a market value and heat of 0, so they pay only the random
        // extra.
        if (e->factoryType >= 0 &&
            e->factoryType < static_cast<int32_t>(std::size(ObjectDispenser::kEnemyMeta))) {
            market = ObjectDispenser::kEnemyMeta[e->factoryType].marketValue;
            heat = ObjectDispenser::kEnemyMeta[e->factoryType].heat;
        }
        const int r = zx::Random::Range(0, 80);
        // The wanted level multiplies the whole sum, by 1 at level -1 up to 6 at level 4. A market
        // value of 100 with an extra of 20 pays 120 when not wanted and 240 at level 0.
        const float value =
            (hoardingMarketValueMultiplier * static_cast<float>(market) + static_cast<float>(r)) *
            static_cast<float>(wantedLevel + 2);
        hoardingValue += value;
        // Within the range from kEnemyU to kEnemyW, a higher type number gives a lower grade; all
        // others get 0.
        const int grade =
            (e->factoryType >= ObjectFactory::kEnemyU && e->factoryType <= ObjectFactory::kEnemyW)
                ? 24 - e->factoryType
                : 0;
        ProfitTicker::TryInform(SceneHelpers::FormatMoney(static_cast<int64_t>(value)), grade);
        hoardedObjectsThisRun += 1;
        secondsSinceAbduction = 0.0f;
        if (hoardingMaxObjects <= static_cast<float>(hoardedObjectsThisRun)) {
            endReason = EndHoldFull;
            Tutorial::HideAndDestroy();
            ShowTextFeedback("Particles/TextParticleFull", glm::vec3(0.0f, 2.0f, 0.0f), "FULL");
            runsound::Play(GameDefs::kSoundFull);
            GoToSpace();
        }
        // Level 4 is the last. The guard also keeps the index into the heat limits between 0 and
        // 4.
        if (wantedLevel <= 3) {
            heatLevel += heat;
            if (heatLevel > kHeatLevels[static_cast<size_t>(wantedLevel + 1)]) {
                wantedLevel += 1;
                // Heat above the limit is not carried over, so one object raises the level by one
                // at most.
                heatLevel = 0.0f;
                if (UpgradePanel* ui = RunInterface()) {
                    ui->SetWantedLevel(wantedLevel, true);
                }
                // Levels count from 0 inside and from 1 on screen: the first rise, from -1 to 0,
                // reads WANTED LEVEL 1.
                ShowTextFeedback("Particles/TextParticleWanted", glm::vec3(0.0f, 3.0f, 0.0f),
                                 "WANTED LEVEL " + std::to_string(wantedLevel + 1));
                runsound::Play(GameDefs::kSoundWantedWarning);
            }
        }
    }
}

// Returns the first usable object in the order the physics query lists them, which need not be the
// nearest. Objects without energy or marked isAvailable are passed over.
GroundObject* PlayerCraft::FirstTarget(int32_t layer, float radius) {
    if (layer < 0) {
        return nullptr;
    }
    const glm::vec3 at = rb ? rb->position() : transform().position();
    for (zx::Collider* c : zx::Physics::OverlapSphere(at, radius, 1 << layer)) {
        GroundObject* e = FindEnemy(*c);
        if (e == nullptr) {
            zx::Log::Line(kNoEnemyWarning + c->gameObject().name());
            continue;
        }
        if (e->energy <= 0.0f || e->isAvailable) {
            continue;
        }
        return e;
    }
    return nullptr;
}

void PlayerCraft::DetectPickups() {
    if (pickupLayerMask < 0) {
        return;
    }
    const glm::vec3 at = rb ? rb->position() : transform().position();
    const float radius = 0.51f * transform().localScale().x;
    for (zx::Collider* c : zx::Physics::OverlapSphere(at, radius, 1 << pickupLayerMask)) {
        GroundObject* coin = FindEnemy(*c);
        if (coin != nullptr && coin->energy > 0.0f && !coin->isAvailable) {
            // Every coin the craft touches is hit on each step, without the recharge time that
            // limits the beam.
            coin->NotifyTakeDamage(attackDamage);
        }
    }
}

void PlayerCraft::DetectHostiles() {
    // Counts down in spite of its name: it is set to attackRate after a shot, and the beam is
    // ready at 0 or below.
    attackElapsedTime -= zx::Time::deltaTime;
    if (attackElapsedTime > 0.0f) {
        return;
    }
    // Without a target the beam stays ready and this is reached on every step. The flag limits the
    // sound to once per recharge, and the next shot clears it.
    if (!hasPlayedRechargeSound) {
        hasPlayedRechargeSound = true;
        runsound::Sfx(SoundBuffer::kSfxRecharge, 1.0f);
    }
    // The beam defends first: a coin is shot only while no hostile is in range.
    GroundObject* e = FirstTarget(hostileLayerMask, 100.0f);
    if (e == nullptr) {
        e = FirstTarget(pickupLayerMask, 100.0f);
    }
    if (e == nullptr) {
        return;
    }
    // Copied before the damage is dealt, so the laser and the explosion do not depend on what the
    // hit does to the object.
    const glm::vec3 target = e->transform().position();
    e->NotifyTakeDamage(attackDamage);
    if (CraftModel* model = fakePlayer.get()) {
        model->ShootLaser(target);
    }
    FireParticle("FireExplosion", target);
    hasPlayedRechargeSound = false;
    attackElapsedTime = attackRate;
}

// True only when this hit emptied the shield and ended the flight. False covers both a hit that
// was ignored and one the craft survived.
bool PlayerCraft::NotifyTakeEnergyDamage(float damageVal) {
    if (currentState != Flying || isInvincible || willDie) {
        return false;
    }
    shieldEnergy = std::max(shieldEnergy - damageVal, 0.0f);
    ++shieldHits;
    if (CraftModel* model = fakePlayer.get()) {
        if (zx::SceneObject* ship = model->shipTransform.get()) {
            if (zx::SceneObject* hit = zx::Templates::Instantiate("Particles/PAR_ShieldHit")) {
                hit->SetName("ShieldHit");
                hit->transform().SetParent(&ship->transform(), false);
                // A random point one unit from the ship's origin in its own space, so hits flash
                // on different sides.
                hit->transform().SetLocalPosition(zx::Random::OnUnitSphere());
            }
        }
    }
    if (shieldEnergy <= 0.0f) {
        endReason = EndShieldEmpty;
        GoToSpace();
        return true;
    }
    // Warns once, when less than a tenth is left: below 2 for a shield of 20.
    if (!hasWarnedShieldLow && shieldEnergy < maxShieldEnergy * 0.1f) {
        hasWarnedShieldLow = true;
        runsound::Play(GameDefs::kSoundShieldLow);
        FireParticleAtShip("ShieldLow");
        ShowTextFeedback("Particles/TextParticleShieldLow", glm::vec3(0.0f, 3.4f, 0.0f),
                         "SHIELD LOW");
    }
    // Every hit that lands is heard, so the player can climb away before the end.
    runsound::Sfx(SoundBuffer::kSfxRicochet, 0.8f + zx::Random::Range(0.0f, 0.4f));
    return false;
}

void PlayerCraft::RequestSwallowObjects() {
    if (currentState == Flying) {
        processSwallow = true;
    }
}

void PlayerCraft::RequestEndRun() {
    EndRunNow(EndByPlayer);
}

// Ends the flight without the climb to space. Only the first request in Flying counts, so a later
// one cannot replace the reason; the next Process that sees Sinking closes the run.
bool PlayerCraft::EndRunNow(int32_t reason) {
    if (currentState != Flying || processEndRunRequest) {
        return false;
    }
    processEndRunRequest = true;
    endReason = reason;
    currentState = Sinking;
    return true;
}

void PlayerCraft::NotifyEnemyContact(int32_t /*enemyID*/) {
    // Setting willDie leaves the state alone, but from then on NotifyTakeEnergyDamage ignores
    // hits.
    if (!isInvincible && !willDie) {
        willDie = true;
    }
}

void PlayerCraft::NotifyGroundContact() {
    if (!isInvincible && !willDie) {
        willDie = true;
    }
}

void PlayerCraft::OnTriggerEnter(zx::Collider& other) {
    // Colliders that belong to a GroundObject are left to the detectors in FixedUpdate; only
    // others count here.
    if (FindEnemy(other) == nullptr && !isInvincible && !willDie) {
        willDie = true;
    }
}

void PlayerCraft::OnGlbPauseAnimations(const Notification& /*n*/) {}

void PlayerCraft::OnGlbUnpauseAnimations(const Notification& /*n*/) {}

const zx::MessageTable* PlayerCraft::GetMessageTable() const {
    // Built once on first use and shared by all crafts, so the pointer stays valid after the call.
    static const zx::MessageTable table = MakeNotificationTable<PlayerCraft>(
        nullptr, {{Ntf::NTF_GLB_PAUSE_ANIMATIONS, &PlayerCraft::OnGlbPauseAnimations},
                  {Ntf::NTF_GLB_UNPAUSE_ANIMATIONS, &PlayerCraft::OnGlbUnpauseAnimations}});
    return &table;
}

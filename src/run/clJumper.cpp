/*
 * Flies the craft with two steps that share state. FixedUpdate reads the finger, moves the body
 * and runs the abductions and the weapon; Process handles the timers, the swallowing and the
 * closing of the run. Fly starts the flight. A stall or EndRunNow then goes straight to SINKING,
 * while a full hold or an empty shield goes through GO_SPACE first. Both paths meet in SINKING,
 * which calls CloseRun and leaves the craft DEAD. Init must come before Fly, since it sets the
 * state back to INIT.
 */
#include "run/clJumper.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include "content/models/SaucerModel.h"
#include "core/clGameDefs.h"
#include "core/clGameRefs.h"
#include "core/clNotificationCenter.h"
#include "economy/clIdleManager.h"
#include "economy/clInterface.h"
#include "economy/clProfitInformer.h"
#include "economy/clTutorial.h"
#include "menus/clSubMap.h"
#include "objects/clEnemyBase.h"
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
#include "profile/clProfileManager.h"
#include "run/RunSound.h"
#include "run/clEngine.h"
#include "run/clFakePlayer.h"
#include "sound/clSoundBuffer.h"
#include "spawn/clEnemyDispenser.h"
#include "spawn/clEnemyFactory.h"
#include "util/clAuxFunctions.h"
#include "util/clTextParticle.h"

bool clJumper::isFlying = false;

namespace {

constexpr const char* kNoEnemyWarning =
    "WARNING: Collider Detected by player attach routine but no enemy script found even in "
    "parent scan: ";

// A feedback template without a text particle still goes after this long.
constexpr float kFeedbackFallbackSeconds = 2.5f;

float InverseLerp(float a, float b, float v) {
    return std::clamp((v - a) / (b - a), 0.0f, 1.0f);
}

clInterface* RunInterface() {
    clEngine* engine = clGameRefs::pEngine.script();
    return engine ? engine->theInterface.get() : nullptr;
}

}  // namespace

// --- creation and run parts ---------------------------------------------------

void clJumper::Awake() {
    UpdateCharacter(false);
    collisionLayerMask = zx::Layers::NameToLayer("Collision");
    hostileLayerMask = zx::Layers::NameToLayer("Hostile");
    // Fetched before UpdateSizeToIdleManager, which moves the craft through rb when it has one.
    rb = gameObject().GetComponent<zx::RigidBody>();
    theCollider = gameObject().GetComponent<zx::SphereCollider>();
    UpdateSizeToIdleManager();
    if (zx::SceneObject* shadow = shadowTransform.get()) {
        shadow->SetActive(true);
        shadow->transform().SetEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    }
    clNotificationCenter::AddObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
    clNotificationCenter::AddObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
    observing_ = true;
}

void clJumper::OnDestroy() {
    // Finish also removes the observers and clears this flag, so whichever of the two runs first
    // does the removal.
    if (observing_) {
        clNotificationCenter::RemoveObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
        clNotificationCenter::RemoveObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
        observing_ = false;
    }
    // A run torn down in flight must not keep offline earnings waiting.
    if (currentState == FLYING || currentState == GO_SPACE) {
        isFlying = false;
    }
}

void clJumper::UpdateCharacter(bool /*deletePrevious*/) {
    // The skin lives on the visible saucer: `mrTheBall` is its hull, and the
    // hull's parent is the saucer's root that the models repaint as a whole.
    zx::MeshRenderer* hull = mrTheBall.get();
    if (hull == nullptr) {
        return;
    }
    clProfileManager* profile = clGameRefs::pProfileManager.get();
    const int32_t product = profile != nullptr ? profile->mGetShopIndex() : 0;
    zx::Transform* root = hull->transform().parent();
    content::models::ApplySaucerSkin(root != nullptr ? root->gameObject() : hull->gameObject(),
                                     product);
}

void clJumper::UpdateSizeToIdleManager() {
    // The size of 8 sets several things: the lowest flight height of 4 and, through the local
    // scale, the abduction radius of 0.51 * 8 = 4.08 in DetectAttachments. The shadow scale set
    // below lasts until the first ShadowStep.
    size = 8.0f;
    transform().SetLocalScale(glm::vec3(size));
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

void clJumper::Init() {
    pTransform = &transform();
    if (clEngine* engine = clGameRefs::pEngine.script()) {
        enemyFactory = engine->enemyFactory;
        if (!precision) {
            precision = engine->precision;
        }
    }
    idleManager = clIdleManager::GetInstance();
    if (zx::SceneObject* shadow = shadowTransform.get()) {
        shadow->SetActive(true);
    }
    attachedEnemyList.clear();
    attachedEnemyList.reserve(100);
    wantedLevel = -1;
    heatLevel = 0.0f;
    currentState = INIT;
    // The template hands the hull over after creation, so the run's start is
    // the first moment the chosen skin can go on.
    UpdateCharacter(false);
}

// The engine goes on calling Process after this. That works because the steps get the idle manager
// from GetInstance and do not read the two refs cleared here.
void clJumper::Finish() {
    if (observing_) {
        clNotificationCenter::RemoveObserver(this, Ntf::NTF_GLB_PAUSE_ANIMATIONS);
        clNotificationCenter::RemoveObserver(this, Ntf::NTF_GLB_UNPAUSE_ANIMATIONS);
        observing_ = false;
    }
    idleManager = nullptr;
    precision = nullptr;
}

void clJumper::Fly() {
    clIdleManager* idle = clIdleManager::GetInstance();
    const int32_t lStr = idle ? idle->strengthLevel : 0;
    const int32_t lSpd = idle ? idle->speedLevel : 0;
    const int32_t lSkip = idle ? idle->skippingLevel : 0;
    // Seconds between shots: strength level 0 gives 3 - 0.015 + 0.1, about 3.08, and level 198
    // gives 0.1. The added 0.1 keeps the wait above zero at that level.
    attackRate = 3.0f - (static_cast<float>(lStr + 1) / 199.0f) * 3.0f + 0.1f;
    // Level 0 starts with a shield of about 0.1 and level 198 with 20. Both fields are set, so a
    // launch starts with a full shield.
    maxShieldEnergy = shieldEnergy = (static_cast<float>(lSpd + 1) / 199.0f) * 20.0f;
    hoardingMarketValueMultiplier = 1.0f;
    // The stall detector stays off until this has run down in FixedUpdate. A speed of 10 gives 8
    // s, and from 18.75 up the cap of 15 s applies.
    forceTime = std::min(speed * 0.8f, 15.0f);
    hoardingMaxObjects = static_cast<float>(lSkip + 6);
    if (zx::RigidBody* body = rb.get()) {
        body->SetMass(static_cast<float>(lStr + 1));
    }
    if (clInterface* ui = RunInterface()) {
        ui->maxPowerTime = forceTime;
    }
    speed = std::clamp(speed, 10.0f, 50.0f);
    previousZ = transform().position().z;
    sameDeltaZElapsedTime = 0.0f;
    secondsWithoutInput = 0.0f;
    secondsSinceAbduction = 0.0f;
    endReason = END_NONE;
    currentState = FLYING;
    isFlying = true;
    processSwallow = true;
    if (clFakePlayer* model = fakePlayer.get()) {
        model->Run();
        model->ShowAbductionBeam();
    }
}

// Callers set endReason first, since CloseRun reports it later. This starts the exit; the climb
// itself is done in Process.
void clJumper::GoToSpace() {
    if (clFakePlayer* model = fakePlayer.get()) {
        model->HideAbductionBeam();
        model->ShowExitLight();
    }
    currentState = GO_SPACE;
    runsound::Play(clGameDefs::cSOUND_TAKE_OFF);
}

// Plays the burst effect and leaves speed and forceTime as they are.
void clJumper::AddJumpingBoost() {
    FireParticleAtShip("PerfectSpeedBurst");
}

void clJumper::AddSpeedBoost() {
    FireParticleAtShip("PerfectSpeedBurst");
}

void clJumper::FireParticleAtShip(const char* name) {
    // Under the visible ship, where the player looks; the physics craft's own
    // place is the fallback.
    zx::SceneObject* ship = nullptr;
    if (clFakePlayer* model = fakePlayer.get()) {
        ship = model->shipTransform.get();
    }
    if (ship == nullptr) {
        FireParticle(name, transform().position());
        return;
    }
    if (zx::SceneObject* effect =
            zx::Templates::Instantiate(std::string("Particles/PAR_") + name)) {
        effect->SetName(name);
        effect->transform().SetParent(&ship->transform(), false);
        effect->transform().SetLocalPosition(glm::vec3(0.0f));
    }
}

void clJumper::FireParticle(const char* name, const glm::vec3& at) {
    zx::SceneObject* effect = zx::Templates::Instantiate(std::string("Particles/PAR_") + name);
    if (effect == nullptr) {
        return;
    }
    effect->SetName(name);
    if (zx::SceneObject* run = clGameRefs::pEngine.pObject.get()) {
        effect->transform().SetParent(&run->transform(), true);
    }
    effect->transform().SetPosition(at);
}

void clJumper::ShowTextFeedback(const char* path, const glm::vec3& at, const std::string& text) {
    zx::SceneObject* label = zx::Templates::Instantiate(path);
    if (label == nullptr) {
        return;
    }
    label->transform().SetPosition(at);
    // The text particle starts transparent; activating it fades it in, floats it
    // and removes it when its time is up.
    if (clTextParticle* particle = label->GetComponentInChildren<clTextParticle>(true)) {
        particle->ActivateWithText(text);
    } else if (zx::TextMesh* mesh = label->GetComponentInChildren<zx::TextMesh>(true)) {
        mesh->text = text;
        zx::Scene::Get().Destroy(label, kFeedbackFallbackSeconds);
    }
}

// --- frame step -----------------------------------------------------------------

void clJumper::Process() {
    const float dt = zx::Time::deltaTime;
    const float z = transform().position().z;
    switch (currentState) {
        case INIT:
            currentState = IDLE;
            hadInputLastFrame = false;
            hasInput = false;
            touchDelta = glm::vec2(0.0f);
            break;
        case FLYING: {
            // A craft that moves less than 0.1 along z in a frame is counted as standing. One
            // frame that moves more clears the count, so a single frame without a physics step
            // does no harm: the 10 seconds must be unbroken.
            if (std::fabs(z - previousZ) < 0.1f && forceTime <= 0.0f) {
                sameDeltaZElapsedTime += dt;
                if (sameDeltaZElapsedTime > cSTALL_SECONDS) {
                    endReason = END_STALLED;
                    currentState = SINKING;
                    break;
                }
            } else {
                sameDeltaZElapsedTime = 0.0f;
            }
            secondsWithoutInput = hasInput ? 0.0f : secondsWithoutInput + dt;
            secondsSinceAbduction += dt;
            if (secondsWithoutInput > cNO_INPUT_END_SECONDS && EndRunNow(END_NO_INPUT)) {
                break;
            }
            previousZ = z;
            if (clInterface* ui = RunInterface()) {
                ui->UpdateProgress(static_cast<int>(hoardingValue));
            }
            if (processSwallow) {
                SwallowStep(dt);
            }
            // Cooling takes 100 s for one full point of heat. It lowers the progress towards the
            // next level but not wantedLevel itself.
            if (heatLevel > 0.0f) {
                heatLevel = std::max(0.0f, heatLevel - dt * 0.01f);
            }
            break;
        }
        // CloseRun counts statistics and fires the end event, so the state moves on at once to
        // keep the next frame from calling it again.
        case SINKING:
            CloseRun();
            currentState = DEAD;
            break;
        case GO_SPACE: {
            if (clInterface* ui = RunInterface()) {
                ui->UpdateProgress(static_cast<int>(hoardingValue));
            }
            isFlying = false;
            // From 10 the speed reaches 100 in about 0.9 s. FixedUpdate leaves the body alone
            // outside FLYING, so this velocity stands and the flight ceiling of 100 does not stop
            // the climb.
            if (exitToSpaceVelocity < 100.0f) {
                exitToSpaceVelocity += dt * 100.0f;
            }
            if (zx::RigidBody* body = rb.get()) {
                body->SetVelocity(glm::vec3(0.0f, exitToSpaceVelocity, 0.0f));
            }
            // The object that filled the hold has only just been attached when the exit starts, so
            // swallowing has to go on here.
            if (processSwallow) {
                SwallowStep(dt);
            }
            if (transform().position().y > cSPACE_HEIGHT) {
                if (clFakePlayer* model = fakePlayer.get()) {
                    model->HideInSpace();
                    model->HideExitLight();
                }
                FireParticle("LightSpeedExit", transform().position());
                currentState = SINKING;
            }
            break;
        }
        default:
            break;
    }
    ShadowStep();
}

void clJumper::ShadowStep() {
    zx::SceneObject* shadow = shadowTransform.get();
    if (shadow == nullptr) {
        return;
    }
    const glm::vec3 p = transform().position();
    shadow->transform().SetPosition(glm::vec3(p.x, 0.08f, p.z));
    // The shadow shrinks with height and is gone from 30 up. At height 15, c is 0.5 and s is 5,
    // which makes the shadow scale 6 by 5.
    const float c = std::clamp(p.y / 30.0f, 0.0f, 1.0f);
    const float s = (1.0f - c) * defaultShadowScale;
    shadow->transform().SetLocalScale(glm::vec3(s * 1.2f, s, 1.0f));
}

void clJumper::SwallowStep(float dt) {
    glm::vec3 shipAt = transform().position();
    if (clFakePlayer* model = fakePlayer.get()) {
        if (zx::SceneObject* ship = model->shipTransform.get()) {
            shipAt = ship->transform().position();
        }
    }
    // Goes backwards, so erasing entry i moves only entries already visited.
    for (size_t i = attachedEnemyList.size(); i-- > 0;) {
        clEnemyBase* e = attachedEnemyList[i].get();
        if (e == nullptr) {
            attachedEnemyList.erase(attachedEnemyList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // From 0 it takes 1.5 s to reach 0.3, where the object goes back to the factory.
        e->swallowInterpolationValue += dt * 0.2f;
        const float v = e->swallowInterpolationValue;
        if (v >= 0.3f) {
            e->ResetAndReturnToFactory();
            attachedEnemyList.erase(attachedEnemyList.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        zx::Transform& t = e->transform();
        // Each frame covers the fraction v of what is left, not of the whole way, so the pull
        // builds up. At 60 frames a second almost no distance or size remains when v reaches 0.3.
        t.SetPosition(glm::mix(t.position(), shipAt, v));
        t.SetLocalScale(glm::mix(t.localScale(), glm::vec3(0.0f), v));
    }
}

void clJumper::CloseRun() {
    // Needed for endings that go straight to SINKING and so miss the reset in GO_SPACE.
    isFlying = false;
    if (clProfileManager* profile = clGameRefs::pProfileManager.get()) {
        profile->mStatsAddHoarded(hoardedObjectsThisRun);
        profile->mStatsIncGamesPlayed();
    }
    if (clIdleManager* idle = clIdleManager::GetInstance()) {
        // Written before EventEndRun, so the reason is in place when the event runs. The hoarded
        // value is cut to whole units there: 412.9 is passed as 412.
        idle->runEndReason = endReason;
        idle->EventEndRun(static_cast<int32_t>(hoardingValue));
    }
    if (clInterface* ui = RunInterface()) {
        if (ui->IsEndRunButtonActive()) {
            ui->ResetEndRunButton();
        }
    }
    clSubMap::UpdateMapExploreLevel(0);
    // The ladder halts the dispenser when it sees this: nothing more is laid
    // while the end-of-run popups wait for the player.
    willDie = true;
}

// --- physics step ---------------------------------------------------------------

void clJumper::FixedUpdate() {
    zx::RigidBody* body = rb.get();
    if (body == nullptr) {
        return;
    }
    const float dt = zx::Time::deltaTime;
    if (currentState != FLYING) {
        previousRbZ = body->position().z;
        return;
    }
    // A full hold sends the craft to space here; the rest of this step still runs.
    DetectAttachments();
    DetectHostiles();

    glm::vec3 p = body->position();
    glm::vec3 v = body->velocity();
    // Height sets the forward speed. At the lowest height of 4 it is 20 / 116 * 200, about 34.5;
    // at 42 it is 100; at the ceiling it is 200. Starting the range at -16 keeps the craft moving
    // when it is down low.
    const float t = InverseLerp(-16.0f, cMAX_HEIGHT, p.y);
    body->SetVelocity(glm::vec3(v.x, v.y, t * 200.0f));

    clIdleManager* idle = clIdleManager::GetInstance();
    const float lSpd = idle ? static_cast<float>(idle->speedLevel) : 0.0f;
    const float k = glm::mix(20.0f, 22.0f, lSpd / 199.0f);

    ReadInput(dt);
    if (DEBUG_AutoStep) {
        hasInput = true;
    }
    if (!hasInput) {
        // The finger is off: the saucer levels out instead of keeping its last bank.
        if (clFakePlayer* model = fakePlayer.get()) {
            model->SetTilt(0.0f);
        }
    } else {
        // With k = 20, a drag of 100 and dt = 0.02 the push is 40; a drag of 250 reaches the limit
        // of 100.
        const float push = std::clamp(k * touchDelta.x * dt, -100.0f, 100.0f);
        if (clFakePlayer* model = fakePlayer.get()) {
            model->SetTilt(push);
        }
        if ((push < 0.0f && p.x > -cLANE_LIMIT) || (push > 0.0f && p.x < cLANE_LIMIT)) {
            const float vx = body->velocity().x;
            // Against the current sideways motion, half the push is applied as a direct change of
            // velocity, so the craft turns round quickly: a push of 40 adds 20 at once, where as
            // an acceleration it adds 0.8 over a step of 0.02 s.
            if ((push > 0.0f && vx < 0.0f) || (push < 0.0f && vx > 0.0f)) {
                body->AddForce(glm::vec3(push * 0.5f, 0.0f, 0.0f), zx::ForceMode::VelocityChange);
            } else {
                body->AddForce(glm::vec3(push, 0.0f, 0.0f), zx::ForceMode::Acceleration);
            }
            body->AddTorque(transform().forward() * (push * -0.1f), zx::ForceMode::Acceleration);
        }
    }
    forceTime -= dt;

    // Read again because the copy taken earlier still has the old forward speed. Writing that back
    // below would undo the speed just set from the height.
    v = body->velocity();
    // Sinking first cancels any climb, then adds 5 downwards per step: a craft rising at 30 when
    // the finger lands is set to 0 and pushed to -5, and further down on later steps. Letting go
    // mirrors this upwards. At the floor while held, or at the ceiling while free, the last branch
    // stops vertical motion.
    if (hasInput && p.y > defaultPlayerYpos) {
        if (v.y > 0.0f) {
            body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
        }
        body->AddForce(glm::vec3(0.0f, -5.0f, 0.0f), zx::ForceMode::VelocityChange);
    } else if (!hasInput && p.y < cMAX_HEIGHT) {
        if (v.y < 0.0f) {
            body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
        }
        body->AddForce(glm::vec3(0.0f, 5.0f, 0.0f), zx::ForceMode::VelocityChange);
    } else {
        body->SetVelocity(glm::vec3(v.x, 0.0f, v.z));
    }

    if (p.x < -cLANE_LIMIT) {
        body->AddForce(glm::vec3(cLANE_LIMIT, 0.0f, 0.0f), zx::ForceMode::Acceleration);
    } else if (p.x > cLANE_LIMIT) {
        body->AddForce(glm::vec3(-cLANE_LIMIT, 0.0f, 0.0f), zx::ForceMode::Acceleration);
    }
    glm::vec3 clamped = p;
    clamped.x = std::clamp(p.x, -cLANE_CLAMP, cLANE_CLAMP);
    clamped.y = std::clamp(p.y, defaultPlayerYpos, cMAX_HEIGHT);
    // The body is moved only when a limit was broken, so normal flight is left to physics. Here p
    // is the position at the start of this step, so an overshoot caused by its forces is corrected
    // in the next one.
    if (clamped != p) {
        body->MovePosition(clamped);
    }
    previousRbZ = body->position().z;
}

void clJumper::ReadInput(float dt) {
    hasInput = false;
    bool present = false;
    glm::vec2 pos(0.0f);
    if (zx::Input::touchCount() > 0) {
        present = true;
        pos = zx::Input::GetTouch(0).position;
    }
    if (zx::Input::IsDesktopDevice() && zx::Input::GetMouseButton(0)) {
        present = true;
        pos = zx::Input::mousePosition();
    }
    if (present) {
        hasInput = true;
    }
    // touchDelta is the distance from an anchor, and the anchor creeps after the finger by the
    // fraction dt of the gap each step. A finger held still at 100 with dt = 0.02 gives 100, 98,
    // 96.04, so the steering fades unless the drag goes on.
    if (hadInputLastFrame && present) {
        touchDelta = pos - touchDownPos;
        touchDownPos = glm::mix(touchDownPos, pos, std::clamp(dt, 0.0f, 1.0f));
    } else if (hadInputLastFrame && !present) {
        hadInputLastFrame = false;
        touchDelta = glm::vec2(0.0f);
    } else if (!hadInputLastFrame && present) {
        touchDownPos = pos;
        hadInputLastFrame = true;
    }
}

// --- abduction, beam weapon, shield ---------------------------------------------

clEnemyBase* clJumper::FindEnemy(zx::Collider& c) {
    for (zx::Transform* t = &c.transform(); t != nullptr; t = t->parent()) {
        if (clEnemyBase* e = t->gameObject().GetComponent<clEnemyBase>()) {
            return e;
        }
    }
    return nullptr;
}

void clJumper::DetectAttachments() {
    const glm::vec3 at = rb ? rb->position() : transform().position();
    const float radius = 0.51f * transform().localScale().x;
    // Shifting by a negative count is undefined in C++, so a negative index becomes an empty mask.
    // Index 3 would give 8.
    const int mask = collisionLayerMask >= 0 ? (1 << collisionLayerMask) : 0;
    const std::vector<zx::Collider*> found = zx::Physics::OverlapSphere(at, radius, mask);
    for (zx::Collider* c : found) {
        clEnemyBase* e = FindEnemy(*c);
        if (e == nullptr) {
            zx::Log::Line(kNoEnemyWarning + c->gameObject().name());
            continue;
        }
        if (!e->canBeHarvested) {
            continue;
        }
        const bool full = hoardingMaxObjects <= static_cast<float>(hoardedObjectsThisRun);
        // A full hold ends the scan at the first harvestable object that is not of type cENEMY_S;
        // that type is still taken.
        if (e->factoryType != clEnemyFactory::cENEMY_S && full) {
            return;
        }
        if (!e->AttachToPlayer()) {
            continue;
        }
        runsound::Sfx(clSoundBuffer::cSFX_ABDUCT, 1.0f);
        attachedEnemyList.emplace_back(e);
        int32_t market = 0;
        float heat = 0.0f;
        // The range test guards the table. A type outside it brings no market value or heat but
        // still earns the random part.
        if (e->factoryType >= 0 &&
            e->factoryType < static_cast<int32_t>(std::size(clEnemyDispenser::cENEMY_META))) {
            market = clEnemyDispenser::cENEMY_META[e->factoryType].marketValue;
            heat = clEnemyDispenser::cENEMY_META[e->factoryType].heat;
        }
        const int r = zx::Random::Range(0, 80);
        // The wanted level multiplies the pay, starting from 1 at level -1. With a market value of
        // 100 and r = 40, an object pays 140 when the craft is not wanted and 560 at level 2.
        const float value =
            (hoardingMarketValueMultiplier * static_cast<float>(market) + static_cast<float>(r)) *
            static_cast<float>(wantedLevel + 2);
        hoardingValue += value;
        const int grade = (e->factoryType >= clEnemyFactory::cENEMY_U &&
                           e->factoryType <= clEnemyFactory::cENEMY_W)
                              ? 24 - e->factoryType
                              : 0;
        clProfitInformer::TryInform(clAuxFunctions::mFormatMoney(static_cast<int64_t>(value)),
                                    grade);
        hoardedObjectsThisRun += 1;
        secondsSinceAbduction = 0.0f;
        if (hoardingMaxObjects <= static_cast<float>(hoardedObjectsThisRun)) {
            endReason = END_HOLD_FULL;
            clTutorial::HideAndDestroy();
            ShowTextFeedback("Particles/TextParticleFull", glm::vec3(0.0f, 2.0f, 0.0f), "FULL");
            runsound::Play(clGameDefs::cSOUND_FULL);
            GoToSpace();
        }
        // Keeps the index within the five entries: -1 reads entry 0 and 3 reads entry 4. The heat
        // must exceed the entry, and any surplus is dropped, so one object raises the level by at
        // most one.
        if (wantedLevel <= 3) {
            heatLevel += heat;
            if (heatLevel > cHEAT_LEVELS[static_cast<size_t>(wantedLevel + 1)]) {
                wantedLevel += 1;
                heatLevel = 0.0f;
                if (clInterface* ui = RunInterface()) {
                    ui->SetWantedLevel(wantedLevel, true);
                }
                ShowTextFeedback("Particles/TextParticleWanted", glm::vec3(0.0f, 3.0f, 0.0f),
                                 "WANTED LEVEL " + std::to_string(wantedLevel + 1));
                runsound::Play(clGameDefs::cSOUND_WANTED_WARNING);
            }
        }
    }
}

void clJumper::DetectHostiles() {
    // Only a shot sets this timer again, so without a target it runs on below zero and the search
    // is repeated each physics step in flight.
    attackElapsedTime -= zx::Time::deltaTime;
    if (attackElapsedTime > 0.0f) {
        return;
    }
    if (!hasPlayedRechargeSound) {
        hasPlayedRechargeSound = true;
        runsound::Sfx(clSoundBuffer::cSFX_RECHARGE, 1.0f);
    }
    const glm::vec3 at = rb ? rb->position() : transform().position();
    const int mask = hostileLayerMask >= 0 ? (1 << hostileLayerMask) : 0;
    const std::vector<zx::Collider*> found = zx::Physics::OverlapSphere(at, 100.0f, mask);
    for (zx::Collider* c : found) {
        clEnemyBase* e = FindEnemy(*c);
        if (e == nullptr) {
            zx::Log::Line(kNoEnemyWarning + c->gameObject().name());
            continue;
        }
        if (e->energy <= 0.0f || e->isAvailable) {
            continue;
        }
        // Copied before the damage, so the laser and the explosion go to where the target stood,
        // whatever the damage does to it.
        const glm::vec3 target = e->transform().position();
        e->NotifyTakeDamage(attackDamage);
        if (clFakePlayer* model = fakePlayer.get()) {
            model->ShootLaser(target);
        }
        FireParticle("FireExplosion", target);
        hasPlayedRechargeSound = false;
        attackElapsedTime = attackRate;
        // One shot hits the first fitting object in the list, which need not be the nearest.
        return;
    }
}

bool clJumper::NotifyTakeEnergyDamage(float damageVal) {
    if (currentState != FLYING || isInvincible || willDie) {
        return false;
    }
    shieldEnergy = std::max(shieldEnergy - damageVal, 0.0f);
    if (clFakePlayer* model = fakePlayer.get()) {
        if (zx::SceneObject* ship = model->shipTransform.get()) {
            if (zx::SceneObject* hit = zx::Templates::Instantiate("Particles/PAR_ShieldHit")) {
                hit->SetName("ShieldHit");
                hit->transform().SetParent(&ship->transform(), false);
                hit->transform().SetLocalPosition(zx::Random::OnUnitSphere());
            }
        }
    }
    // The caller gets true once, because GoToSpace leaves FLYING and later hits return at the top.
    if (shieldEnergy <= 0.0f) {
        endReason = END_SHIELD_EMPTY;
        GoToSpace();
        return true;
    }
    // Warns once, below a tenth of the maximum: under 2 with a shield of 20. A hit that empties
    // the shield outright has already returned.
    if (!hasWarnedShieldLow && shieldEnergy < maxShieldEnergy * 0.1f) {
        hasWarnedShieldLow = true;
        runsound::Play(clGameDefs::cSOUND_SHIELD_LOW);
        FireParticleAtShip("ShieldLow");
        ShowTextFeedback("Particles/TextParticleShieldLow", glm::vec3(0.0f, 3.4f, 0.0f),
                         "SHIELD LOW");
    }
    if (zx::Random::Range(0, 2) == 0) {
        runsound::Sfx(clSoundBuffer::cSFX_RICOCHET, 0.8f + zx::Random::Range(0.0f, 0.4f));
    }
    return false;
}

void clJumper::RequestSwallowObjects() {
    if (currentState == FLYING) {
        processSwallow = true;
    }
}

void clJumper::RequestEndRun() {
    EndRunNow(END_BY_PLAYER);
}

bool clJumper::EndRunNow(int32_t reason) {
    // Refusing outside FLYING keeps the first reason: a craft already on its way to space with a
    // full hold still reports the full hold.
    if (currentState != FLYING || processEndRunRequest) {
        return false;
    }
    processEndRunRequest = true;
    endReason = reason;
    currentState = SINKING;
    return true;
}

// Setting willDie does not change the state; it makes NotifyTakeEnergyDamage ignore later hits.
void clJumper::NotifyEnemyContact(int32_t /*enemyID*/) {
    if (!isInvincible && !willDie) {
        willDie = true;
    }
}

void clJumper::NotifyGroundContact() {
    if (!isInvincible && !willDie) {
        willDie = true;
    }
}

void clJumper::OnTriggerEnter(zx::Collider& other) {
    // Colliders that belong to a ground object are ignored here; anything else that enters the
    // trigger marks the craft.
    if (FindEnemy(other) == nullptr && !isInvincible && !willDie) {
        willDie = true;
    }
}

void clJumper::NTF_GLB_PAUSE_ANIMATIONS(const clNotification& /*n*/) {}

void clJumper::NTF_GLB_UNPAUSE_ANIMATIONS(const clNotification& /*n*/) {}

const zx::MessageTable* clJumper::GetMessageTable() const {
    // A function-local static, so the table is built on the first call and shared by every craft.
    static const zx::MessageTable table = MakeNotificationTable<clJumper>(
        nullptr, {{Ntf::NTF_GLB_PAUSE_ANIMATIONS, &clJumper::NTF_GLB_PAUSE_ANIMATIONS},
                  {Ntf::NTF_GLB_UNPAUSE_ANIMATIONS, &clJumper::NTF_GLB_UNPAUSE_ANIMATIONS}});
    return &table;
}

#include "app/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "app/RunSeries.h"
#include "core/GameRegistry.h"
#include "core/Notifications.h"
#include "economy/Economy.h"
#include "economy/UpgradePanel.h"
#include "flow/GameManager.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuTouch.h"
#include "objects/GroundObject.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/RigidBody.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "popups/Popup.h"
#include "popups/PopupManager.h"
#include "profile/ProfileManager.h"
#include "run/LaunchMeter.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"
#include "spawn/ObjectDispenser.h"
#include "spawn/ObjectFactory.h"

namespace {

// Frames a button must stand still before it is tapped (its pivot has landed).
constexpr int32_t kSettleFrames = 4;
// One frame down, then up: a finger held longer on a button that opens a panel
// would press whatever the panel slides in under it.
constexpr int32_t kPressFrames = 1;
// Where a drag starts: the middle of the lower half, away from every in-run button.
const glm::vec2 kDragHome{384.0f, 380.0f};
// Largest sideways pull from the craft's anchor, in screen pixels: a wanted 300 is cut to 220.
constexpr float kDragMaxPx = 220.0f;

// Buttons may report on press or on release, so both notifications are compared.
bool Named(const MenuTouch& b, NotificationName notification) {
    return b.touchUpNotification == notification || b.touchDownNotification == notification;
}

/// Buttons under `root` that can be tapped right now, in hierarchy order.
std::vector<MenuTouch*> TappableUnder(zx::SceneObject& root) {
    std::vector<MenuTouch*> all;
    root.GetComponentsInChildren<MenuTouch>(all);
    std::vector<MenuTouch*> out;
    glm::vec2 at;
    for (MenuTouch* b : all) {
        // The point found here is dropped. StepTap() looks it up again on each frame, since the
        // button may still be sliding.
        if (b->touchEventsEnabled && Autoplay::TapPointOf(*b, at)) {
            out.push_back(b);
        }
    }
    return out;
}

// Returns the first match in the list's order, or null when none of the buttons carries the
// notification.
MenuTouch* FindNamed(const std::vector<MenuTouch*>& buttons, NotificationName notification) {
    for (MenuTouch* b : buttons) {
        if (Named(*b, notification)) {
            return b;
        }
    }
    return nullptr;
}

// A lower zOrder counts as nearer the player. Because of the <=, the later of two popups with
// equal zOrder wins: zOrders 5, 3, 3 pick the third. Empty references are skipped, and null means
// that no popup is up.
Popup* TopPopup() {
    MenuManager* menus = MenuManager::GetInstance();
    PopupManager* popups = menus != nullptr ? menus->popupManager.get() : nullptr;
    if (popups == nullptr) {
        return nullptr;
    }
    Popup* top = nullptr;
    for (const zx::Ref<Popup>& p : popups->popupList) {
        if (Popup* popup = p.get()) {
            if (top == nullptr || popup->zOrder <= top->zOrder) {
                top = popup;
            }
        }
    }
    return top;
}

}  // namespace

// The clamps guard later arithmetic: the visit intervals are used as divisors in DecideBreak(), so
// 0 would divide by zero, and a skill above 1 would turn the (1 - skill) terms for delay and
// spread negative.
Autoplay::Autoplay(const Settings& settings) : settings_(settings), rng_(settings.seed) {
    settings_.skill = std::clamp(settings_.skill, 0.0f, 1.0f);
    settings_.shopEveryRuns = std::max(settings_.shopEveryRuns, 1);
    settings_.optionsEveryRuns = std::max(settings_.optionsEveryRuns, 1);
}

float Autoplay::Uniform(float lo, float hi) {
    return zx::UniformFloat(rng_, lo, hi);
}

bool Autoplay::TapPointOf(const MenuTouch& button, glm::vec2& screenPoint) {
    if (!button.isInputEnabled || !button.gameObject().activeInHierarchy()) {
        return false;
    }
    const zx::Camera* camera = button.camera.get();
    const zx::Collider2D* collider = button.gameObject().GetComponent<zx::Collider2D>();
    if (camera == nullptr || collider == nullptr || !collider->enabled()) {
        return false;
    }
    // The middle first, then points around it, for a button partly covered.
    static constexpr glm::vec2 kProbe[] = {{0.0f, 0.0f},   {0.3f, 0.0f},   {-0.3f, 0.0f},
                                           {0.0f, 0.25f},  {0.0f, -0.25f}, {0.35f, 0.3f},
                                           {-0.35f, 0.3f}, {0.35f, -0.3f}, {-0.35f, -0.3f}};
    const zx::Transform& t = button.transform();
    for (const glm::vec2& probe : kProbe) {
        const glm::vec3 world = t.TransformPoint(glm::vec3(collider->offset + probe, 0.0f));
        const glm::vec3 screen = camera->WorldToScreenPoint(world);
        if (screen.z < 0.0f || screen.x < 1.0f || screen.y < 1.0f ||
            screen.x > static_cast<float>(zx::Screen::kWidth) - 1.0f ||
            screen.y > static_cast<float>(zx::Screen::height()) - 1.0f) {
            continue;
        }
        // The button looks from the screen back into its world, as the press will.
        const glm::vec3 back = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        if (zx::Physics2D::OverlapPoint({back.x, back.y}) == collider) {
            screenPoint = {screen.x, screen.y};
            return true;
        }
    }
    return false;
}

// Names what the player is looking at, topmost layer first, for the watchdog's log and for its
// test of progress. Two calls giving the same text count as no change, so the states and counts in
// the text matter: an object hoarded in flight changes the name and restarts the timer.
std::string Autoplay::ScreenName() const {
    if (Popup* popup = TopPopup()) {
        return "popup " + std::to_string(popup->popupType) + " (" + popup->gameObject().name() +
               ")";
    }
    MenuManager* menus = MenuManager::GetInstance();
    if (menus != nullptr && menus->activeSubMenuIndex >= 0) {
        std::string name = "sub-menu " + std::to_string(menus->activeSubMenuIndex);
        if (Menu* sub = menus->subMenu.get()) {
            name += " (" + sub->gameObject().name() + ")";
        }
        return name;
    }
    GameManager* game = GameManager::Get();
    if (game == nullptr) {
        return "boot";
    }
    RunEngine* engine = GameRegistry::engine.script();
    if (engine == nullptr) {
        return "game phase " + std::to_string(static_cast<int>(game->prgCtrl));
    }
    LaunchMeter* meter = engine->precision.get();
    if (meter != nullptr && meter->currentState != LaunchMeter::Done) {
        return "idle interface (launch meter state " + std::to_string(meter->currentState) + ")";
    }
    PlayerCraft* craft = engine->jumper.get();
    if (craft != nullptr) {
        return "flight (craft state " + std::to_string(craft->currentState) + ", " +
               std::to_string(craft->hoardedObjectsThisRun) + " objects)";
    }
    return "run (engine state " + std::to_string(engine->currentState) + ")";
}

// Lifts the finger in this class's state alone. The input system learns of it at the next
// SetMouse(), and a gesture still in progress can put the finger down again.
void Autoplay::ReleasePointer() {
    pointerDown_ = false;
}

// Arms a tap without pressing yet: StepTap() first waits for the button to stand still. A tap
// already under way is replaced.
void Autoplay::StartTap(MenuTouch* button, const char* why) {
    tapTarget_ = button;
    gesture_ = Gesture::Settle;
    gestureFrames_ = 0;
    (void)why;
}

void Autoplay::StepTap() {
    MenuTouch* button = tapTarget_.get();
    glm::vec2 at{0.0f};
    const bool reachable = button != nullptr && TapPointOf(*button, at);
    switch (gesture_) {
        case Gesture::Settle:
            pointerDown_ = false;
            if (!reachable) {
                gesture_ = Gesture::None;
                break;
            }
            if (glm::length(at - tapPoint_) > 0.5f) {
                gestureFrames_ = 0;
            } else {
                ++gestureFrames_;
            }
            tapPoint_ = at;
            pointer_ = at;
            if (gestureFrames_ >= kSettleFrames) {
                gesture_ = Gesture::Press;
                gestureFrames_ = 0;
                pointerDown_ = true;
                ++counters_.taps;
            }
            break;
        case Gesture::Press:
            // Keep the finger on the point where it landed, as a player does.
            pointer_ = tapPoint_;
            pointerDown_ = true;
            if (++gestureFrames_ >= kPressFrames) {
                gesture_ = Gesture::Release;
            }
            break;
        case Gesture::Release:
            pointer_ = tapPoint_;
            pointerDown_ = false;
            gesture_ = Gesture::None;
            tapTarget_ = nullptr;
            // A player's next tap comes a moment later; the clumsier the slower.
            // (Two draws, one after the other: the order of a sum's operands is the compiler's.)
            cooldown_ = Uniform(0.15f, 0.35f);
            cooldown_ += (1.0f - settings_.skill) * Uniform(0.0f, 0.4f);
            break;
        default:
            gesture_ = Gesture::None;
            break;
    }
}

void Autoplay::Step() {
    const float dt =
        zx::Time::unscaledDeltaTime > 0.0f ? zx::Time::unscaledDeltaTime : 1.0f / 60.0f;
    // The driver is the player's mouse, on any device.
    zx::Input::SetDesktopDevice(true);
    StepWatchdog(dt);
    ground_ = GroundView{};
    RunEngine* engine = GameRegistry::engine.script();
    if (PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
        craft != nullptr && craft->currentState == PlayerCraft::Flying) {
        // The series counts the longest stretch over ground with nothing to take.
        ground_ = LookAtGround(*craft, *engine);
        RunSeries::NoteFlightFrame(ground_.somethingInReach, dt);
    }

    if (gesture_ != Gesture::None && gesture_ != Gesture::Hold) {
        StepTap();
    } else if (cooldown_ > 0.0f) {
        cooldown_ -= dt;
        if (gesture_ != Gesture::Hold) {
            pointerDown_ = false;
        }
    } else {
        Decide();
    }
    zx::Input::SetMouse(pointer_, pointerDown_);
}

void Autoplay::Decide() {
    if (gesture_ != Gesture::Hold) {
        pointerDown_ = false;
    }
    if (DecidePopup()) {
        return;
    }
    RunEngine* engine = GameRegistry::engine.script();
    PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
    if (craft != nullptr && craft->currentState == PlayerCraft::Flying) {
        Fly(*craft, ground_);
        return;
    }
    if (gesture_ == Gesture::Hold) {
        gesture_ = Gesture::None;
        pointerDown_ = false;
    }
    if (DecideMenu()) {
        return;
    }
    if (engine != nullptr) {
        DecideBreak(*engine);
    }
}

// Returns true for as long as a popup is up, even if it shows no button to tap yet, which stops
// Decide() from acting on whatever lies behind it.
bool Autoplay::DecidePopup() {
    Popup* popup = TopPopup();
    if (popup == nullptr) {
        return false;
    }
    if (gesture_ == Gesture::Hold) {
        gesture_ = Gesture::None;
        pointerDown_ = false;
    }
    std::vector<MenuTouch*> buttons = TappableUnder(popup->gameObject());
    // The newsfeed's first button leaves for the store; a player reading on declines.
    NotificationName order[] = {PopupManager::NTF_BTN_A, PopupManager::NTF_BTN_B,
                                PopupManager::NTF_BTN_C, PopupManager::NTF_BTN_D,
                                PopupManager::NTF_BTN_CANCEL};
    if (popup->popupType == PopupManager::kPopupIdNewsfeed) {
        std::swap(order[0], order[1]);
    }
    // The outer loop runs over the notifications, so their priority beats the order of the buttons
    // in the hierarchy. Matching by prefix also accepts a notification that carries a suffix after
    // the button's name.
    for (NotificationName name : order) {
        for (MenuTouch* b : buttons) {
            if (b->touchUpNotification.View().rfind(name.View(), 0) == 0) {
                ++counters_.popupTaps;
                StartTap(b, "popup");
                return true;
            }
        }
    }
    // A kind wired through its own notification (for example a button set in the
    // template): any button it shows closes it.
    if (!buttons.empty()) {
        ++counters_.popupTaps;
        StartTap(buttons.front(), "popup");
    }
    // Buttons that appear after a delay: wait for them.
    return true;
}

// Returns true whenever a sub-menu is active, whether or not a tap was started, so the break logic
// doesn't run underneath it. A button that can't be tapped yet leaves pick null and is tried again
// on the next call.
bool Autoplay::DecideMenu() {
    MenuManager* menus = MenuManager::GetInstance();
    if (menus == nullptr || menus->activeSubMenuIndex < 0) {
        return false;
    }
    Menu* sub = menus->subMenu.get();
    if (sub == nullptr || !menus->IsMenuIdle()) {
        return true;  // a transition: wait for it
    }
    const int32_t index = menus->activeSubMenuIndex;
    std::vector<MenuTouch*> buttons = TappableUnder(sub->gameObject());
    MenuTouch* pick = nullptr;
    switch (index) {
        case MenuManager::kSubIdxMainMenu: {
            GameManager* game = GameManager::Get();
            // Play is tapped once the game has settled on its main menu. Until then pick stays
            // null and the menu is left alone.
            if (game != nullptr && game->prgCtrl == GameManager::PrgCtrl::MainMenu &&
                game->mainMenu == GameManager::MenuCtrl::Idle) {
                pick = FindNamed(buttons, Ntf::NTF_BTN_PLAY);
            }
            break;
        }
        case MenuManager::kSubIdxTutorial:
            pick = FindNamed(buttons, Ntf::NTF_GO_GAME_BTN);
            break;
        case MenuManager::kSubIdxGameOver:
            pick = FindNamed(buttons, Ntf::NTF_TRY_AGAIN_BTN);
            break;
        default:
            // Options, shop, map: look around for a moment, then go back.
            if (lingerMenu_ != index) {
                lingerMenu_ = index;
                lingerLeft_ = Uniform(0.6f, 2.0f);
                shopPhase_ = 0;
            }
            lingerLeft_ -= zx::Time::unscaledDeltaTime;
            if (lingerLeft_ > 0.0f) {
                return true;
            }
            pick = FindNamed(buttons, Ntf::NTF_BACK_BTN_PRESSED);
            break;
    }
    if (pick != nullptr) {
        StartTap(pick, "menu");
        // Forgets the menu, so that a later visit to the same one draws a new pause.
        lingerMenu_ = -1;
    }
    return true;
}

bool Autoplay::DecideBreak(RunEngine& engine) {
    LaunchMeter* meter = engine.precision.get();
    UpgradePanel* ui = engine.theInterface.get();
    if (meter == nullptr || meter->currentState != LaunchMeter::Idle) {
        return false;
    }
    if (breakEngine_ != engine.GetHandle()) {
        // A new break between runs: plan it.
        breakEngine_ = engine.GetHandle();
        ++breaksSeen_;
        upgradesThisBreak_ = 0;
        wantedTab_ = -1;
        // Which breaks bring a visit depends on the seed; the first break never does.
        const auto due = [this](int32_t every) {
            const auto phase = static_cast<int32_t>(settings_.seed % static_cast<uint32_t>(every));
            return breaksSeen_ > 1 && breaksSeen_ % every == phase;
        };
        visitShop_ = due(settings_.shopEveryRuns);
        visitOptions_ = !visitShop_ && due(settings_.optionsEveryRuns);
        // Perfect timing stops the needle in the middle; a clumsy hand misses.
        const float spread = 0.04f + (1.0f - settings_.skill) * 0.4f;
        meterAim_ = std::clamp(0.5f + zx::Normal(rng_, 0.0f, spread), 0.02f, 0.98f);
    }
    Economy* idle = Economy::GetInstance();
    const ProfileManager* profile = GameRegistry::profileManager.get();
    if (ui != nullptr && idle != nullptr && profile != nullptr &&
        upgradesThisBreak_ < settings_.maxUpgradesPerBreak) {
        const int64_t money = profile->GetShopTokens();
        if (wantedTab_ < 0) {
            // The cheapest affordable track, with a random pick among equals.
            std::vector<int32_t> affordable;
            int64_t cheapest = INT64_MAX;
            for (int32_t track = 0; track < UpgradePanel::kTabCount; ++track) {
                const int32_t level = UpgradePanel::TrackLevel(*idle, track);
                const int64_t price = Economy::GetUpgradeCostForLevel(level);
                if (level >= Economy::kMaxLevel || price > money) {
                    continue;
                }
                if (price < cheapest) {
                    cheapest = price;
                    affordable.clear();
                }
                if (price == cheapest) {
                    affordable.push_back(track);
                }
            }
            if (!affordable.empty()) {
                wantedTab_ =
                    affordable[zx::UniformBelow(rng_, static_cast<uint32_t>(affordable.size()))];
            }
        }
        if (wantedTab_ >= 0) {
            glm::vec2 at;
            if (UpgradePanel::activeTab != wantedTab_) {
                MenuTouch* tab = ui->tcTabButtons[static_cast<size_t>(wantedTab_)].get();
                if (tab != nullptr && TapPointOf(*tab, at)) {
                    StartTap(tab, "tab");
                    return true;
                }
                // The tutorial keeps the tabs shut: buy what is shown.
                wantedTab_ = UpgradePanel::activeTab;
            }
            MenuTouch* upgrade = ui->tcBtnUpgrade.get();
            if (upgrade != nullptr && TapPointOf(*upgrade, at)) {
                ++upgradesThisBreak_;
                ++counters_.upgradeTaps;
                wantedTab_ = -1;
                StartTap(upgrade, "upgrade");
                return true;
            }
            wantedTab_ = -1;
            upgradesThisBreak_ = settings_.maxUpgradesPerBreak;  // nothing more to buy
        }
    }
    if (ui != nullptr && (visitShop_ || visitOptions_)) {
        // tcSettingsButtons: shop, map, options.
        const size_t slot = visitShop_ ? 0 : 2;
        MenuTouch* button = ui->tcSettingsButtons[slot].get();
        glm::vec2 at;
        if (button != nullptr && TapPointOf(*button, at)) {
            if (visitShop_) {
                ++counters_.shopVisits;
                zx::Log::Line("Autoplay: visits the shop");
            } else {
                ++counters_.optionsVisits;
                zx::Log::Line("Autoplay: visits the options");
            }
            visitShop_ = false;
            visitOptions_ = false;
            StartTap(button, "visit");
            return true;
        }
        visitShop_ = false;
        visitOptions_ = false;
    }
    // The launch: wait for the needle to come past the aim, then tap.
    MenuTouch* touch = meter->tcInput.get();
    glm::vec2 at;
    if (touch == nullptr || !TapPointOf(*touch, at)) {
        return true;
    }
    const float needle = meter->interpolator.value();
    if (std::fabs(needle - meterAim_) <= 0.03f) {
        // The meter takes the press at once: tap without the settling pause.
        tapTarget_ = touch;
        tapPoint_ = at;
        pointer_ = at;
        pointerDown_ = true;
        gesture_ = Gesture::Press;
        gestureFrames_ = 0;
        ++counters_.taps;
        ++counters_.meterTaps;
        ++counters_.launches;
    }
    return true;
}

Autoplay::GroundView Autoplay::LookAtGround(const PlayerCraft& craft, RunEngine& engine) {
    GroundView view;
    const glm::vec3 at = craft.transform().position();
    const int32_t strength =
        Economy::GetInstance() != nullptr ? Economy::GetInstance()->strengthLevel : 0;
    // The richest object ahead, weighed by how far the craft must steer for it,
    // and the nearest hostile ahead.
    float bestScore = 0.0f;
    if (ObjectFactory* factory = engine.enemyFactory.get()) {
        for (const zx::Ref<GroundObject>& ref : factory->enemyArray) {
            const GroundObject* e = ref.get();
            if (e == nullptr || e->isAvailable || !e->gameObject().activeInHierarchy() ||
                e->hasAttached != GroundObject::kAttachFree) {
                continue;
            }
            const glm::vec3 p = e->transform().position();
            const float dz = p.z - at.z;
            const float dx = p.x - at.x;
            // The hostile types (chasers, tanks, police, soldiers) by their type number:
            // a cast per object and frame costs more than the whole look.
            if (e->factoryType >= ObjectFactory::kEnemyB &&
                e->factoryType <= ObjectFactory::kEnemyE) {
                if (e->energy > 0.0f && dz > -5.0f && dz < view.hostileDistance) {
                    view.hostileDistance = dz;
                    view.hostileDx = dx;
                }
                continue;
            }
            if (!e->canBeHarvested || e->noCollision || dz < 2.0f || dz > 140.0f ||
                e->factoryType < 0 || e->factoryType >= 24 ||
                ObjectDispenser::kEnemyMeta[e->factoryType].attachLevel > strength) {
                continue;
            }
            if (dz <= 120.0f && std::fabs(dx) <= 20.0f + 0.6f * dz) {
                view.somethingInReach = true;
            }
            const float value =
                static_cast<float>(ObjectDispenser::kEnemyMeta[e->factoryType].marketValue) + 40.0f;
            // The craft drifts sideways far more slowly than it flies forward.
            const float reach = std::fabs(dx) / (dz * 0.6f + 4.0f);
            if (reach > 2.5f) {
                continue;
            }
            // What the craft can slide onto on its way costs nothing extra; a detour
            // costs by how far aside the object lies, and nearer is better.
            const float aside = std::max(0.0f, reach - 0.3f);
            const float score = value / (1.0f + aside * 4.0f + dz * 0.02f);
            if (score > bestScore) {
                bestScore = score;
                view.best = e;
            }
        }
    }
    return view;
}

void Autoplay::Fly(PlayerCraft& craft, const GroundView& ground) {
    const glm::vec3 at = craft.transform().position();
    float vx = 0.0f;
    if (zx::RigidBody* rb = craft.gameObject().GetComponent<zx::RigidBody>()) {
        vx = rb->velocity().x;
    }
    const GroundObject* best = ground.best;
    const float hostileDistance = ground.hostileDistance;
    const float hostileDx = ground.hostileDx;
    // Climb away from hostiles when the shield is low; a careless player keeps sinking.
    const float shieldShare =
        craft.maxShieldEnergy > 0.0f ? craft.shieldEnergy / craft.maxShieldEnergy : 0.0f;
    const bool danger = hostileDistance < 40.0f && std::fabs(hostileDx) < 40.0f &&
                        shieldShare < 0.25f + 0.5f * settings_.skill;
    // Low is where objects are taken: sink unless a hostile must be dodged, and with
    // nothing worth the detour drift back toward the middle of the lanes.
    holdWanted_ = !danger;
    if (!holdWanted_) {
        gesture_ = Gesture::None;
        pointerDown_ = false;
        pointer_ = kDragHome;
        return;
    }
    const float dx = best != nullptr ? best->transform().position().x - at.x : -at.x * 0.2f;
    // Less skill, less steady a hand.
    if (Uniform(0.0f, 1.0f) < 0.05f) {
        steerNoise_ = zx::Normal(rng_, 0.0f, (1.0f - settings_.skill) * 60.0f);
    }
    const float want = std::clamp(dx * 12.0f - vx * 6.0f + steerNoise_, -kDragMaxPx, kDragMaxPx);
    if (gesture_ != Gesture::Hold) {
        // A fresh press: the craft takes this point as its anchor.
        gesture_ = Gesture::Hold;
        pointer_ = kDragHome;
        pointerDown_ = true;
        return;
    }
    // The anchor follows the finger slowly; a finger far off is lifted and set
    // down again at home so the drag never runs off the screen.
    const glm::vec2 anchor = craft.touchDownPos;
    glm::vec2 target{anchor.x + want, kDragHome.y};
    if (target.x < 8.0f || target.x > static_cast<float>(zx::Screen::kWidth) - 8.0f) {
        gesture_ = Gesture::None;
        pointerDown_ = false;
        pointer_ = kDragHome;
        return;
    }
    pointer_ = target;
    pointerDown_ = true;
}

// Adds up the time spent on one ScreenName() and, past the limit, cancels the current gesture and
// looks for a way out. Flight has its own limit, recognised by the name's prefix, so that wording
// must stay in step with ScreenName().
void Autoplay::StepWatchdog(float dt) {
    const std::string screen = ScreenName();
    if (screen != lastScreen_) {
        lastScreen_ = screen;
        sameScreenSeconds_ = 0.0f;
        escapeAttempts_ = 0;
        return;
    }
    sameScreenSeconds_ += dt;
    const bool flight = screen.rfind("flight", 0) == 0;
    const float limit = flight ? settings_.flightWatchdogSeconds : settings_.watchdogSeconds;
    if (sameScreenSeconds_ < limit) {
        return;
    }
    ++counters_.watchdogFires;
    zx::Log::Line("WARNING: Autoplay: the screen \"" + screen + "\" has not changed for " +
                  std::to_string(static_cast<int>(sameScreenSeconds_)) +
                  " s; trying its back and close buttons");
    // Starts a new full wait, so a screen that stays stuck is tried again at intervals: with a
    // limit of 30 s, at about 30, 60 and 90 s.
    sameScreenSeconds_ = 0.0f;
    ++escapeAttempts_;
    gesture_ = Gesture::None;
    pointerDown_ = false;
    TryEscape();
}

// Tries to leave the current screen by starting one tap, and returns false if no known button is
// there. kWayOut is in order of preference, with leaving a menu or popup ahead of ending the run.
bool Autoplay::TryEscape() {
    static NotificationName kWayOut[] = {
        Ntf::NTF_BACK_BTN_PRESSED,    Ntf::NTF_POPUP_BTN_PRESSED_A,
        Ntf::NTF_POPUP_BTN_PRESSED_B, Ntf::NTF_POPUP_BTN_PRESSED_SELF_CANCEL,
        Ntf::NTF_GO_GAME_BTN,         Ntf::NTF_TRY_AGAIN_BTN,
        Ntf::NTF_BTN_END_RUN,         Ntf::NTF_BTN_PLAY};
    std::vector<MenuTouch*> buttons;
    if (Popup* popup = TopPopup()) {
        buttons = TappableUnder(popup->gameObject());
    }
    MenuManager* menus = MenuManager::GetInstance();
    // Falls back to the sub-menu, and then to the run, just when the layer above has no tappable
    // button at all. Buttons with other notifications also stop the fallback, so nothing beneath a
    // working popup is pressed.
    if (buttons.empty() && menus != nullptr) {
        if (Menu* sub = menus->subMenu.get()) {
            buttons = TappableUnder(sub->gameObject());
        }
    }
    if (buttons.empty()) {
        if (RunEngine* engine = GameRegistry::engine.script()) {
            buttons = TappableUnder(engine->gameObject());
        }
    }
    for (NotificationName name : kWayOut) {
        if (MenuTouch* b = FindNamed(buttons, name)) {
            StartTap(b, "watchdog");
            return true;
        }
    }
    return false;
}

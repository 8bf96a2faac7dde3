// The popups: a rounded navy panel with its outline, the texts in the game's
// type (titles 44 px, buttons 32 px, body 26 px at one menu unit = 100 virtual
// pixels) and rounded buttons whose touch components and colliders the popup
// kinds wire. Every popup lies in the menu camera's "UI" layer. Positions are
// menu units from the popup's centre; a child's negative z draws it in front.

#include "content/PopupTemplates.h"

#include <cmath>
#include <memory>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/CommonTemplates.h"
#include "content/UiKit.h"
#include "content/models/SaucerModel.h"
#include "core/SceneHelpers.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "popups/BonusPopup.h"
#include "popups/DebugFeaturesPopup.h"
#include "popups/MessagePopup.h"
#include "popups/NewsfeedPopup.h"
#include "popups/OfflineEarningsPopup.h"
#include "popups/OkPopup.h"
#include "popups/PopupManager.h"
#include "popups/RunEndPopup.h"
#include "popups/UnlockPopup.h"
#include "popups/YesNoCancelPopup.h"
#include "popups/YesNoPopup.h"
#include "util/RotateOverTime.h"
#include "util/Spring2D.h"

namespace content {
namespace {

using namespace ui;

// --- palette and type ----------------------------------------------------------------------
constexpr int kTitleSize = 44;
constexpr int kButtonSize = 32;
constexpr int kBodySize = 26;
constexpr int kSmallSize = 20;
constexpr int kPanelOutlinePx = 2;
constexpr float kPanelRadiusPx = 36.0f;
constexpr float kButtonRadiusPx = 30.0f;
// Pixels of a sprite texture per menu unit (one unit is 100 virtual pixels).

// --- layout (menu units) -------------------------------------------------------------------
const glm::vec2 kPanelSize{6.4f, 4.2f};
const glm::vec2 kTallPanelSize{6.4f, 4.8f};
const glm::vec2 kButtonOne{2.8f, 0.9f};
const glm::vec2 kButtonTwo{2.7f, 0.9f};
const glm::vec2 kButtonThree{1.85f, 0.9f};
constexpr float kTitleY = 1.35f;
constexpr float kMessageY = 0.25f;
constexpr float kButtonY = -1.35f;
constexpr float kTwoButtonsX = 1.5f;
constexpr float kThreeButtonsX = 2.05f;
// A popup's parts lie between its own depth and its overlay's, one unit behind it,
// so the overlay of a popup opened on top covers every part of this one.
constexpr float kPanelZ = 0.5f;
constexpr float kFront = 0.4f;  // texts and buttons in front of the panel
// Money popups: "you earned", the amount, "this run" / "while offline", the buttons.
constexpr float kEarnedY = 1.55f;
constexpr float kAmountY = 0.6f;
constexpr float kAmountSize = 60;
constexpr float kRunY = -0.3f;
constexpr float kReasonY = -0.78f;  // the end-of-run popup's line on why the run ended
// Texts keep this much of a panel's width clear, half on each side.
constexpr float kTextMargin = 0.6f;
constexpr float kMoneyButtonY = -1.55f;
// The unlock popup's stars spring in from beyond the screen's sides.
constexpr float kStarHiddenX = 6.0f;
constexpr float kStarShownX = 2.35f;
constexpr float kStarY = 0.35f;
constexpr float kStarZ = 0.3f;
// The unlock popup's saucer: its size, height, squeeze in depth and tilt.
constexpr float kSaucerScale = 0.18f;
constexpr float kSaucerY = 0.35f;
constexpr float kSaucerDepthScale = 0.03f;
constexpr float kSaucerTilt = -20.0f;  // degrees about x: the canopy leans to the camera
// The newsfeed picture.
constexpr float kPictureSide = 4.6f;
const glm::vec2 kNewsPanelSize{6.4f, 7.2f};

// --- template names, by popup type -----------------------------------------------------------
constexpr const char* kOk = "PopupOk";
constexpr const char* kYesNo = "PopupYesNo";
constexpr const char* kYesNoCancel = "PopupYesNoCancel";
constexpr const char* kNoButtons = "PopupNoButtons";
constexpr const char* kUnlock = "PopupFunnyUnlock";
constexpr const char* kSpinner = "PopupSpinner";
constexpr const char* kNewsfeed = "PopupNewsfeed";
constexpr const char* kDebug = "PopupDebugFeatures";
constexpr const char* kEndRun = "PopupEndRun";
constexpr const char* kOffline = "PopupOfflineEarnings";
constexpr const char* kBonus = "PopupBonus";

// --- building blocks -------------------------------------------------------------------------

struct Button {
    MenuTouch* touch = nullptr;
    zx::TextMesh* text = nullptr;
    zx::SpriteRenderer* sprite = nullptr;
};

/// A rounded button: its collider takes the touch, its label sits just in front.
Button MakeButton(zx::SceneObject* parent, const char* name, const char* label, glm::vec2 at,
                  glm::vec2 size, glm::vec4 fill, glm::vec4 labelColour) {
    zx::SceneObject* o = Child(parent, name, {at.x, at.y, kFront});
    Button b;
    b.sprite = Picture(o, Rounded(size, kButtonRadiusPx, glm::vec4(1.0f)), size, fill);
    auto* collider = o->AddComponent<zx::BoxCollider2D>();
    collider->size = size;
    b.touch = o->AddComponent<MenuTouch>();
    b.touch->touchEventsEnabled = true;
    b.text = Label(o, "Label", label, {0.0f, 0.0f, -0.05f}, kButtonSize, labelColour);
    return b;
}

/// The popup's root: its pivot (with the spring it needs) and the panel behind everything.
zx::SceneObject* Root(const char* name, glm::vec2 panelSize) {
    zx::SceneObject* root = zx::Scene::Get().CreateObject(name);
    root->layer = UiLayer();
    root->AddComponent<Spring2D>();
    root->AddComponent<MenuPosition>();
    zx::SceneObject* panel = Child(root, "Panel", {0.0f, 0.0f, kPanelZ});
    Picture(panel, Rounded(panelSize, kPanelRadiusPx, kPanelFill, kPanelOutlinePx, kPanelEdge),
            panelSize);
    // Touches on the panel between the buttons stop here, not on what lies behind.
    panel->AddComponent<zx::BoxCollider2D>()->size = panelSize;
    return root;
}

template <class Kind>
Kind* Script(zx::SceneObject* root) {
    Kind* kind = root->AddComponent<Kind>();
    kind->pivot = root->GetComponent<MenuPosition>();
    return kind;
}

// --- the kinds ---------------------------------------------------------------------------

/// Caption and message of the plain message boxes.
template <class Kind>
void Texts(Kind* kind, zx::SceneObject* root) {
    kind->caption = Label(root, "Caption", "", {0.0f, kTitleY, kFront}, kTitleSize, kText);
    kind->message = Label(root, "Message", "", {0.0f, kMessageY, kFront}, kBodySize, kMuted);
}

zx::SceneObject* BuildNoButtons(const char* name, bool spinner) {
    zx::SceneObject* root = Root(name, spinner ? kPanelSize : glm::vec2{6.4f, 3.2f});
    auto* kind = Script<MessagePopup>(root);
    Texts(kind, root);
    if (spinner) {
        zx::SceneObject* ring = Child(root, "Spinner", {0.0f, -1.1f, kFront});
        Picture(ring, zx::Sprites::Ring(0.2f), {0.9f, 0.9f}, kGreen);
        zx::SceneObject* dot = Child(ring, "Dot", {0.0f, 0.36f, -0.01f});
        Picture(dot, zx::Sprites::Circle(), {0.24f, 0.24f}, kText);
        ring->AddComponent<RotateOverTime>()->rotationVector = {0.0f, 0.0f, -240.0f};
    } else {
        kind->caption->transform().SetLocalPosition({0.0f, 0.6f, kFront});
        kind->message->transform().SetLocalPosition({0.0f, -0.4f, kFront});
    }
    return root;
}

zx::SceneObject* BuildOk(const char* name) {
    zx::SceneObject* root = Root(name, kPanelSize);
    auto* kind = Script<OkPopup>(root);
    Texts(kind, root);
    Button a = MakeButton(root, "ButtonA", "OK", {0.0f, kButtonY}, kButtonOne, kGreen, kNavy);
    kind->buttonA = a.touch;
    kind->buttonAText = a.text;
    return root;
}

zx::SceneObject* BuildYesNo() {
    zx::SceneObject* root = Root(kYesNo, kPanelSize);
    auto* kind = Script<YesNoPopup>(root);
    Texts(kind, root);
    Button a =
        MakeButton(root, "ButtonA", "YES", {-kTwoButtonsX, kButtonY}, kButtonTwo, kGreen, kNavy);
    Button b = MakeButton(root, "ButtonB", "NO", {kTwoButtonsX, kButtonY}, kButtonTwo, kRed, kNavy);
    kind->buttonA = a.touch;
    kind->buttonAText = a.text;
    kind->buttonB = b.touch;
    kind->buttonBText = b.text;
    return root;
}

zx::SceneObject* BuildYesNoCancel() {
    zx::SceneObject* root = Root(kYesNoCancel, kPanelSize);
    auto* kind = Script<YesNoCancelPopup>(root);
    Texts(kind, root);
    Button a = MakeButton(root, "ButtonA", "YES", {-kThreeButtonsX, kButtonY}, kButtonThree, kGreen,
                          kNavy);
    Button b = MakeButton(root, "ButtonB", "NO", {0.0f, kButtonY}, kButtonThree, kRed, kNavy);
    Button c = MakeButton(root, "ButtonC", "CANCEL", {kThreeButtonsX, kButtonY}, kButtonThree,
                          kMuted, kNavy);
    kind->buttonA = a.touch;
    kind->buttonAText = a.text;
    kind->buttonB = b.touch;
    kind->buttonBText = b.text;
    kind->buttonC = c.touch;
    kind->buttonCText = c.text;
    return root;
}

zx::SceneObject* BuildDebugFeatures() {
    zx::SceneObject* root = Root(kDebug, kPanelSize);
    auto* kind = Script<DebugFeaturesPopup>(root);
    Texts(kind, root);
    kind->message->transform().SetLocalPosition({0.0f, 0.4f, kFront});
    Label(root, "LanguageTitle", "language", {-0.5f, -0.3f, kFront}, kSmallSize, kMuted);
    kind->txtLanguage = Label(root, "Language", "", {0.6f, -0.3f, kFront}, kBodySize, kCyan);
    Button a =
        MakeButton(root, "ButtonA", "OK", {-kTwoButtonsX, kButtonY}, kButtonTwo, kGreen, kNavy);
    kind->buttonA = a.touch;
    kind->buttonAText = a.text;
    Button console = MakeButton(root, "ButtonConsole", "CONSOLE", {kTwoButtonsX, kButtonY},
                                kButtonTwo, kCyan, kNavy);
    kind->buttonConsole = console.touch;
    return root;
}

/// The end-of-run and offline popups share one layout.
template <class Kind>
Kind* BuildMoneyLayout(zx::SceneObject* root, const char* footerName, zx::TextMesh*& footer) {
    auto* kind = Script<Kind>(root);
    kind->txtYouEarned = Label(root, "YouEarned", "", {0.0f, kEarnedY, kFront}, kTitleSize, kText);
    kind->txtAmount =
        Label(root, "Amount", "", {0.0f, kAmountY, kFront}, static_cast<int>(kAmountSize), kAmber);
    kind->txtAmount->maxWidth = kTallPanelSize.x - kTextMargin;
    footer = Label(root, footerName, "", {0.0f, kRunY, kFront}, kBodySize, kMuted);
    Button a =
        MakeButton(root, "ButtonA", "", {-kTwoButtonsX, kMoneyButtonY}, kButtonTwo, kGreen, kNavy);
    Button b =
        MakeButton(root, "ButtonB", "", {kTwoButtonsX, kMoneyButtonY}, kButtonTwo, kGreen, kNavy);
    kind->buttonA = a.touch;
    kind->buttonAText = a.text;
    kind->buttonB = b.touch;
    kind->buttonBText = b.text;
    return kind;
}

zx::SceneObject* BuildEndRun() {
    zx::SceneObject* root = Root(kEndRun, kTallPanelSize);
    zx::TextMesh* footer = nullptr;
    auto* kind = BuildMoneyLayout<RunEndPopup>(root, "ThisRun", footer);
    kind->txtThisRun = footer;
    kind->txtReason = Label(root, "Reason", "", {0.0f, kReasonY, kFront}, kBodySize, kText);
    kind->txtReason->maxWidth = kTallPanelSize.x - kTextMargin;
    return root;
}

zx::SceneObject* BuildOfflineEarnings() {
    zx::SceneObject* root = Root(kOffline, kTallPanelSize);
    zx::TextMesh* footer = nullptr;
    auto* kind = BuildMoneyLayout<OfflineEarningsPopup>(root, "WhileOffline", footer);
    kind->txtWhileOffline = footer;
    // Without rewarded videos the second button has nothing of its own to do:
    // one "collect", in the middle.
    kind->buttonB->gameObject().SetActive(false);
    zx::Transform& a = kind->buttonA->transform();
    a.SetLocalPosition({0.0f, a.localPosition().y, a.localPosition().z});
    return root;
}

zx::SceneObject* BuildBonus() {
    zx::SceneObject* root = Root(kBonus, kPanelSize);
    auto* kind = Script<BonusPopup>(root);
    kind->caption = Label(root, "Caption", "BONUS", {0.0f, kTitleY, kFront}, kTitleSize, kGreen);
    kind->message =
        Label(root, "Amount", "", {0.0f, 0.2f, kFront}, static_cast<int>(kAmountSize), kAmber);
    kind->message->maxWidth = kPanelSize.x - kTextMargin;
    Button a = MakeButton(root, "ButtonA", "OK", {0.0f, kButtonY}, kButtonOne, kGreen, kNavy);
    kind->buttonA = a.touch;
    kind->buttonsToActivate.emplace_back(&a.touch->gameObject());
    return root;
}

/// A star that springs in from beyond the screen's side once the unlock is revealed.
MenuPosition* Star(zx::SceneObject* root, const char* name, float side) {
    zx::SceneObject* o = Child(root, name, {side * kStarHiddenX, kStarY, kStarZ});
    Picture(o, zx::Sprites::Star(), {0.9f, 0.9f}, kAmber);
    o->AddComponent<Spring2D>();
    auto* pivot = o->AddComponent<MenuPosition>();
    pivot->isHidding = true;
    pivot->showingPosition = {side * kStarShownX, kStarY, kStarZ};
    pivot->hiddenPosition = {side * kStarHiddenX, kStarY, kStarZ};
    return pivot;
}

zx::SceneObject* BuildFunnyUnlock() {
    zx::SceneObject* root = Root(kUnlock, kTallPanelSize);
    auto* kind = Script<UnlockPopup>(root);
    kind->txtCaption =
        Label(root, "Caption", "NEW SKIN UNLOCKED", {0.0f, 1.75f, kFront}, kTitleSize, kGreen);
    kind->txtShare = Label(root, "Share", "", {0.0f, -0.75f, kFront}, kSmallSize, kMuted);
    // The saucer being unlocked, tipped towards the camera; the
    // shop assets paint its hull and canopy when the popup starts. Flattened in
    // depth so the whole model stays within the popup's depth range.
    zx::SceneObject* model = Child(root, "Ball", {0.0f, kSaucerY, 0.25f});
    model->transform().SetLocalScale({kSaucerScale, kSaucerScale, kSaucerDepthScale});
    zx::SceneObject* tilt = Child(model, "Tilt", {0.0f, 0.0f, 0.0f});
    tilt->transform().SetLocalEulerAngles({kSaucerTilt, 0.0f, 0.0f});
    zx::SceneObject* saucer = models::BuildSaucer(0, &tilt->transform());
    SceneHelpers::SetLayerRecursively(*saucer, "UI");
    kind->ball = &saucer->transform().FindChild("Ship")->gameObject();
    zx::SceneObject* stones = Child(root, "Stones", {0.0f, 0.35f, 0.45f});
    Picture(stones, zx::Sprites::Ring(0.06f), {2.3f, 2.3f}, kCyan);
    kind->stonePivot = stones;
    kind->confetiPivot = Child(root, "Confetti", {0.0f, 0.35f, 0.3f});
    kind->pivotLeft = Star(root, "StarLeft", -1.0f);
    kind->pivotRight = Star(root, "StarRight", 1.0f);
    Button a = MakeButton(root, "ButtonA", "OK", {0.0f, kMoneyButtonY}, kButtonOne, kGreen, kNavy);
    kind->buttonA = a.touch;
    kind->buttonSprite = a.sprite;
    kind->buttonsToActivate.emplace_back(&a.touch->gameObject());
    return root;
}

zx::SceneObject* BuildNewsfeed() {
    zx::SceneObject* root = Root(kNewsfeed, kNewsPanelSize);
    auto* kind = Script<NewsfeedPopup>(root);
    zx::SceneObject* picture = Child(root, "Picture", {0.0f, 0.8f, kFront});
    // Shown through the empty frame until a picture has been downloaded.
    Label(root, "NoPicture", "NEWS", {0.0f, 0.8f, 0.45f}, kTitleSize, kMuted);
    kind->newsFeedImage =
        Picture(picture,
                Rounded({kPictureSide, kPictureSide}, 16.0f,
                        glm::vec4(kNavy.r, kNavy.g, kNavy.b, 0.0f), kPanelOutlinePx, kPanelEdge),
                {kPictureSide, kPictureSide});
    Button a =
        MakeButton(root, "ButtonA", "GET IT", {-kTwoButtonsX, -2.85f}, kButtonTwo, kGreen, kNavy);
    Button b =
        MakeButton(root, "ButtonB", "LATER", {kTwoButtonsX, -2.85f}, kButtonTwo, kMuted, kNavy);
    kind->buttonA = a.touch;
    kind->buttonB = b.touch;
    return root;
}

void RegisterPopup(const char* name, zx::Templates::Builder builder) {
    zx::Templates::Register(std::string(PopupManager::kPrefabPopupPath) + name, std::move(builder));
}

}  // namespace

std::vector<std::string> PopupDefinitions() {
    std::vector<std::string> names(PopupManager::kPopupIdBonus + 1);
    names[PopupManager::kPopupIdOkA] = kOk;
    names[PopupManager::kPopupIdYesNoA] = kYesNo;
    names[PopupManager::kPopupIdYesNoCancelA] = kYesNoCancel;
    names[PopupManager::kPopupIdNoButtons] = kNoButtons;
    names[PopupManager::kPopupIdUnlockChar] = kUnlock;
    names[PopupManager::kPopupIdJustSpinner] = kSpinner;
    names[PopupManager::kPopupIdNewsfeed] = kNewsfeed;
    names[PopupManager::kPopupIdDebugFeatures] = kDebug;
    names[PopupManager::kPopupIdEndRun] = kEndRun;
    names[PopupManager::kPopupIdOfflineEarnings] = kOffline;
    names[PopupManager::kPopupIdBonus] = kBonus;
    return names;
}

void ConfigurePopupManager(PopupManager& manager) {
    manager.popupDefinitions = PopupDefinitions();
    manager.shadowPrefab = kPrefabSubMenuShadow;
}

void RegisterPopupTemplates() {
    RegisterPopup(kOk, [] { return BuildOk(kOk); });
    RegisterPopup(kYesNo, BuildYesNo);
    RegisterPopup(kYesNoCancel, BuildYesNoCancel);
    RegisterPopup(kNoButtons, [] { return BuildNoButtons(kNoButtons, false); });
    RegisterPopup(kSpinner, [] { return BuildNoButtons(kSpinner, true); });
    RegisterPopup(kUnlock, BuildFunnyUnlock);
    RegisterPopup(kNewsfeed, BuildNewsfeed);
    RegisterPopup(kDebug, BuildDebugFeatures);
    RegisterPopup(kEndRun, BuildEndRun);
    RegisterPopup(kOffline, BuildOfflineEarnings);
    RegisterPopup(kBonus, BuildBonus);
}

}  // namespace content

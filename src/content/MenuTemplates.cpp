// The full-screen menus. One menu unit is 100 virtual pixels (menu camera of
// size 5.12 on a 3:4 screen); x runs -3.84 .. 3.84 and y -5.12 .. 5.12 on that
// screen, which is where these places are given. A taller screen keeps the width
// and adds height: what sits at the top keeps to the top edge, what sits at the
// bottom to the bottom edge (both clear of the safe area), the rest stays centred.
// Each menu's pivots spring in from beyond the screen edge they belong to.
// Everything lies in the menu camera's "UI" layer; a child's negative z draws it in
// front.

#include "content/MenuTemplates.h"

#include <cmath>
#include <memory>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "content/UiKit.h"
#include "content/models/SaucerModel.h"
#include "core/Notifications.h"
#include "core/SceneHelpers.h"
#include "menus/DebugConsoleMenu.h"
#include "menus/GameOverMenu.h"
#include "menus/MainMenu.h"
#include "menus/MapMenu.h"
#include "menus/MapZoneBlock.h"
#include "menus/MenuManager.h"
#include "menus/MenuPosition.h"
#include "menus/MenuScaler.h"
#include "menus/MenuTouch.h"
#include "menus/OptionsMenu.h"
#include "menus/ReplayButtons.h"
#include "menus/ScreenAnchor.h"
#include "menus/ShopAssets.h"
#include "menus/ShopMenu.h"
#include "menus/StoreProductBlock.h"
#include "menus/SwipeCarousel.h"
#include "menus/TutorialMenu.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "util/LocStrings.h"
#include "util/RotateOverTime.h"
#include "util/Spring2D.h"

namespace content {
namespace {

using namespace ui;

// --- palette and type ---------------------------------------------------------------------
constexpr int kLogoSize = 72;
constexpr int kTitleSize = 44;
constexpr int kButtonSize = 32;
constexpr int kBodySize = 26;
constexpr int kSmallSize = 20;
constexpr float kButtonRadiusPx = 30.0f;
constexpr float kPanelRadiusPx = 36.0f;
// Depth step that lifts a label or icon off the plate it is a child of, so the two do not share
// one depth.
constexpr float kFront = -0.1f;

// --- layout (menu units) ------------------------------------------------------------------
constexpr float kTopY = 4.45f;
constexpr float kCornerX = 3.05f;
constexpr float kOffTop = 7.0f;       // a top pivot's hidden height
constexpr float kOffBottom = -11.0f;  // the main pivot's hidden height
const glm::vec2 kIconButton{1.1f, 1.1f};
const glm::vec2 kIcon{0.7f, 0.7f};
const glm::vec2 kPlayButton{4.4f, 1.2f};
constexpr float kPlayY = -3.5f;
constexpr float kLogoY = 2.7f;
constexpr float kStatsY = -0.6f;
constexpr float kStatsGap = 0.65f;
constexpr float kStatLabelX = -0.75f;
constexpr float kStatValueX = -0.45f;
const glm::vec2 kStatsPanel{6.0f, 1.6f};
// A value may run to the panel's edge less a margin; a longer one is drawn smaller.
const float kStatValueWidth = kStatsPanel.x * 0.5f - 0.25f - kStatValueX;
const glm::vec2 kLogoPlate{6.4f, 1.3f};
const glm::vec2 kOptionsPanel{6.6f, 9.5f};
const glm::vec2 kOptionsButton{5.0f, 0.85f};
constexpr float kOptionsTitleY = 4.0f;
constexpr float kOptionsFirstRowY = 2.8f;
constexpr float kOptionsRowGap = 1.0f;
// The watch buttons: two side by side, each a little under half a row.
const glm::vec2 kWatchButton{2.4f, 0.85f};
constexpr float kWatchButtonX = 1.3f;
const glm::vec2 kMainWatchButton{2.6f, 0.8f};
constexpr float kMainWatchY = -2.3f;

constexpr const char* kMainName = "SubMain";
constexpr const char* kOptionsName = "SubOptions";
constexpr const char* kGameOverName = "SubGameOver";
constexpr const char* kTutorialName = "SubTutorial";
constexpr const char* kShopName = "SubShop";
constexpr const char* kMapName = "SubMap";
constexpr const char* kConsoleName = "SubDebugConsole";
constexpr const char* kZoneOffPath = "Menus/Map/ZoneOff";
constexpr int kZoneCount = 26;
// The map's zones, from the farms where every saucer starts to the launch pads.
constexpr const char* kZoneNames[kZoneCount] = {
    "Farmland",   "Orchards",    "Village",       "Riverside",  "Market town", "Motorway",
    "Suburbs",    "Harbour",     "Old town",      "Downtown",   "Stadium",     "Airport",
    "Army base",  "Rocket yard", "Skyline",       "Capital",    "Monuments",   "Desert road",
    "Oil fields", "Canyon",      "Mountain pass", "Ski resort", "Glacier",     "Coastline",
    "Islands",    "Space port"};
constexpr float kConsoleBackGap = 0.75f;  // from the console panel's foot to the BACK centre
// A zone card beside the centre stays whole on the screen, its words with it.
const glm::vec2 kZoneBlock{2.5f, 2.5f};
const glm::vec2 kZoneGap{0.4f, 0.0f};
const glm::vec2 kMapHeaderPlate{5.6f, 1.9f};
constexpr const char* kProductPath = "Menus/Shop/Product";
// A saucer 9.2 * 0.25 = 2.3 units across leaves 0.15 free at each side of the block.
const glm::vec2 kProductBlock{2.6f, 2.6f};
const glm::vec2 kProductGap{0.4f, 0.0f};
// The product's saucer: the craft's model (9.2 units across) at shop size.
constexpr float kSaucerIconScale = 0.25f;
constexpr float kSaucerIconY = 0.15f;
// Half of the saucer's 2.3 units is 1.15, so while it spins it reaches from about -2.55 to -0.25.
// That keeps it in front of the shop's panel at 0.3 and behind the badges at kProductFront; a
// larger scale needs both depths checked again.
constexpr float kSaucerIconZ = -1.4f;
constexpr float kSaucerIconTilt = 20.0f;  // degrees about x: the canopy leans to the camera
constexpr float kSaucerIconSpin = 24.0f;  // degrees a second about the saucer's own axis
constexpr float kProductFront = -2.8f;    // badges and lock in front of the saucer
constexpr int kSkinCount = ShopAssets::kProductCount;
// BuildShopAssets runs one id over both the skin list and the product arrays, so the two counts
// have to agree.
static_assert(kSkinCount == models::kSaucerSkinCount, "every product wears one saucer skin");
// A product not owned: the skin's model darkened to a silhouette.
const glm::vec4 kLockedSkin{0.22f, 0.24f, 0.32f, 1.0f};
// Shared by the locked and the coloured domes, so locking a saucer changes its dome's colour but
// not how far one sees through it.
constexpr float kDomeAlpha = 0.6f;
const glm::vec2 kGameOverPanel{6.6f, 8.0f};
constexpr float kFieldFirstY = 2.2f;
constexpr float kFieldGap = 1.25f;
constexpr float kFieldLabelGap = 0.45f;
constexpr float kFieldPop = 1.2f;
constexpr float kFieldPopTime = 0.12f;

/// A button that posts `notification` when the finger lifts on it.
zx::SceneObject* Button(zx::SceneObject* parent, const char* name, glm::vec2 at, glm::vec2 size,
                        glm::vec4 fill, NotificationName notification) {
    zx::SceneObject* o = Child(parent, name, {at.x, at.y, 0.0f});
    // The shape is made in white and the fill is given to Picture as the colour, whereas the
    // panels put their colour and edge into the shape itself.
    Picture(o, Rounded(size, kButtonRadiusPx, glm::vec4(1.0f)), size, fill);
    // Same size as the plate, so the area that answers a touch is the area the player sees.
    o->AddComponent<zx::BoxCollider2D>()->size = size;
    auto* touch = o->AddComponent<MenuTouch>();
    touch->touchEventsEnabled = true;
    touch->touchUpNotification = notification;
    return o;
}

// A Button with centred text. Button adds no children of its own, so the label becomes child 0;
// BuildOptions depends on that when it moves the text aside for an icon.
zx::SceneObject* TextButton(zx::SceneObject* parent, const char* name, const char* text,
                            glm::vec2 at, glm::vec2 size, glm::vec4 fill, glm::vec4 textColour,
                            NotificationName notification) {
    zx::SceneObject* o = Button(parent, name, at, size, fill, notification);
    Label(o, "Label", text, {0.0f, 0.0f, kFront}, kButtonSize, textColour);
    return o;
}

/// A pivot that springs between its showing and hidden positions, kept to `edge` on
/// taller screens.
MenuPosition* Pivot(zx::SceneObject* root, const char* name, glm::vec3 showing, glm::vec3 hidden,
                    MenuView::Edge edge = MenuView::Edge::Middle) {
    zx::SceneObject* o = Child(root, name, hidden);
    o->AddComponent<Spring2D>();
    auto* pivot = o->AddComponent<MenuPosition>();
    pivot->showingPosition = showing;
    pivot->hiddenPosition = hidden;
    pivot->edge = edge;
    return pivot;
}

/// Keeps `o` to an edge of taller screens (inside a centred pivot).
void KeepTo(zx::SceneObject* o, MenuView::Edge edge) {
    o->AddComponent<ScreenAnchor>()->edge = edge;
}

/// WATCH BEST and WATCH LAST side by side at `y` (and the browser's SHARE LAST RUN
/// a row below), kept to `edge` of taller screens; returns the row under them.
float WatchButtons(zx::SceneObject* parent, ReplayButtons& buttons, float y, glm::vec2 size,
                   float x, MenuView::Edge edge = MenuView::Edge::Middle) {
    const auto add = [&](const char* name, const char* text, glm::vec2 at, glm::vec2 extent,
                         NotificationName notification, ReplayButtons::Button& into) {
        zx::SceneObject* b = TextButton(parent, name, text, at, extent, kCyan, kNavy, notification);
        into.plate = b->GetComponent<zx::SpriteRenderer>();
        into.label = b->transform().GetChild(0)->gameObject().GetComponent<zx::TextMesh>();
        into.label->maxWidth = extent.x - 0.2f;
        if (edge != MenuView::Edge::Middle) {
            KeepTo(b, edge);
        }
    };
    add("BtnWatchBest", "WATCH BEST", {-x, y}, size, Ntf::NTF_BTN_WATCH_BEST, buttons.best);
    add("BtnWatchLast", "WATCH LAST", {x, y}, size, Ntf::NTF_BTN_WATCH_LAST, buttons.last);
    return y;
}

// Starts a template with a parentless object in the UI layer. Whole menus use it, and so do the
// parts that menus place, the shop's product and the map's zone cover.
zx::SceneObject* MenuRoot(const char* name) {
    zx::SceneObject* root = zx::Scene::Get().CreateObject(name);
    root->layer = UiLayer();
    return root;
}

zx::SceneObject* BuildMain() {
    zx::SceneObject* root = MenuRoot(kMainName);
    auto* menu = root->AddComponent<MainMenu>();
    menu->menuName = kMainName;
    menu->sprSoundOn = zx::Sprites::Speaker(true);
    menu->sprSoundOff = zx::Sprites::Speaker(false);

    // The corner buttons keep their place from the sides as the screen narrows, and to
    // the top edge as it grows taller.
    menu->topPivot = Pivot(root, "TopPivot", {-kCornerX, kTopY, 0.0f}, {-kCornerX, kOffTop, 0.0f},
                           MenuView::Edge::Top);
    menu->topPivot->useWorldPosition = true;
    zx::SceneObject* sound = Button(&menu->topPivot->gameObject(), "BtnSound", {0.0f, 0.0f},
                                    kIconButton, kPanelFill, Ntf::NTF_BTN_SOUND);
    menu->srSoundIcon =
        Picture(Child(sound, "Icon", {0.0f, 0.0f, kFront}), menu->sprSoundOn, kIcon, kText);

    menu->topRightPivot = Pivot(root, "TopRightPivot", {kCornerX, kTopY, 0.0f},
                                {kCornerX, kOffTop, 0.0f}, MenuView::Edge::Top);
    menu->topRightPivot->useWorldPosition = true;
    zx::SceneObject* settings =
        Button(&menu->topRightPivot->gameObject(), "BtnSettings", {0.0f, 0.0f}, kIconButton,
               kPanelFill, Ntf::NTF_BTN_SETTINGS);
    Picture(Child(settings, "Icon", {0.0f, 0.0f, kFront}), zx::Sprites::Gear(), kIcon, kText);

    menu->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &menu->mainPivot->gameObject();
    // The title rides on a navy plate: green straight on the sky would read at
    // barely more than 1:1.
    Picture(Child(main, "LogoPlate", {0.0f, kLogoY, 0.3f}),
            Rounded(kLogoPlate, kPanelRadiusPx, kNavy, 3.0f, kPanelEdge), kLogoPlate);
    Label(main, "Logo", "Z A N T O R I X", {0.0f, kLogoY, 0.0f}, kLogoSize, kGreen)->maxWidth =
        kLogoPlate.x - 0.5f;
    // The world scrolls behind the menu; the statistics sit on a panel of
    // their own so they stay legible over any ground.
    Picture(Child(main, "StatsPanel", {0.0f, kStatsY - kStatsGap * 0.5f, 0.3f}),
            Rounded(kStatsPanel, kPanelRadiusPx, kPanelFill, 2.0f, kPanelEdge), kStatsPanel);
    Label(main, "HoardedLabel", "hoarded", {kStatLabelX, kStatsY, 0.0f}, kBodySize, kMuted,
          zx::TextAnchor::MiddleRight);
    menu->txtHoardedCount = Label(main, "HoardedCount", "0", {kStatValueX, kStatsY, 0.0f},
                                  kTitleSize, kText, zx::TextAnchor::MiddleLeft);
    menu->txtHoardedCount->maxWidth = kStatValueWidth;
    Label(main, "ProfitLabel", "profit", {kStatLabelX, kStatsY - kStatsGap, 0.0f}, kBodySize,
          kMuted, zx::TextAnchor::MiddleRight);
    menu->txtProfitMade = Label(main, "ProfitMade", "0K", {kStatValueX, kStatsY - kStatsGap, 0.0f},
                                kTitleSize, kAmber, zx::TextAnchor::MiddleLeft);
    menu->txtProfitMade->maxWidth = kStatValueWidth;
    // PLAY, and the replays above it, stay under the thumb: at the bottom of a tall screen.
    WatchButtons(main, menu->replayButtons, kMainWatchY, kMainWatchButton,
                 kMainWatchButton.x * 0.5f + 0.1f, MenuView::Edge::Bottom);
    zx::SceneObject* play = TextButton(main, "BtnPlay", "PLAY", {0.0f, kPlayY}, kPlayButton, kGreen,
                                       kNavy, Ntf::NTF_BTN_PLAY);
    KeepTo(play, MenuView::Edge::Bottom);
    auto* pulse = play->AddComponent<MenuScaler>();
    pulse->style = MenuScaler::StyleLoop;
    pulse->initialState = MenuScaler::StateScaleIn;
    pulse->scaledOutScale = glm::vec3(1.0f);
    pulse->scaledInScale = glm::vec3(1.06f);
    pulse->interpolationTime = 0.6f;
    return root;
}

zx::SceneObject* BuildOptions() {
    zx::SceneObject* root = MenuRoot(kOptionsName);
    auto* menu = root->AddComponent<OptionsMenu>();
    menu->menuName = kOptionsName;
    menu->sprSoundOn = zx::Sprites::Speaker(true);
    menu->sprSoundOff = zx::Sprites::Speaker(false);
    menu->sprHapticOn = zx::Sprites::Circle();
    menu->sprHapticOff = zx::Sprites::Ring(0.2f);

    menu->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, -kOffBottom, 0.0f});
    zx::SceneObject* main = &menu->mainPivot->gameObject();
    zx::SceneObject* panel = Child(main, "Panel", {0.0f, 0.0f, 0.3f});
    // Without a share row (the desktop) the panel is a row shorter, its rows as centred.
    const float lower = ReplayButtons::CanShare() ? 0.0f : kOptionsRowGap * 0.5f;
    const glm::vec2 size = kOptionsPanel - glm::vec2(0.0f, 2.0f * lower);
    Picture(panel, Rounded(size, kPanelRadiusPx, kPanelFill, 2.0f, kPanelEdge), size);
    panel->AddComponent<zx::BoxCollider2D>()->size = size;
    Label(main, "Title", "OPTIONS", {0.0f, kOptionsTitleY - lower, 0.0f}, kTitleSize, kText);

    struct Row {
        const char* name;
        const char* text;
        NotificationName notification;
    };
    const Row rows[] = {{"BtnSound", "SOUND", Ntf::NTF_BTN_SOUND},
                        {"BtnHaptic", "VIBRATION", Ntf::NTF_BTN_HAPTIC},
                        {"BtnTutorial", "RESET TUTORIAL", Ntf::NTF_RESET_TUTORIAL_BTN},
                        {"BtnLeaderboard", "LEADERBOARD", Ntf::NTF_BTN_GAME_CENTER}};
    float y = kOptionsFirstRowY - lower;
    for (const Row& row : rows) {
        zx::SceneObject* b = TextButton(main, row.name, row.text, {0.0f, y}, kOptionsButton, kNavy,
                                        kText, row.notification);
        if (row.notification == rows[0].notification || row.notification == rows[1].notification) {
            b->transform().GetChild(0)->SetLocalPosition({0.35f, 0.0f, kFront});
            auto* icon =
                Picture(Child(b, "Icon", {-1.9f, 0.0f, kFront}), nullptr, {0.55f, 0.55f}, kCyan);
            (row.notification == rows[0].notification ? menu->srSoundIcon : menu->srHapticIcon) =
                icon;
        }
        y -= kOptionsRowGap;
    }
    WatchButtons(main, menu->replayButtons, y, kWatchButton, kWatchButtonX);
    y -= kOptionsRowGap;
    if (ReplayButtons::CanShare()) {
        zx::SceneObject* share =
            TextButton(main, "BtnShareReplay", "SHARE LAST RUN", {0.0f, y}, kOptionsButton, kCyan,
                       kNavy, Ntf::NTF_BTN_SHARE_REPLAY);
        menu->replayButtons.share.plate = share->GetComponent<zx::SpriteRenderer>();
        menu->replayButtons.share.label =
            share->transform().GetChild(0)->gameObject().GetComponent<zx::TextMesh>();
        y -= kOptionsRowGap;
    }
    menu->txtLegal = Label(main, "Legal", "", {0.0f, y + 0.25f, 0.0f}, kSmallSize, kMuted);
    TextButton(main, "BtnBack", "BACK", {0.0f, y - 0.7f}, {3.0f, 0.9f}, kGreen, kNavy,
               Ntf::NTF_BACK_BTN_PRESSED);
    return root;
}

/// A panel behind a menu's pivot that also keeps touches off what lies behind.
void Panel(zx::SceneObject* pivot, glm::vec2 size) {
    // A depth of 0.3 puts the panel behind the pivot's other children, which sit at 0 or nearer to
    // the camera.
    zx::SceneObject* panel = Child(pivot, "Panel", {0.0f, 0.0f, 0.3f});
    Picture(panel, Rounded(size, kPanelRadiusPx, kPanelFill, 2.0f, kPanelEdge), size);
    panel->AddComponent<zx::BoxCollider2D>()->size = size;
}

// Gives a text a scaler that runs between its normal size and 1.2 times that in 0.12 seconds.
// Style and initial state are left at their defaults, unlike on the PLAY button, and the scaler is
// returned so that the caller can keep it.
MenuScaler* Pop(zx::TextMesh* text) {
    auto* scaler = text->gameObject().AddComponent<MenuScaler>();
    scaler->scaledOutScale = glm::vec3(1.0f);
    scaler->scaledInScale = glm::vec3(kFieldPop);
    scaler->interpolationTime = kFieldPopTime;
    return scaler;
}

// Lays out the result fields as pairs, a small description above a large value, and then the three
// buttons. The description, value and scaler arrays in GameOverMenu run in parallel: one index
// means one field in all of them.
zx::SceneObject* BuildGameOver() {
    zx::SceneObject* root = MenuRoot(kGameOverName);
    auto* menu = root->AddComponent<GameOverMenu>();
    menu->menuName = kGameOverName;
    menu->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &menu->mainPivot->gameObject();
    Panel(main, kGameOverPanel);
    Label(main, "Title", LocStrings::Get(LocStrings::kLstSubGameOverTitle), {0.0f, 3.35f, 0.0f},
          kTitleSize, kText);
    const char* moneyLabel = "money";
    // Indexed by field, so it needs one colour for each of GameOverMenu's data fields; a field
    // added there needs an entry here.
    const glm::vec4 valueColours[] = {kText, kGreen, kAmber};
    for (int field = 0; field < GameOverMenu::kDataFieldCount; ++field) {
        // Field 0 has its description at 2.2 and its value at 1.75, field 1 at 0.95 and 0.5, field
        // 2 at -0.3 and -0.75. TRY AGAIN begins at -1.25, so a further field would run into the
        // buttons.
        const float y = kFieldFirstY - kFieldGap * static_cast<float>(field);
        const auto i = static_cast<size_t>(field);
        // The total stars field has a fixed description; the other fields start blank and are the
        // menu's to fill.
        menu->dataDesc[i] =
            Label(main, "Desc", field == GameOverMenu::kDvTotalStars ? moneyLabel : "",
                  {0.0f, y, 0.0f}, kBodySize, kMuted);
        menu->dataValues[i] = Label(main, "Value", "0", {0.0f, y - kFieldLabelGap, 0.0f},
                                    kTitleSize, valueColours[i]);
        // Leaves 0.3 between the longest value and either side of the panel.
        menu->dataValues[i]->maxWidth = kGameOverPanel.x - 0.6f;
        menu->descScalers[i] = Pop(menu->dataDesc[i].get());
        menu->valueScalers[i] = Pop(menu->dataValues[i].get());
    }
    struct Row {
        const char* name;
        const char* text;
        glm::vec2 at;
        glm::vec2 size;
        glm::vec4 fill;
        glm::vec4 textColour;
        NotificationName notification;
    };
    // MENU spans x -2.5 to -0.1 and RANKS 0.1 to 2.5, so together they line up with the 5.0 wide
    // TRY AGAIN above. RANKS posts NTF_GAME_CENTER, which is not the NTF_BTN_GAME_CENTER that the
    // options menu's LEADERBOARD button posts.
    const Row rows[] = {
        {"BtnTryAgain",
         "TRY AGAIN",
         {0.0f, -1.75f},
         {5.0f, 1.0f},
         kGreen,
         kNavy,
         Ntf::NTF_TRY_AGAIN_BTN},
        {"BtnMenu", "MENU", {-1.3f, -3.0f}, {2.4f, 0.9f}, kNavy, kText, Ntf::NTF_GO_MENU_BTN},
        {"BtnLeaderboard",
         "RANKS",
         {1.3f, -3.0f},
         {2.4f, 0.9f},
         kNavy,
         kText,
         Ntf::NTF_GAME_CENTER}};
    for (const Row& row : rows) {
        zx::SceneObject* b = TextButton(main, row.name, row.text, row.at, row.size, row.fill,
                                        row.textColour, row.notification);
        // The menu gets the touch component of every button in this table, so that it can handle
        // them as a group. A button made outside the loop would be missing from that list.
        menu->buttonsToActivateArray.emplace_back(b->GetComponent<MenuTouch>());
    }
    return root;
}

// All the text is fixed, so the menu component receives nothing but its name and pivot. GO! is the
// one way on that the screen itself offers.
zx::SceneObject* BuildTutorial() {
    zx::SceneObject* root = MenuRoot(kTutorialName);
    auto* menu = root->AddComponent<TutorialMenu>();
    menu->menuName = kTutorialName;
    menu->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &menu->mainPivot->gameObject();
    Panel(main, {6.6f, 5.2f});
    Label(main, "Title", "HOW TO PLAY", {0.0f, 1.8f, 0.0f}, kTitleSize, kText);
    Label(main, "Steer", "Drag to steer the saucer.", {0.0f, 0.8f, 0.0f}, kBodySize, kMuted);
    Label(main, "Abduct", "Hold to sink and abduct,\nlet go to climb.", {0.0f, -0.1f, 0.0f},
          kBodySize, kMuted);
    TextButton(main, "BtnGo", "GO!", {0.0f, -1.6f}, {3.0f, 1.0f}, kGreen, kNavy,
               Ntf::NTF_GO_GAME_BTN);
    return root;
}

// Expects a zone from 1 to kZoneCount. Zone 1 has hue 0 and zone 26 hue 6, which is a full turn,
// so both are red; they still differ because odd zones are bright (0.95) and even ones deep
// (0.65).
glm::vec4 ZoneColour(int zone) {
    // The zones run once around the colour wheel, alternately bright and deep.
    const float hue = static_cast<float>(zone - 1) / static_cast<float>(kZoneCount - 1) * 6.0f;
    // The channel in transition: it climbs from 0 to 1 through an even sector and falls back
    // through an odd one. Zone 6 has hue 5 / 25 * 6 = 1.2, so x is 0.8 in sector 1, a yellowish
    // green.
    const float x = 1.0f - std::fabs(std::fmod(hue, 2.0f) - 1.0f);
    glm::vec3 rgb;
    // The whole part of the hue picks one of six sectors; the remainder folds the last zone's 6
    // back to sector 0.
    switch (static_cast<int>(hue) % 6) {
        case 0:
            rgb = {1.0f, x, 0.0f};
            break;
        case 1:
            rgb = {x, 1.0f, 0.0f};
            break;
        case 2:
            rgb = {0.0f, 1.0f, x};
            break;
        case 3:
            rgb = {0.0f, x, 1.0f};
            break;
        case 4:
            rgb = {x, 0.0f, 1.0f};
            break;
        default:
            rgb = {1.0f, 0.0f, x};
            break;
    }
    const float value = zone % 2 == 0 ? 0.65f : 0.95f;
    // Lifts every channel to at least a quarter before dimming, which softens the pure hues. Zone
    // 6 goes from (0.8, 1, 0) to (0.85, 1, 0.25), then times 0.65 to about (0.55, 0.65, 0.16).
    const glm::vec3 mixed = (0.25f + 0.75f * rgb) * value;
    return {mixed.r, mixed.g, mixed.b, 1.0f};
}

/// The carousels' drag ratio: the row follows the finger point for point.
float FingerRatio() {
    const zx::Camera* view = MenuManager::MenuCamera();
    return SwipeCarousel::FingerRatio(view != nullptr ? view->orthographicSize : 5.12f);
}

// Builds one shop entry without knowing which product it will show. The parts that depend on the
// product's state hang under three objects, Purchased, NotPurchased and New, so each group can be
// switched as one; none is switched off here.
zx::SceneObject* BuildProduct() {
    zx::SceneObject* root = MenuRoot("Product");
    auto* product = root->AddComponent<StoreProductBlock>();
    // The saucer the product puts on the craft, small, tipped towards the camera and
    // turning slowly; it stands in front of the shop's panel so no sprite cuts into it.
    zx::SceneObject* model = Child(root, "Model", {0.0f, kSaucerIconY, kSaucerIconZ});
    model->transform().SetLocalScale(glm::vec3(kSaucerIconScale));
    model->transform().SetLocalEulerAngles({kSaucerIconTilt, 0.0f, 0.0f});
    // The turning happens on a child of the tilted object, so the saucer spins about its own
    // leaning axis. On the same object the spin would mix with the fixed tilt. At 24 degrees a
    // second a turn takes 15 seconds.
    zx::SceneObject* spin = Child(model, "Spin", {0.0f, 0.0f, 0.0f});
    spin->AddComponent<RotateOverTime>()->rotationVector = {0.0f, kSaucerIconSpin, 0.0f};
    // Skin 0 is a starting point; the hull and dome renderers stored below are where another
    // skin's mesh and materials can be put.
    zx::SceneObject* saucer = models::BuildSaucer(0, &spin->transform());
    // The model's objects come from BuildSaucer and not from this file's menu helpers, so the
    // whole tree is moved to the layer the menu camera draws.
    SceneHelpers::SetLayerRecursively(*saucer, "UI");
    // The names "Ship" and, beneath it, "Dome" are an agreement with BuildSaucer. Both lookups are
    // used without a null test, so renaming either part means changing it here as well.
    zx::Transform* ship = saucer->transform().FindChild("Ship");
    product->theMesh = ship->gameObject().GetComponent<zx::MeshRenderer>();
    product->theDome = ship->FindChild("Dome")->gameObject().GetComponent<zx::MeshRenderer>();

    product->purchasedPivot = Child(root, "Purchased", {0.0f, 0.0f, kProductFront});
    Label(product->purchasedPivot.get(), "Owned", "OWNED", {0.0f, -1.0f, 0.0f}, kSmallSize, kGreen);
    product->notPurchasedPivot = Child(root, "NotPurchased", {0.0f, 0.0f, kProductFront});
    Picture(Child(product->notPurchasedPivot.get(), "Lock", {0.0f, 0.1f, 0.0f}),
            zx::Sprites::Lock(), {0.7f, 0.7f}, kMuted);
    // What earns a locked saucer, under it.
    product->txtMilestone = Label(product->notPurchasedPivot.get(), "Milestone", "",
                                  {0.0f, -0.95f, 0.0f}, kSmallSize, kAmber);
    product->txtMilestone->maxWidth = kProductBlock.x;
    product->txtMilestoneProgress = Label(product->notPurchasedPivot.get(), "Progress", "",
                                          {0.0f, -1.25f, 0.0f}, kSmallSize, kMuted);
    product->txtMilestoneProgress->maxWidth = kProductBlock.x;
    product->newPivot = Child(root, "New", {0.0f, 0.0f, kProductFront});
    Label(product->newPivot.get(), "Badge", "NEW", {0.0f, 1.15f, 0.0f}, kSmallSize, kAmber);
    return root;
}

zx::SceneObject* BuildShop() {
    zx::SceneObject* root = MenuRoot(kShopName);
    auto* shop = root->AddComponent<ShopMenu>();
    shop->menuName = kShopName;
    shop->productPrefab = kProductPath;
    shop->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &shop->mainPivot->gameObject();
    Panel(main, {7.2f, 6.4f});
    Label(main, "Title", "SHOP", {0.0f, 2.5f, 0.0f}, kTitleSize, kText);
    Label(main, "Hint", "swipe to pick a saucer", {0.0f, 1.8f, 0.0f}, kSmallSize, kMuted);
    zx::SceneObject* row = Child(main, "SwipeControl", {0.0f, 0.0f, 0.0f});
    row->AddComponent<zx::BoxCollider2D>()->size = {7.2f, 3.0f};
    auto* control = row->AddComponent<SwipeCarousel>();
    control->blockSize = kProductBlock;
    control->blockSpacing = kProductGap;
    control->screenToSwipeRatio = FingerRatio();
    control->touchEventsEnabled = true;
    control->scaleDownDistance = 3.0f;
    control->scaleInvisibleDistance = 4.2f;
    shop->swipeControl = control;
    TextButton(main, "BtnBack", "BACK", {0.0f, -2.4f}, {3.0f, 0.95f}, kGreen, kNavy,
               Ntf::NTF_BACK_BTN_PRESSED);
    return root;
}

// The cover for a closed zone, as large as the coloured plate it hides. Its lock is at z -0.1,
// which leaves the zone's requirement text, at -0.3, in front of both.
zx::SceneObject* BuildZoneOff() {
    zx::SceneObject* root = MenuRoot("ZoneOff");
    Picture(root, Rounded(kZoneBlock, kPanelRadiusPx, kNavy, 2.0f, kPanelEdge), kZoneBlock);
    Picture(Child(root, "Lock", {0.0f, 0.0f, -0.1f}), zx::Sprites::Lock(), {1.0f, 1.0f}, kMuted);
    return root;
}

zx::SceneObject* BuildMap() {
    zx::SceneObject* root = MenuRoot(kMapName);
    auto* map = root->AddComponent<MapMenu>();
    map->menuName = kMapName;
    map->objMapOff = kZoneOffPath;
    map->topPivot =
        Pivot(root, "TopPivot", {0.0f, 3.6f, 0.0f}, {0.0f, kOffTop, 0.0f}, MenuView::Edge::Top);
    // The zone's name and the pitch ride on a plate, legible over the sky.
    Picture(Child(&map->topPivot->gameObject(), "Plate", {0.0f, -0.05f, 0.3f}),
            Rounded(kMapHeaderPlate, kPanelRadiusPx, kPanelFill, 2.0f, kPanelEdge),
            kMapHeaderPlate);
    map->txtIndex = Label(&map->topPivot->gameObject(), "Zone", "ZONE 1", {0.0f, 0.4f, 0.0f},
                          kTitleSize, kText);
    map->txtPitch =
        Label(&map->topPivot->gameObject(), "Pitch", "", {0.0f, -0.5f, 0.0f}, kBodySize, kMuted);
    map->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &map->mainPivot->gameObject();
    zx::SceneObject* row = Child(main, "SwipeControl", {0.0f, -0.4f, 0.0f});
    row->AddComponent<zx::BoxCollider2D>()->size = {7.68f, 4.0f};
    auto* control = row->AddComponent<SwipeCarousel>();
    control->blockSize = kZoneBlock;
    control->blockSpacing = kZoneGap;
    control->screenToSwipeRatio = FingerRatio();
    control->touchEventsEnabled = true;
    control->scaleDownDistance = 4.0f;
    control->scaleInvisibleDistance = 5.5f;
    for (int zone = 1; zone <= kZoneCount; ++zone) {
        zx::SceneObject* blockObject = Child(row, "Zone", {0.0f, 0.0f, 0.0f});
        auto* block = blockObject->AddComponent<MapZoneBlock>();
        block->zoneID = zone;
        block->parentSwipeControl = control;
        zx::SceneObject* on = Child(blockObject, "BlockOn", {0.0f, 0.0f, 0.0f});
        Picture(on, Rounded(kZoneBlock, kPanelRadiusPx, ZoneColour(zone)), kZoneBlock);
        Label(on, "Number", std::to_string(zone).c_str(), {0.0f, 0.2f, -0.1f}, kLogoSize, kNavy);
        // Every revealed zone has a line of its own: its name.
        Label(on, "Name", kZoneNames[zone - 1], {0.0f, -0.75f, -0.1f}, kSmallSize, kNavy)
            ->maxWidth = kZoneBlock.x - 0.3f;
        block->blockOn = on;
        // In front of the cover a hidden zone gets, under its lock.
        block->txtRequirement =
            Label(blockObject, "Requirement", "", {0.0f, -0.82f, -0.3f}, kSmallSize, kAmber);
        block->txtRequirement->maxWidth = kZoneBlock.x - 0.3f;
        control->blocks.emplace_back(block);
    }
    map->swipeControl = control;
    KeepTo(TextButton(main, "BtnBack", "BACK", {0.0f, -3.6f}, {3.0f, 0.95f}, kGreen, kNavy,
                      Ntf::NTF_BACK_BTN_PRESSED),
           MenuView::Edge::Bottom);
    return root;
}

zx::SceneObject* BuildDebugConsole() {
    zx::SceneObject* root = MenuRoot(kConsoleName);
    auto* console = root->AddComponent<DebugConsoleMenu>();
    console->menuName = kConsoleName;
    console->mainPivot = Pivot(root, "MainPivot", {0.0f, 0.0f, 0.0f}, {0.0f, kOffBottom, 0.0f});
    zx::SceneObject* main = &console->mainPivot->gameObject();
    // The GUI draws the panel at its distance from the top; this collider under it keeps
    // touches off the screens behind, and the BACK button follows it down.
    const zx::GuiRect panel = DebugConsoleMenu::RestingPanelRect();
    constexpr float kHalfHeightPx = zx::Screen::kDesignHeight * 0.5f;
    zx::SceneObject* blocker =
        Child(main, "PanelBlocker",
              {0.0f, (kHalfHeightPx - panel.y - panel.height * 0.5f) / kPixelsPerUnit, 0.3f});
    blocker->AddComponent<zx::BoxCollider2D>()->size = {panel.width / kPixelsPerUnit,
                                                        panel.height / kPixelsPerUnit};
    KeepTo(blocker, MenuView::Edge::Top);
    const float backY = (kHalfHeightPx - panel.y - panel.height) / kPixelsPerUnit - kConsoleBackGap;
    KeepTo(TextButton(main, "BtnBack", "BACK", {0.0f, backY}, {3.0f, 0.95f}, kGreen, kNavy,
                      DebugConsoleMenu::kNtfBack),
           MenuView::Edge::Top);
    return root;
}

}  // namespace

// Fills the tables that dress a saucer by product id: hull mesh, hull material and dome material,
// plus one locked pair for all products. The id is the index into every table, so the order of
// SaucerSkins decides which product gets which skin.
zx::SceneObject* BuildShopAssets() {
    zx::SceneObject* object = zx::Scene::Get().CreateObject("ShopAssets");
    auto* assets = object->AddComponent<ShopAssets>();
    // The hull meshes carry the skins' colours; the materials only light or darken them.
    assets->playerLockedMaterial.color = kLockedSkin;
    // The values are positional and must follow the order of the material's fields. They match the
    // dome materials below except for the colour.
    assets->playerLockedDomeMaterial = {
        {kLockedSkin.r, kLockedSkin.g, kLockedSkin.b, kDomeAlpha}, nullptr, true, true, false};
    for (int id = 0; id < kSkinCount; ++id) {
        const auto i = static_cast<size_t>(id);
        const models::SaucerSkin& skin = models::SaucerSkins()[i];
        assets->playerMaterials[i].color = glm::vec4(1.0f);
        assets->playerMeshes[i] = models::SaucerHullMesh(id);
        assets->playerDomeMaterials[i] = {
            {skin.dome.r, skin.dome.g, skin.dome.b, kDomeAlpha}, nullptr, true, true, false};
    }
    object->AddComponent<StoreAtlas>();
    return object;
}

// Lists the template name for each of MenuManager's sub-menu indices. Assigning by index constant
// keeps the list right if the constants are reordered.
std::vector<std::string> SubMenuSlots() {
    // Sized by the debug console's index, so that one must remain the highest; a slot that is not
    // assigned below would hold an empty name.
    std::vector<std::string> slots(MenuManager::kSubIdxDebugConsole + 1);
    slots[MenuManager::kSubIdxMainMenu] = kMainName;
    slots[MenuManager::kSubIdxOptions] = kOptionsName;
    slots[MenuManager::kSubIdxGameOver] = kGameOverName;
    slots[MenuManager::kSubIdxTutorial] = kTutorialName;
    // The pause and missions slots have no screens of their own: they show the main menu.
    slots[MenuManager::kSubIdxPause] = kMainName;
    slots[MenuManager::kSubIdxShop] = kShopName;
    slots[MenuManager::kSubIdxMissions] = kMainName;
    slots[MenuManager::kSubIdxMap] = kMapName;
    slots[MenuManager::kSubIdxDebugConsole] = kConsoleName;
    return slots;
}

// Hands over the builder functions without running them, so no menu exists until its path is asked
// for. Menus go under MenuManager's prefix, while the product and the zone cover use full paths of
// their own, the same ones BuildShop and BuildMap pass to their menus.
void RegisterMenuTemplates() {
    const std::string path = MenuManager::kPrefabSubMenusPath;
    zx::Templates::Register(path + kMainName, BuildMain);
    zx::Templates::Register(path + kOptionsName, BuildOptions);
    zx::Templates::Register(path + kGameOverName, BuildGameOver);
    zx::Templates::Register(path + kTutorialName, BuildTutorial);
    zx::Templates::Register(path + kShopName, BuildShop);
    zx::Templates::Register(kProductPath, BuildProduct);
    zx::Templates::Register(path + kMapName, BuildMap);
    zx::Templates::Register(kZoneOffPath, BuildZoneOff);
    zx::Templates::Register(path + kConsoleName, BuildDebugConsole);
}

}  // namespace content

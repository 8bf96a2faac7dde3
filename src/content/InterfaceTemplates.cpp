// Layouts of the run's interface, following the screen sketches: the top bar,
// the launch meter, the settings buttons and the four upgrade tabs between
// runs; the progress panel during a run; the HUD counters, profit labels,
// floating texts and the tutorial's two stages. Places are those of a 3:4 screen;
// on a taller one the top bar and the progress strip keep to the top edge, the
// upgrade panel and the END RUN button to the bottom edge (both clear of the safe
// area), and what belongs with the craft (the launch meter, the hints) stays
// centred, where the play camera keeps the craft.

#include "content/InterfaceTemplates.h"

#include <memory>
#include <string>

#include "content/CommonTemplates.h"
#include "core/Notifications.h"
#include "economy/ControlHint.h"
#include "economy/Hud.h"
#include "economy/ProfitTicker.h"
#include "economy/ProfitTickerLine.h"
#include "economy/Tutorial.h"
#include "economy/UpgradePanel.h"
#include "menus/MenuColorFader.h"
#include "menus/MenuGauge.h"
#include "menus/MenuPosition.h"
#include "menus/MenuTouch.h"
#include "menus/ScreenAnchor.h"
#include "menus/ScreenSpan.h"
#include "platform/BoxCollider2D.h"
#include "platform/Layers.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/TextMesh.h"
#include "run/LaunchMeter.h"
#include "util/Spring2D.h"
#include "util/TextParticle.h"

namespace content {
namespace {

// The interface palette.
const glm::vec4 kNavy{0.043f, 0.063f, 0.149f, 1.0f};
const glm::vec4 kPanel{0.102f, 0.133f, 0.278f, 0.94f};
const glm::vec4 kPanelEdge{0.180f, 0.227f, 0.431f, 1.0f};
const glm::vec4 kGreen{0.224f, 1.0f, 0.533f, 1.0f};
const glm::vec4 kAmber{1.0f, 0.690f, 0.125f, 1.0f};
const glm::vec4 kRed{1.0f, 0.302f, 0.353f, 1.0f};
// Red for small text on the panels: light enough to read at over 4.5:1 on them.
const glm::vec4 kRedText{1.0f, 0.478f, 0.510f, 1.0f};
const glm::vec4 kCyan{0.231f, 0.835f, 1.0f, 1.0f};
const glm::vec4 kViolet{0.690f, 0.486f, 1.0f, 1.0f};
const glm::vec4 kGrey{0.353f, 0.376f, 0.478f, 1.0f};
const glm::vec4 kText{0.957f, 0.965f, 1.0f, 1.0f};
const glm::vec4 kMuted{0.604f, 0.639f, 0.780f, 1.0f};
// The full and the empty star share one texture, so this dark tone against kRed is what tells them
// apart.
const glm::vec4 kStarEmpty{0.18f, 0.20f, 0.32f, 1.0f};

// The HUD's counters show just under the run's strip.
constexpr float kHudBelowStrip = -0.86f;

// The four font sizes of these layouts. Positions and width limits below were set with them, so a
// larger size needs the neighbouring widths checked.
constexpr int kTitle = 44;
constexpr int kButton = 32;
constexpr int kBody = 26;
constexpr int kSmall = 20;

// Node and FloatingText put their objects on this layer. An object left on another layer would
// fall to a camera that does not draw the menus.
int UiLayer() {
    return zx::Layers::NameToLayer("UI");
}

// The position is local to the parent, so an object under a sliding panel keeps its place on the
// panel while the panel moves. A null parent makes a root object.
zx::SceneObject* Node(const std::string& name, zx::Transform* parent, glm::vec3 at) {
    zx::SceneObject* o = zx::Scene::Get().CreateObject(name, parent);
    o->layer = UiLayer();
    o->transform().SetLocalPosition(at);
    return o;
}

// Returns the renderer rather than the object, so callers can go on to its transform or its
// object. The default white leaves the texture's own colours untinted, as for the coins.
zx::SpriteRenderer* Sprite(const std::string& name, zx::Transform* parent, glm::vec3 at,
                           std::shared_ptr<zx::Texture> texture, glm::vec2 size,
                           glm::vec4 color = glm::vec4(1.0f)) {
    auto* s = Node(name, parent, at)->AddComponent<zx::SpriteRenderer>();
    s->sprite = std::move(texture);
    s->size = size;
    s->color = color;
    return s;
}

// Turns a size in units into a texture at 100 pixels per unit: {2.2, 0.72} gives 220 by 72. The
// fill and the edge are baked into the texture, so such a sprite is given no colour of its own.
std::shared_ptr<zx::Texture> Panel(glm::vec2 size) {
    return zx::Sprites::RoundedRect(static_cast<int>(size.x * 100.0f),
                                    static_cast<int>(size.y * 100.0f), 16.0f, kPanel, 2.0f,
                                    kPanelEdge);
}

// The anchor decides which point of the text sits at `at`, and the line alignment is derived from
// it so the two cannot disagree. With MiddleLeft a growing number extends to the right and its
// start stays put.
zx::TextMesh* Text(const std::string& name, zx::Transform* parent, glm::vec3 at,
                   const std::string& text, int size, glm::vec4 color,
                   zx::TextAnchor anchor = zx::TextAnchor::MiddleCenter) {
    auto* t = Node(name, parent, at)->AddComponent<zx::TextMesh>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    t->anchor = anchor;
    t->alignment = zx::AlignmentOf(anchor);
    return t;
}

/// A sliding panel: the spring moves it between its showing and hidden places, kept to
/// `edge` on taller screens.
MenuPosition* Pivot(const std::string& name, zx::Transform* parent, glm::vec3 shown,
                    glm::vec3 hidden, bool startHidden,
                    MenuView::Edge edge = MenuView::Edge::Middle) {
    zx::SceneObject* o = Node(name, parent, startHidden ? hidden : shown);
    o->AddComponent<Spring2D>();
    auto* p = o->AddComponent<MenuPosition>();
    p->showingPosition = shown;
    p->hiddenPosition = hidden;
    p->isHidding = startHidden;
    p->edge = edge;
    return p;
}

void KeepTo(zx::SceneObject* o, MenuView::Edge edge) {
    o->AddComponent<ScreenAnchor>()->edge = edge;
}

/// A button: it clicks when pressed and posts `notification` when the finger lifts
/// on it, like the menus' buttons, so a press that slides off does nothing.
/// `onPress` posts at touch-down instead: only for the launch meter, whose tap
/// stops the needle where it is.
MenuTouch* Button(zx::SceneObject* o, glm::vec2 size, NotificationName notification,
                  bool onPress = false) {
    // The touch area takes the size given here, not that of the sprite, so callers pass the same
    // size to both. A change to one without the other leaves a button whose edges do not respond.
    o->AddComponent<zx::BoxCollider2D>()->size = size;
    auto* b = o->AddComponent<MenuTouch>();
    // One of the two notifications is set and the other keeps its default, so a button built here
    // posts on press or on release, not on both.
    b->touchEventsEnabled = true;
    (onPress ? b->touchDownNotification : b->touchUpNotification) = notification;
    b->rollOverType = MenuTouch::Scale;
    b->soundOnTouchDown = true;
    b->touchDownSoundID = 0;
    return b;
}

// Builds a fixed back plate and a fill that grows to the right from `leftEnd`. The two are
// siblings, so scaling the fill does not stretch the plate. The MenuGauge sits on the fill's
// object, which is therefore the object a caller reaches through the returned pointer.
MenuGauge* Gauge(const std::string& name, zx::Transform* parent, glm::vec3 leftEnd, glm::vec2 size,
                 glm::vec4 back, glm::vec4 fill) {
    // The plate is placed by its centre, half its width to the right of the left end: for a left
    // end of -2.85 and a width of 2.8 that is -1.45. The 0.01 in z sets it behind the fill.
    Sprite(name + "Back", parent, leftEnd + glm::vec3(size.x * 0.5f, 0.0f, 0.01f),
           zx::Sprites::RoundedRect(static_cast<int>(size.x * 100.0f),
                                    static_cast<int>(size.y * 100.0f), size.y * 40.0f),
           size, back);
    zx::SceneObject* o = Node(name, parent, leftEnd);
    auto* s = o->AddComponent<zx::SpriteRenderer>();
    s->sprite = zx::Sprites::White();
    // The fill is one unit wide, so its x scale equals its width in units: scaleFull of 2.8 makes
    // it 2.8 wide. At 80 percent of the plate's height it leaves a rim of the plate above and
    // below.
    s->size = {1.0f, size.y * 0.8f};
    // The pivot on the left edge holds that edge still while the scale changes. With a centred
    // pivot the fill would grow to both sides from the left end.
    s->pivot = {0.0f, 0.5f};
    s->color = fill;
    s->sortingOrder = 1;
    auto* g = o->AddComponent<MenuGauge>();
    g->sprite = s;
    g->scaleEmpty = 0.0f;
    g->scaleFull = size.x;
    return g;
}

// --- the interface --------------------------------------------------------------

void BuildTopBar(UpgradePanel* ui, zx::Transform* root) {
    // At the very top: the run's HUD counters carry nothing, so the bar has the row.
    auto* top = Pivot("PivotTop", root, {0.0f, 4.45f, 0.0f}, {0.0f, 6.6f, 0.0f}, false,
                      MenuView::Edge::Top);
    ui->pivotTop = top;
    zx::Transform* t = &top->transform();
    Sprite("TopPanel", t, {0.0f, 0.0f, 0.05f}, Panel({7.5f, 1.15f}), {7.5f, 1.15f});
    Sprite("Coin", t, {-3.4f, 0.24f, 0.0f}, zx::Sprites::Coin(), {0.38f, 0.38f});
    ui->txtCurrency = Text("Currency", t, {-3.12f, 0.24f, 0.0f}, "0K", kButton, kAmber,
                           zx::TextAnchor::MiddleLeft);
    ui->txtCurrency->maxWidth = 4.1f;
    // The best score reads after its label, so a long one grows into the corner,
    // never over the label.
    Text("BestLabel", t, {1.25f, 0.24f, 0.0f}, "best", kSmall, kMuted, zx::TextAnchor::MiddleLeft);
    ui->txtBest =
        Text("Best", t, {1.9f, 0.24f, 0.0f}, "0", kBody, kText, zx::TextAnchor::MiddleLeft);
    ui->txtBest->maxWidth = 1.65f;
    ui->txtObjective = Text("Objective", t, {-3.55f, -0.28f, 0.0f}, "", kSmall, kMuted,
                            zx::TextAnchor::MiddleLeft);
    ui->txtObjective->maxWidth = 7.1f;
}

void BuildBottom(UpgradePanel* ui, zx::Transform* root) {
    auto* bottom = Pivot("PivotBottom", root, {0.0f, -3.6f, 0.0f}, {0.0f, -9.5f, 0.0f}, false,
                         MenuView::Edge::Bottom);
    ui->pivotBottom = bottom;
    zx::Transform* b = &bottom->transform();

    // Settings row: shop, map, options.
    const char* names[3] = {"BtnShop", "BtnMap", "BtnOptions"};
    NotificationName posts[3] = {Ntf::NTF_BTN_SHOP, Ntf::NTF_BTN_MAP, Ntf::NTF_BTN_SETTINGS};
    std::shared_ptr<zx::Texture> icons[3] = {zx::Sprites::Coin(), zx::Sprites::Arrow(),
                                             zx::Sprites::Gear()};
    const char* labels[3] = {"SHOP", "MAP", "OPTIONS"};
    for (int i = 0; i < 3; ++i) {
        const float x = -2.45f + 2.45f * static_cast<float>(i);
        zx::SpriteRenderer* back =
            Sprite(names[i], b, {x, 2.05f, 0.0f}, Panel({2.2f, 0.72f}), {2.2f, 0.72f});
        ui->tcSettingsButtons[static_cast<size_t>(i)] =
            Button(&back->gameObject(), {2.2f, 0.72f}, posts[i]);
        Sprite("Icon", &back->transform(), {-0.72f, 0.0f, -0.01f}, icons[i], {0.4f, 0.4f}, kText);
        Text("Label", &back->transform(), {0.18f, 0.0f, -0.01f}, labels[i], kSmall, kText);
    }

    // The four tabs, each with its marker.
    const glm::vec4 colors[4] = {kRed, kCyan, kGreen, kViolet};
    const char* titles[4] = {"ATTACK", "DEFENSE", "ABDUCTION", "OFFLINE"};
    for (int i = 0; i < 4; ++i) {
        const float x = -2.79f + 1.86f * static_cast<float>(i);
        zx::SpriteRenderer* tab =
            Sprite("Tab" + std::to_string(i), b, {x, 1.22f, 0.0f},
                   zx::Sprites::RoundedRect(178, 70, 14), {1.78f, 0.7f}, colors[i]);
        ui->tcTabButtons[static_cast<size_t>(i)] =
            Button(&tab->gameObject(), {1.78f, 0.7f}, Ntf::kActivateTab[i]);
        Text("Label", &tab->transform(), {0.0f, 0.0f, -0.01f}, titles[i], kSmall, kNavy);
        zx::SpriteRenderer* dot = Sprite("Warning", &tab->transform(), {0.78f, 0.3f, -0.02f},
                                         zx::Sprites::Circle(), {0.26f, 0.26f}, kAmber);
        ui->warningTabs[static_cast<size_t>(i)] = &dot->gameObject();
    }

    // The active tab's card.
    Sprite("Card", b, {0.0f, -0.35f, 0.05f}, Panel({7.46f, 2.3f}), {7.46f, 2.3f});
    ui->srBaseBar = Sprite("BaseBar", b, {0.0f, 0.76f, 0.04f}, zx::Sprites::White(), {7.3f, 0.08f});
    ui->txtTabTitle =
        Text("Title", b, {-3.45f, 0.38f, 0.0f}, "", kTitle, kText, zx::TextAnchor::MiddleLeft);
    ui->txtTabLevel =
        Text("Level", b, {3.45f, 0.38f, 0.0f}, "", kButton, kText, zx::TextAnchor::MiddleRight);
    ui->txtTabDesc =
        Text("Desc", b, {-3.45f, -0.28f, 0.0f}, "", kBody, kMuted, zx::TextAnchor::MiddleLeft);
    ui->txtTabDesc->maxWidth = 6.9f;
    const glm::vec2 upgrade{5.2f, 0.86f};
    ui->srUpgradeButton = Sprite("BtnUpgrade", b, {0.0f, -1.02f, 0.0f},
                                 zx::Sprites::RoundedRect(520, 86, 30), upgrade);
    ui->tcBtnUpgrade = Button(&ui->srUpgradeButton->gameObject(), upgrade, Ntf::NTF_BTN_UPGRADE);
    zx::Transform* u = &ui->srUpgradeButton->transform();
    ui->txtTabUpgradeCost = Text("Cost", u, {0.25f, 0.0f, -0.01f}, "", kButton, kNavy);
    ui->txtTabUpgradeCost->maxWidth = 4.2f;
    ui->txtUpgradeWhy =
        Text("Why", u, {0.25f, UpgradePanel::kUpgradeWhyDrop, -0.01f}, "", kSmall, kText);
    ui->txtUpgradeWhy->maxWidth = 4.2f;
    ui->icoUpgradeMoney =
        &Sprite("IcoMoney", u, {-2.2f, 0.0f, -0.01f}, zx::Sprites::Coin(), {0.42f, 0.42f})
             ->gameObject();
    ui->icoUpgradeVideo = &Sprite("IcoVideo", u, {-2.2f, 0.0f, -0.01f}, zx::Sprites::Triangle(),
                                  {0.42f, 0.42f}, kNavy)
                               ->gameObject();
    ui->icoUpgradeVideo->SetActive(false);
}

void BuildProgress(UpgradePanel* ui, zx::Transform* root) {
    // One compact strip at the top edge, so the road ahead stays in view.
    auto* progress = Pivot("PivotProgress", root, {0.0f, 4.5f, 0.0f}, {0.0f, 6.4f, 0.0f}, true,
                           MenuView::Edge::Top);
    ui->pivotProgress = progress;
    zx::Transform* p = &progress->transform();
    Sprite("ProgressPanel", p, {0.0f, 0.0f, 0.05f}, Panel({7.6f, 1.1f}), {7.6f, 1.1f});

    // Row 1: the gauge toward the bonus target with the best marker, the hoard value
    // and the wanted stars.
    constexpr float row1 = 0.23f;
    constexpr float row2 = -0.24f;
    // The gauge reads after its label, as the counters of row 2 do.
    Text("GaugeLabel", p, {-3.6f, row1, 0.0f}, "bonus", kSmall, kMuted, zx::TextAnchor::MiddleLeft);
    const glm::vec3 left{-2.85f, row1, 0.0f};
    const float length = 2.8f;
    ui->gaugeProgress = Gauge("Gauge", p, left, {length, 0.32f}, kNavy, kGreen);
    ui->srGaugeSprite = ui->gaugeProgress->gameObject().GetComponent<zx::SpriteRenderer>();
    ui->transformProgressMinPos = Node("GaugeMin", p, left);
    ui->transformProgressMaxPos = Node("GaugeMax", p, left + glm::vec3(length, 0.0f, 0.0f));
    ui->transformBestLocator =
        &Sprite("BestLocator", p, left, zx::Sprites::White(), {0.06f, 0.46f}, kAmber)->gameObject();
    ui->txtProgressCurrent =
        Text("Current", p, {2.05f, row1, 0.0f}, "0K", kButton, kAmber, zx::TextAnchor::MiddleRight);
    ui->txtProgressCurrent->maxWidth = 1.95f;
    ui->sprWantedStarFull = zx::Sprites::Star();
    ui->sprWantedStarEmpty = zx::Sprites::Star();
    ui->colorWantedStarFull = kRed;
    ui->colorWantedStarEmpty = kStarEmpty;
    for (int i = 0; i < UpgradePanel::kWantedStars; ++i) {
        ui->srWantedLevel[static_cast<size_t>(i)] = Sprite(
            "Star" + std::to_string(i), p, {2.36f + 0.29f * static_cast<float>(i), row1, 0.0f},
            ui->sprWantedStarEmpty, {0.3f, 0.3f}, kStarEmpty);
    }

    // Row 2: the hold, the shield, the beam's charge and the heat toward the next star.
    Text("ObjectsLabel", p, {-3.6f, row2, 0.0f}, "hold", kSmall, kMuted,
         zx::TextAnchor::MiddleLeft);
    ui->txtProgressObjectCount =
        Text("Objects", p, {-3.0f, row2, 0.0f}, "0", kBody, kText, zx::TextAnchor::MiddleLeft);
    ui->txtProgressObjectCount->maxWidth = 1.05f;
    ui->icoFull =
        &Text("Full", p, {-3.0f, row2, 0.0f}, "FULL", kSmall, kAmber, zx::TextAnchor::MiddleLeft)
             ->gameObject();
    Text("ShieldLabel", p, {-1.85f, row2, 0.0f}, "shield", kSmall, kMuted,
         zx::TextAnchor::MiddleLeft);
    ui->txtShield =
        Text("Shield", p, {-1.1f, row2, 0.0f}, "100%", kBody, kCyan, zx::TextAnchor::MiddleLeft);
    Text("AmmoLabel", p, {-0.05f, row2, 0.0f}, "beam", kSmall, kMuted, zx::TextAnchor::MiddleLeft);
    ui->txtAmmo =
        Text("Ammo", p, {0.55f, row2, 0.0f}, "0%", kBody, kRedText, zx::TextAnchor::MiddleLeft);
    Text("HeatLabel", p, {1.6f, row2, 0.0f}, "heat", kSmall, kMuted, zx::TextAnchor::MiddleLeft);
    zx::SceneObject* heat = Node("Heat", p, {0.0f, 0.0f, 0.0f});
    ui->heatGuage =
        Gauge("HeatGauge", &heat->transform(), {2.2f, row2, 0.0f}, {1.45f, 0.22f}, kNavy, kRed);

    // The end-run button waits in the bottom corner, clear of the road ahead, until
    // the interface offers it; the motivator banner starts hidden and nothing shows it.
    const glm::vec2 endSize{2.1f, 0.72f};
    zx::SpriteRenderer* endRun =
        Sprite("EndRun", root, {2.55f, -4.45f, -0.2f},
               zx::Sprites::RoundedRect(210, 72, 26, kPanel, 3.0f, kRed), endSize);
    ui->tcEndRun = Button(&endRun->gameObject(), endSize, Ntf::NTF_BTN_END_RUN);
    KeepTo(&endRun->gameObject(), MenuView::Edge::Bottom);
    Text("Label", &endRun->transform(), {0.0f, 0.0f, -0.01f}, "END RUN", kSmall, kRedText);
    ui->endRunPivot = &endRun->gameObject();
    auto* motivator = Pivot("Motivator", root, {0.0f, 1.6f, 0.0f}, {-8.0f, 1.6f, 0.0f}, true);
    ui->pcMotivatorPivot = motivator;
    ui->txtMotivator = Text("Text", &motivator->transform(), {0.0f, 0.0f, 0.0f}, "", kBody, kText);

    // The no-touch warning, in the middle of the field where the player looks,
    // on a plate with the amber edge of a caution.
    const glm::vec2 warnSize{6.6f, 1.0f};
    zx::SpriteRenderer* warn =
        Sprite("NoInputWarning", root, {0.0f, 0.6f, -0.2f},
               zx::Sprites::RoundedRect(660, 100, 24, kPanel, 3.0f, kAmber), warnSize);
    ui->txtNoInput = Text("Text", &warn->transform(), {0.0f, 0.0f, -0.01f}, "", kBody, kAmber);
    ui->txtNoInput->maxWidth = warnSize.x - 0.4f;
    ui->noInputWarning = &warn->gameObject();
    warn->gameObject().SetActive(false);
}

// --- templates ---------------------------------------------------------------------

zx::SceneObject* BuildHud() {
    // The counters keep the HUD's own places in the corners; the whole HUD sits a
    // strip's height lower, so they show just under the run's strip instead of
    // on it, and slide in from behind it.
    zx::SceneObject* root = Node("HUD", nullptr, {0.0f, kHudBelowStrip, 0.1f});
    auto* hud = root->AddComponent<Hud>();
    zx::TextMesh* points = Text("Points", &root->transform(), {-3.45f, 5.8f, 0.0f}, "0", kBody,
                                kText, zx::TextAnchor::MiddleLeft);
    zx::TextMesh* tokens = Text("Tokens", &root->transform(), {3.0f, 5.8f, 0.0f}, "0", kBody,
                                kAmber, zx::TextAnchor::MiddleLeft);
    // The points of the finished run (written as the saucer leaves) and the run's
    // coins, with what each counts beside the number. No plate: a navy rim keeps
    // them legible over any field while the road ahead stays in view.
    hud->points.caption = Text("Caption", &points->transform(), {0.3f, -0.01f, -0.01f}, "points",
                               kSmall, kText, zx::TextAnchor::MiddleLeft);
    Sprite("Coin", &tokens->transform(), {-0.26f, 0.0f, -0.01f}, zx::Sprites::Coin(),
           {0.32f, 0.32f});
    for (zx::TextMesh* text : {points, tokens, hud->points.caption.get()}) {
        text->outlineColor = kNavy;
        text->outlineWidth = 3.0f;
    }
    hud->points.transform = &points->transform();
    hud->points.value = points;
    hud->tokens.transform = &tokens->transform();
    hud->tokens.value = tokens;
    return root;
}

zx::SceneObject* BuildProfitInformer() {
    constexpr int kPoolSize = 6;
    zx::SceneObject* root = Node("ProfitInformer", nullptr, {0.0f, -0.2f, 0.0f});
    auto* informer = root->AddComponent<ProfitTicker>();
    informer->colorGrades = {kMuted, kText, kAmber, kGreen};
    for (int i = 0; i < kPoolSize; ++i) {
        zx::SceneObject* o = Node("Label" + std::to_string(i), &root->transform(),
                                  {ProfitTickerLine::kParkedX, 0.0f, 0.0f});
        auto* e = o->AddComponent<ProfitTickerLine>();
        // The same navy rim as the floating texts, so a label reads over any field.
        e->txtInfo = Text("Text", &o->transform(), {0.0f, 0.0f, 0.0f}, "", kButton, kText);
        e->txtInfo->outlineColor = kNavy;
        e->txtInfo->outlineWidth = 3.0f;
        informer->elements.emplace_back(e);
    }
    return root;
}

// The settings row shows at -3.6 + 2.05 = -1.55, so this height lays the callout almost exactly
// over it. The value does not follow the bottom panel by itself.
constexpr float kUpgradeBannerY = -1.52f;

zx::SceneObject* BuildTutorial() {
    zx::SceneObject* root = Node("Tutorial", nullptr, {0.0f, 0.0f, 0.0f});
    auto* tutorial = root->AddComponent<Tutorial>();
    // The upgrade stage points at the upgrade panel and goes where it goes.
    zx::SceneObject* upgrade = Node("StageUpgrade", &root->transform(), {0.0f, 0.0f, -0.5f});
    KeepTo(upgrade, MenuView::Edge::Bottom);
    // The callout takes the settings row, which the interface hides for the stage,
    // between the launch meter and the tabs it points the player to. It is a speech
    // bubble, a navy plate with a pointer and green words, so it reads as advice
    // rather than as a button; the arrow beside the upgrade button shows what to press.
    Sprite("Banner", &upgrade->transform(), {0.0f, kUpgradeBannerY, 0.0f},
           zx::Sprites::RoundedRect(440, 70, 14, kPanel, 2.0f, kGreen), {4.4f, 0.7f});
    auto* pointer = Sprite("Pointer", &upgrade->transform(), {0.95f, kUpgradeBannerY - 0.42f, 0.0f},
                           zx::Sprites::Triangle(), {0.3f, 0.2f}, kGreen);
    pointer->transform().SetLocalEulerAngles({0.0f, 0.0f, 180.0f});
    tutorial->txtUpgrade =
        Text("Text", &upgrade->transform(), {0.0f, kUpgradeBannerY, -0.01f}, "", kButton, kGreen);
    auto* arrow = Sprite("Arrow", &upgrade->transform(), {-3.05f, -4.75f, 0.0f},
                         zx::Sprites::Arrow(), {0.55f, 0.55f}, kGreen);
    (void)arrow;
    tutorial->stageUpgrade = upgrade;
    // The launch is one tap, wherever the needle stands: the words say so, and the
    // pointer shows the meter to tap.
    zx::SceneObject* hand = Node("StageHand", &root->transform(), {0.0f, 0.0f, -0.5f});
    auto* point = Sprite("Point", &hand->transform(), {1.05f, 0.38f, 0.0f}, zx::Sprites::Arrow(),
                         {0.5f, 0.5f}, kGreen);
    point->transform().SetLocalEulerAngles({0.0f, 0.0f, -90.0f});
    // The words beside the pointer, on a plate between the saucer and the meter.
    const glm::vec2 tapPlate{3.9f, 0.44f};
    Sprite("TapPlate", &hand->transform(), {-1.45f, 0.38f, 0.05f},
           zx::Sprites::RoundedRect(390, 44, 14, kPanel, 2.0f, kGreen), tapPlate);
    Text("Tap", &hand->transform(), {-1.45f, 0.38f, 0.0f}, "TAP the meter to launch", kBody, kGreen)
        ->maxWidth = tapPlate.x - 0.3f;
    tutorial->stageHand = hand;
    hand->SetActive(false);
    upgrade->SetActive(false);
    return root;
}

// The control hint sits in the lower half, under the saucer and clear of the
// road ahead; its plate keeps the words legible over any ground.
constexpr float kHintPlateY = -3.05f;
// The finger is placed 1.3 above the plate's centre. The plate ends 0.675 above that centre and
// the ripple's radius is 0.55 at its built size, so the two stay apart until the ripple spreads.
constexpr float kHintFingerY = -1.75f;

zx::SceneObject* BuildControlHint() {
    zx::SceneObject* root = Node("ControlHint", nullptr, {0.0f, 0.0f, -0.3f});
    auto* hint = root->AddComponent<ControlHint>();
    // The visible parts hang under a child and the component stays on the root. Hiding the child
    // therefore does not switch off the object that has to bring it back.
    zx::SceneObject* shown = Node("Hint", &root->transform(), {0.0f, 0.0f, 0.0f});
    hint->hintRoot = shown;
    zx::Transform* h = &shown->transform();
    const glm::vec2 plate{6.6f, 1.35f};
    Sprite("Plate", h, {0.0f, kHintPlateY, 0.05f},
           zx::Sprites::RoundedRect(660, 135, 30, kPanel, 2.0f, kPanelEdge), plate);
    // The two lines sit at 0.27 above and 0.3 below the plate's centre. Each may be 6.2 wide,
    // which leaves 0.2 of plate at either side.
    Text("Hold", h, {0.0f, kHintPlateY + 0.27f, 0.0f}, "HOLD to sink and abduct", kButton, kGreen)
        ->maxWidth = plate.x - 0.4f;
    Text("Climb", h, {0.0f, kHintPlateY - 0.3f, 0.0f}, "LET GO to climb  -  DRAG to steer", kBody,
         kText)
        ->maxWidth = plate.x - 0.4f;
    // The touch point: a fingertip with a ring that spreads while it holds, and
    // two arrows that say "steer" while it slides.
    zx::SceneObject* finger = Node("Finger", h, {0.0f, kHintFingerY, 0.0f});
    // The whole touch point hangs under this object, so moving it carries the fingertip, ripple
    // and arrows together.
    hint->finger = finger;
    // The ripple has its own reference because it changes apart from the fingertip. The z values
    // stack the parts from back to front: ripple 0.01, shade 0.005, tip 0.
    hint->ripple = Sprite("Ripple", &finger->transform(), {0.0f, 0.0f, 0.01f},
                          zx::Sprites::Ring(0.12f), {1.1f, 1.1f}, kGreen);
    Sprite("Shade", &finger->transform(), {0.03f, -0.03f, 0.005f}, zx::Sprites::Circle(),
           {0.56f, 0.56f}, glm::vec4(kNavy.r, kNavy.g, kNavy.b, 0.6f));
    Sprite("Tip", &finger->transform(), {0.0f, 0.0f, 0.0f}, zx::Sprites::Circle(), {0.5f, 0.5f},
           kText);
    // The arrows have a parent of their own, so both can be shown for steering and hidden for
    // holding with one switch.
    zx::SceneObject* arrows = Node("Arrows", &finger->transform(), {0.0f, 0.0f, 0.0f});
    hint->arrows = arrows;
    Sprite("Right", &arrows->transform(), {0.62f, 0.0f, 0.0f}, zx::Sprites::Arrow(), {0.36f, 0.36f},
           kGreen);
    zx::SpriteRenderer* leftArrow = Sprite("Left", &arrows->transform(), {-0.62f, 0.0f, 0.0f},
                                           zx::Sprites::Arrow(), {0.36f, 0.36f}, kGreen);
    // Mirroring the texture makes the arrow point left, without a rotation.
    leftArrow->flipX = true;
    return root;
}

}  // namespace

// The launch screen's tap area: the whole width, from the top of the 3:4 screen to just
// above the settings row (whose top edge is at -1.19 there), behind everything.
constexpr float kTapAreaWidth = 7.68f;
constexpr float kTapAreaTop = 5.12f;
constexpr float kTapAreaBottom = -1.05f;
constexpr float kTapAreaZ = 0.5f;

LaunchMeter* BuildPrecision(zx::Transform* parent) {
    zx::SceneObject* o = Node("Precision", parent, {0.0f, 0.0f, 0.0f});
    auto* meter = o->AddComponent<LaunchMeter>();
    auto* pivot =
        Pivot("MeterPanel", &o->transform(), {0.0f, -0.4f, 0.0f}, {-8.5f, -0.4f, 0.0f}, true);
    meter->pcPivot = pivot;
    zx::Transform* p = &pivot->transform();
    zx::SpriteRenderer* panel =
        Sprite("Panel", p, {0.0f, 0.0f, 0.05f}, Panel({7.2f, 1.1f}), {7.2f, 1.1f});
    meter->tcInput = Button(&panel->gameObject(), {7.2f, 1.1f}, LaunchMeter::kNtfTouchDown, true);
    meter->tcInput->rolloverEnabled = false;
    // Behind the panel and every button, from the top edge down to just above the
    // upgrade panel's settings row: a tap anywhere there is a tap on the meter.
    zx::SceneObject* area = Node("TapArea", &o->transform(), {0.0f, 0.0f, kTapAreaZ});
    meter->tcTapArea = Button(area, {kTapAreaWidth, 1.0f}, LaunchMeter::kNtfTouchDown, true);
    meter->tcTapArea->rolloverEnabled = false;
    meter->tcTapArea->soundOnTouchDown = false;  // the meter clicks when it takes the tap
    meter->tcTapArea->isInputEnabled = false;    // until the meter is ready for the tap
    auto* span = area->AddComponent<ScreenSpan>();
    span->top = kTapAreaTop;
    span->bottom = kTapAreaBottom;
    span->area = area->GetComponent<zx::BoxCollider2D>();
    meter->srDescTab = Sprite("Tab", p, {-2.45f, 0.0f, 0.0f}, zx::Sprites::RoundedRect(200, 76, 18),
                              {2.0f, 0.76f});
    meter->txtDesc = Text("Label", p, {-2.45f, 0.0f, -0.01f}, "", kSmall, kNavy);
    meter->colorStage = {kAmber, kCyan, kGreen};
    Sprite("Track", p, {1.05f, 0.0f, 0.02f}, zx::Sprites::RoundedRect(460, 24, 12), {4.6f, 0.24f},
           kNavy);
    for (int i = 0; i < 5; ++i) {
        Sprite("Tick", p, {-1.1f + 1.075f * static_cast<float>(i), 0.0f, 0.01f},
               zx::Sprites::White(), {0.03f, 0.36f}, kPanelEdge);
    }
    meter->needleMin = {-1.1f, 0.0f, -0.02f};
    meter->needleMax = {3.2f, 0.0f, -0.02f};
    zx::SpriteRenderer* needle = Sprite("Needle", p, meter->needleMin,
                                        zx::Sprites::RoundedRect(14, 80, 6), {0.14f, 0.8f}, kGreen);
    meter->trNeedle = &needle->transform();
    return meter;
}

// The component is added first because the three builders store their objects in its fields. They
// do not depend on one another, as each hangs its own pivot under the same root.
UpgradePanel* BuildInterface(zx::Transform* parent) {
    zx::SceneObject* o = Node("Interface", parent, {0.0f, 0.0f, 0.0f});
    auto* ui = o->AddComponent<UpgradePanel>();
    // These four repeat the tab colours in BuildBottom, in the same order. If they drift apart,
    // parts coloured from these fields no longer match the tab that was pressed.
    ui->colorTabStrenght = kRed;
    ui->colorTabSpeed = kCyan;
    ui->colorTabSkipping = kGreen;
    ui->colorTabOffline = kViolet;
    ui->colorGreyButton = kGrey;
    ui->colorGaugeTargetReached = kAmber;
    BuildTopBar(ui, &o->transform());
    BuildBottom(ui, &o->transform());
    BuildProgress(ui, &o->transform());
    return ui;
}

void RegisterInterfaceTemplates() {
    zx::Templates::Register("HUD", BuildHud);
    zx::Templates::Register("Game/ProfitInformer", BuildProfitInformer);
    zx::Templates::Register("Game/Tutorial", BuildTutorial);
    zx::Templates::Register("Game/ControlHint", BuildControlHint);
    zx::Templates::Register("Particles/TextParticleFull", [] {
        return BuildFloatingText("TextParticleFull", "FULL", kAmber, kTitle);
    });
    zx::Templates::Register("Particles/TextParticleWanted", [] {
        return BuildFloatingText("TextParticleWanted", "WANTED", kRed, kTitle);
    });
    zx::Templates::Register("Particles/TextParticleShieldLow", [] {
        return BuildFloatingText("TextParticleShieldLow", "SHIELD LOW", kCyan, kTitle);
    });
}

}  // namespace content

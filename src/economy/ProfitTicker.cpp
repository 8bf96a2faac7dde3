/*
 * Hands short texts to a fixed pool of labels and decides where each one appears. A call goes
 * through the static TryInform to the live instance, which takes an idle label, finds it a slot,
 * fixes the stack's anchor if needed and switches the label to its show state. The count of active
 * labels ties this together: Inform raises it, ElementFinished lowers it, and a fresh anchor is
 * taken when a label starts alone.
 */
#include "economy/ProfitTicker.h"

#include <algorithm>

#include "core/GameRegistry.h"
#include "economy/ProfitTickerLine.h"
#include "menus/MenuManager.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"
#include "run/CraftCamera.h"
#include "run/PlayerCraft.h"
#include "run/RunEngine.h"

zx::Ref<ProfitTicker> ProfitTicker::instance;

void ProfitTicker::Awake() {
    instance = this;
}

void ProfitTicker::OnDestroy() {
    // Clears the pointer only if it still refers to this object, so a ticker that woke later stays
    // registered.
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void ProfitTicker::TryInform(const std::string& txt, int grade) {
    if (ProfitTicker* informer = instance.get()) {
        informer->Inform(txt, grade);
    }
}

void ProfitTicker::Inform(const std::string& txt, int grade) {
    ProfitTickerLine* free = nullptr;
    for (const auto& ref : elements) {
        ProfitTickerLine* e = ref.get();
        if (e != nullptr && e->currentState == ProfitTickerLine::kStateIdle) {
            free = e;
            break;
        }
    }
    // Leaving before the count is raised keeps it equal to the labels really started; a dropped
    // text must not count.
    if (free == nullptr) {
        return;
    }
    // An unknown grade falls back to the first colour; with no colours at all the label keeps the
    // one it has.
    if (grade < 0 || grade >= static_cast<int>(colorGrades.size())) {
        grade = 0;
    }
    activeElementCount += 1;
    // Looked up while the chosen label is still idle, so its slot from an earlier showing does not
    // count as taken.
    const int32_t slot = FreeSlot();
    if (zx::TextMesh* text = free->txtInfo.get()) {
        text->text = txt;
        if (!colorGrades.empty()) {
            text->color = colorGrades[static_cast<size_t>(grade)];
        }
    }
    // The stack keeps its place while any of its labels shows: a stack that followed
    // the climbing craft would slide its new labels onto the older ones.
    if (activeElementCount == 1 || !hasAnchor_) {
        anchor_ = CraftAnchor();
        hasAnchor_ = true;
    }
    free->slot = slot;
    free->transform().SetLocalPosition(SlotPosition(anchor_, slot));
    free->currentState = ProfitTickerLine::kStateShow;
    free->elapsedTime = 0.0f;
}

int32_t ProfitTicker::FreeSlot() const {
    std::vector<bool> taken(elements.size(), false);
    for (const auto& ref : elements) {
        const ProfitTickerLine* e = ref.get();
        if (e != nullptr && e->currentState != ProfitTickerLine::kStateIdle && e->slot >= 0 &&
            static_cast<size_t>(e->slot) < taken.size()) {
            taken[static_cast<size_t>(e->slot)] = true;
        }
    }
    for (size_t i = 0; i < taken.size(); ++i) {
        if (!taken[i]) {
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

glm::vec3 ProfitTicker::SlotPosition(const glm::vec2& anchor, int32_t slot) const {
    // With six labels there are three rows and the stack is 1.8 high, so the top is held between
    // -0.8 and 1.55. Slot 3 then sits in the right column, one row (0.9) below the top, at z
    // -0.04. A slot of -1 is placed like slot 0.
    const int32_t n = std::max<int32_t>(slot, 0);
    const int32_t rows = std::max<int32_t>((static_cast<int32_t>(elements.size()) + 1) / 2, 1);
    // The stack hangs down from its top row, so the top is clamped under the
    // panel and the whole stack kept above the bottom limit.
    const float stackHeight = slotSpacing * static_cast<float>(rows - 1);
    // The inner min keeps the lower bound from passing the upper one, which std::clamp requires.
    // Twelve labels would need 1.9 at the bottom limit, so both bounds become 1.55 and the top
    // limit wins.
    const float top =
        std::clamp(anchor.y, std::min(labelBottomY + stackHeight, labelTopY), labelTopY);
    const float x = std::clamp(anchor.x, -labelMaxX, labelMaxX);
    const float column = (n % 2 == 0 ? -0.5f : 0.5f) * columnSpacing;
    return {x + column, top - slotSpacing * static_cast<float>(n / 2),
            -0.01f * static_cast<float>(n + 1)};
}

glm::vec2 ProfitTicker::CraftAnchor() const {
    const RunEngine* engine = GameRegistry::engine.script();
    const PlayerCraft* craft = engine != nullptr ? engine->jumper.get() : nullptr;
    const CraftCamera* follow = GameRegistry::mainCamera.script();
    const zx::Camera* play = follow != nullptr ? follow->camera.get() : nullptr;
    const zx::Camera* menu = MenuManager::MenuCamera();
    if (craft == nullptr || play == nullptr || menu == nullptr) {
        return fallbackAnchor;
    }
    // The craft is seen by the play camera but the labels live in the menu camera's view, so the
    // point goes from world to screen, back to world through the menu camera, and then into local
    // space.
    const glm::vec3 screen = play->WorldToScreenPoint(craft->transform().position());
    if (screen.z <= 0.0f) {
        return fallbackAnchor;  // behind the camera
    }
    const glm::vec3 world = menu->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    const glm::vec3 local = transform().InverseTransformPoint(world);
    // The stack's lowest row stays clear above the saucer.
    const int32_t rows = std::max<int32_t>((static_cast<int32_t>(elements.size()) + 1) / 2, 1);
    // The anchor marks the top row, so the height of the rows beneath is added: six labels give
    // 1.0 + 1.8 = 2.8 over the craft.
    return {local.x, local.y + craftClearance + slotSpacing * static_cast<float>(rows - 1)};
}

void ProfitTicker::ElementFinished() {
    // Stops at zero, so an extra call cannot push the count negative and spoil the test for a lone
    // label.
    if (activeElementCount > 0) {
        activeElementCount -= 1;
    }
}

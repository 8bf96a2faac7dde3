#pragma once
// Floating profit labels over the craft: a small pool of labels, each shown
// for half a second and then rising and fading for another half. When every
// label is busy a new profit is simply not shown.
//
// Labels gather over the craft's place on screen but never climb into the
// run's progress panel at the top; each new label takes the lowest slot of
// the stack that no busy label holds, so two labels never share a place.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class ProfitTickerLine;

class ProfitTicker : public zx::Component {
public:
    static constexpr int32_t kGradeBad = 0;
    static constexpr int32_t kGradeLow = 1;
    static constexpr int32_t kGradeMedium = 2;
    static constexpr int32_t kGradeHigh = 3;

    static zx::Ref<ProfitTicker> instance;
    std::vector<zx::Ref<ProfitTickerLine>> elements;
    std::vector<glm::vec4> colorGrades;
    float sortZ = 0.0f;
    int32_t activeElementCount = 0;
    /// Menu-space limits (in the informer's own space) for a label's first place;
    /// labels sink by half a unit while they fade, which the bottom leaves room for.
    /// The top keeps the labels under the rows of the floating texts (FULL, WANTED
    /// LEVEL n), so a label never lies under one of those.
    float labelTopY = 1.35f;
    float labelBottomY = -2.6f;
    float labelMaxX = 2.15f;
    /// Slots sit in two columns, filled row by row; a row is taller than a label's
    /// sink, so a fading label never reaches the row below.
    float columnSpacing = 1.7f;
    float slotSpacing = 0.9f;
    /// Height of the stack's lowest row over the craft's centre on screen.
    float craftClearance = 1.0f;
    /// Where labels gather when no craft is on screen.
    glm::vec2 fallbackAnchor{0.0f, 1.2f};

    /// Shows `txt` in the colour of `grade` on the first free label, if any.
    static void TryInform(const std::string& txt, int grade);
    void ElementFinished();
    /// The lowest slot no busy label holds (-1 when every label is busy).
    int32_t FreeSlot() const;
    /// Local place of a label in `slot` for labels gathering at `anchor`.
    glm::vec3 SlotPosition(const glm::vec2& anchor, int32_t slot) const;

    void Awake() override;
    void OnDestroy() override;

private:
    void Inform(const std::string& txt, int grade);
    /// The craft's screen place in the informer's space, or the fallback.
    glm::vec2 CraftAnchor() const;

    glm::vec2 anchor_{0.0f};
    bool hasAnchor_ = false;
};

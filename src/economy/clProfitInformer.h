#pragma once
// Floating profit labels over the craft: a small pool of labels, each shown
// for half a second and then rising and fading for another half. When every
// label is busy a new profit is simply not shown.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class clProfitInformerElement;

class clProfitInformer : public zx::Component {
public:
    static constexpr int32_t cGRADE_BAD = 0;
    static constexpr int32_t cGRADE_LOW = 1;
    static constexpr int32_t cGRADE_MEDIUM = 2;
    static constexpr int32_t cGRADE_HIGH = 3;

    static zx::Ref<clProfitInformer> instance;
    std::vector<zx::Ref<clProfitInformerElement>> elements;
    std::vector<glm::vec4> colorGrades;
    float sortZ = 0.0f;
    int32_t activeElementCount = 0;

    /// Shows `txt` in the colour of `grade` on the first free label, if any.
    static void TryInform(const std::string& txt, int grade);
    void ElementFinished();

    void Awake() override;
    void OnDestroy() override;

private:
    void Inform(const std::string& txt, int grade);
};

/*
 * Hands a profit text to the first idle label of a pool and stacks it by how many labels are busy.
 * Callers go through the static TryInform, which reaches the live component through instance and
 * does nothing without one. A label reports back through ElementFinished, so activeElementCount
 * stays right only if each label started here reports once.
 */
#include "economy/clProfitInformer.h"

#include "economy/clProfitInformerElement.h"
#include "platform/SceneObject.h"
#include "platform/TextMesh.h"
#include "platform/Transform.h"

zx::Ref<clProfitInformer> clProfitInformer::instance;

void clProfitInformer::Awake() {
    instance = this;
}

void clProfitInformer::OnDestroy() {
    if (instance.get() == this) {
        instance = nullptr;
    }
}

void clProfitInformer::TryInform(const std::string& txt, int grade) {
    if (clProfitInformer* informer = instance.get()) {
        informer->Inform(txt, grade);
    }
}

void clProfitInformer::Inform(const std::string& txt, int grade) {
    clProfitInformerElement* free = nullptr;
    for (const auto& ref : elements) {
        clProfitInformerElement* e = ref.get();
        if (e != nullptr && e->currentState == clProfitInformerElement::STATE_IDLE) {
            free = e;
            break;
        }
    }
    if (free == nullptr) {
        return;
    }
    // With four colours, grade 4 or -1 falls back to 0; an empty colour list is caught separately
    // below.
    if (grade < 0 || grade >= static_cast<int>(colorGrades.size())) {
        grade = 0;
    }
    activeElementCount += 1;
    const float n = static_cast<float>(activeElementCount);
    if (zx::TextMesh* text = free->txtInfo.get()) {
        text->text = txt;
        if (!colorGrades.empty()) {
            text->color = colorGrades[static_cast<size_t>(grade)];
        }
    }
    // The first busy label sits at y 1.3 and z -0.01, the second at 1.6 and -0.02.
    free->transform().SetLocalPosition({0.0f, 1.0f + 0.3f * n, -0.01f * n});
    free->currentState = clProfitInformerElement::STATE_SHOW;
    free->elapsedTime = 0.0f;
}

void clProfitInformer::ElementFinished() {
    if (activeElementCount > 0) {
        activeElementCount -= 1;
    }
}

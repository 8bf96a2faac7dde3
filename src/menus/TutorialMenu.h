#pragma once
// The tutorial (slot 3): an animation that shows how to play and a go button.

#include "core/Notification.h"
#include "menus/Menu.h"
#include "menus/MenuPosition.h"
#include "platform/Animation.h"
#include "platform/Ref.h"

class TutorialMenu : public Menu {
public:
    zx::Ref<MenuPosition> mainPivot;
    zx::Ref<zx::Animation> tutorialAnimator;
    bool isDone = false;

    void SpringInComponents() override;
    void SpringOutComponents() override;
    void RegisterObservers() override;
    void UnRegisterObservers() override;

    void OnGoGameBtn();
    const zx::MessageTable* GetMessageTable() const override;
};

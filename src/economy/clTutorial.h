#pragma once
// The first-run tutorial. A new player who can afford a first level is made
// to buy one abduction level before launching (the upgrade stage); anyone else
// is shown how to launch (the hand stage). Buying the level ends the tutorial.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class SceneObject;
class TextMesh;
}  // namespace zx

class clTutorial : public zx::Component {
public:
    static zx::Ref<clTutorial> instance;

    zx::Ref<zx::SceneObject> stageUpgrade;
    zx::Ref<zx::SceneObject> stageHand;
    zx::Ref<zx::TextMesh> txtUpgrade;
    bool stageUpgradeActive = false;
    bool stageHandActive = false;

    /// The launch meter took the player's tap: the hand has done its job.
    static void HideStageHand();
    /// Removes the tutorial shortly (0.1 s) and forgets it at once.
    static void HideAndDestroy();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

#pragma once
// The first-run tutorial. A new player who can afford a first level is made
// to buy one abduction level before launching (the upgrade stage); anyone else
// is shown how to launch (the hand stage). Buying the level ends the tutorial.
//
// A run holds a tutorial while the profile's tutorial flag is set. A fresh
// profile has no money, so its first runs show the hand; the run that finds
// the first level affordable shows the upgrade stage. The flag is cleared
// (and saved) when a stage ends with a level already bought: from then on
// the tutorial has nothing left to teach.

#include "platform/Component.h"
#include "platform/Ref.h"

namespace zx {
class SceneObject;
class TextMesh;
}  // namespace zx

class Tutorial : public zx::Component {
public:
    static zx::Ref<Tutorial> instance;

    zx::Ref<zx::SceneObject> stageUpgrade;
    zx::Ref<zx::SceneObject> stageHand;
    zx::Ref<zx::TextMesh> txtUpgrade;
    bool stageUpgradeActive = false;
    bool stageHandActive = false;

    /// The launch meter took the player's tap: the hand has done its job.
    static void HideStageHand();
    /// Removes the tutorial shortly (0.1 s) and forgets it at once.
    static void HideAndDestroy();
    /// Clears and saves the profile's tutorial flag once any level is bought.
    static void ClearFlagIfTaught();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

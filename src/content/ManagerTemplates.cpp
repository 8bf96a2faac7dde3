// The process-wide managers the boot loader creates ("Managers/..."), the
// playfield with its nine folders and the run's HUD.

#include "content/ManagerTemplates.h"

#include <string>

#include "core/clGameDefs.h"
#include "core/clGameManager.h"
#include "core/clPlayfield.h"
#include "economy/clHUD.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/Templates.h"
#include "profile/clProfileManager.h"
#include "services/clAdManager.h"
#include "services/clNewsManager.h"

namespace content {
namespace {

std::string ManagerPath(const char* name) {
    return std::string(clGameDefs::cPREFAB_MANAGER_PATH) + name;
}

template <class T>
void RegisterManager(const char* name) {
    zx::Templates::Register(ManagerPath(name), [name] {
        zx::SceneObject* object = zx::Scene::Get().CreateObject(name);
        object->AddComponent<T>();
        return object;
    });
}

zx::SceneObject* BuildPlayfield() {
    zx::Scene& scene = zx::Scene::Get();
    zx::SceneObject* root = scene.CreateObject(clGameDefs::cPREFAB_PLAYFIELD_NAME);
    auto folder = [&](const char* name) {
        return &scene.CreateObject(name, &root->transform())->transform();
    };
    auto* playfield = root->AddComponent<clPlayfield>();
    playfield->pFolder.pPlayers = folder("Players");
    playfield->pFolder.pPlatforms = folder("Platforms");
    playfield->pFolder.pItems = folder("Items");
    playfield->pFolder.pBarriers = folder("Barriers");
    playfield->pFolder.pHazards = folder("Hazards");
    playfield->pFolder.pEnemies = folder("Enemies");
    playfield->pFolder.pProps = folder("Props");
    playfield->pFolder.pProjectiles = folder("Projectiles");
    playfield->pFolder.pParticles = folder("Particles");
    return root;
}

}  // namespace

void RegisterManagerTemplates() {
    RegisterManager<clAdManager>(clGameDefs::cPREFAB_MANAGER_AD_NAME);
    RegisterManager<clProfileManager>(clGameDefs::cPREFAB_MANAGER_PROFILE_NAME);
    RegisterManager<clNewsManager>(clGameDefs::cPREFAB_MANAGER_NEWS_NAME);
    RegisterManager<clGameManager>(clGameDefs::cPREFAB_MANAGER_GAME_NAME);
    zx::Templates::Register(clGameDefs::cPREFAB_PLAYFIELD_PATH, BuildPlayfield);
    // The run interface's own HUD template replaces this one where it exists.
    if (!zx::Templates::Has(clGameManager::cPREFAB_HUD)) {
        zx::Templates::Register(clGameManager::cPREFAB_HUD, [] {
            zx::SceneObject* hud = zx::Scene::Get().CreateObject(clGameDefs::cPREFAB_HUD_NAME);
            hud->AddComponent<clHUD>();
            return hud;
        });
    }
}

}  // namespace content

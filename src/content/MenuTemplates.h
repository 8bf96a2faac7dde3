#pragma once
// The sub-menu templates ("Menus/SubMenus/...") and the slot table of the menu manager.

#include <string>
#include <vector>

namespace zx {
class SceneObject;
}

namespace content {

void RegisterMenuTemplates();
/// The shop's skin materials (31 products) on one object.
zx::SceneObject* BuildShopAssets();
/// The template name of each menu slot, indexed by slot.
std::vector<std::string> SubMenuSlots();
/// The boot scene with sub-menu `slot` opened once the main menu rests
/// (ZX_TEST_SCENE=menu:N with --test-scene).
void BuildMenuGallery(int slot);

}  // namespace content

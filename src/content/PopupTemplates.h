#pragma once
// The popup templates ("Menus/Popups/...") and the table that names them by
// popup type.

#include <string>
#include <vector>

class PopupManager;

namespace content {

/// Registers the template of every popup type the game shows.
void RegisterPopupTemplates();
/// The template name of each popup type, indexed by type (empty where none exists).
std::vector<std::string> PopupDefinitions();
/// Gives a popup manager its template names and its overlay.
void ConfigurePopupManager(PopupManager& manager);
/// A menu camera, the menu and popup managers and popup `type` with sample texts and
/// amounts, for looking at a popup (ZX_TEST_SCENE=popup:N with --test-scene).
void BuildPopupGallery(int type);

}  // namespace content

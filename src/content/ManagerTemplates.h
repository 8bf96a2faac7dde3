#pragma once

namespace content {

/// "Managers/AdManager", "Managers/ProfileManager", "Managers/NewsManager",
/// "Managers/GameManager", "Playfield" and, unless one exists, "HUD".
void RegisterManagerTemplates();

}  // namespace content

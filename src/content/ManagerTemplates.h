#pragma once

namespace content {

/// "Managers/AdManager", "Managers/ProfileManager", "Managers/NewsManager",
/// "Managers/GameManager", "Playfield" and, unless one exists, "HUD". The ad
/// manager's object carries the banner's cover (BannerCover), the game
/// manager's the store-screenshot tool, whose capture it sets when a GL
/// renderer draws the session.
void RegisterManagerTemplates();

}  // namespace content

#pragma once
// The base of every sub-menu script. The menu manager creates a sub-menu from
// its template, calls SpringInComponents and RegisterObservers when it comes
// on screen and SpringOutComponents and UnRegisterObservers when it leaves, so
// a leaving sub-menu's buttons no longer act while it animates out. The four
// operations do nothing here; each sub-menu overrides them.

#include <string>

#include "core/Notifications.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "util/FadeShadow.h"

class Menu : public zx::Component {
public:
    std::string menuName;  ///< informative only
    zx::Ref<FadeShadow> shadowInstance;

    /// Pivots to their showing positions; may attach the overlay.
    virtual void SpringInComponents() {}
    /// Pivots to their hidden positions; removes the overlay if one is attached.
    virtual void SpringOutComponents() {}
    /// Observes the notifications the sub-menu's buttons post.
    virtual void RegisterObservers() {}
    /// Removes exactly those observers again.
    virtual void UnRegisterObservers() {}
    /// What the screen's back button posts; empty when it has none (the desktop's
    /// Escape key posts it too).
    virtual NotificationName BackButtonNotification() const { return {}; }

    /// True once the menu manager has sent this sub-menu out: it still animates on
    /// screen until it is destroyed, but its buttons no longer answer. A sub-menu the
    /// manager did not create is never leaving.
    bool IsLeaving() const;

    /// Puts the menu manager's dimming overlay 10 depth units behind the menu.
    void AttachShadow();
    /// Lets the overlay fade out; it removes itself when the fade ends.
    void RemoveShadow();
    /// The run's launch meter and idle interface come back (a sub-menu opened
    /// from them closes); nothing when no run is set up.
    static void ShowRunIdleInterface();
};

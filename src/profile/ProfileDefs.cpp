/*
 * Starts a new profile's offline time at its creation, not at tick zero.
 */
#include "profile/ProfileDefs.h"

#include "core/SceneHelpers.h"

ProfileDefs::Data::Data() {
    idleData.lastSession = SceneHelpers::LocalNowTicks();
}

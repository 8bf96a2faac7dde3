#include "profile/ProfileDefs.h"

#include "core/SceneHelpers.h"

ProfileDefs::Data::Data() {
    pIdleData.lastSession = SceneHelpers::LocalNowTicks();
}

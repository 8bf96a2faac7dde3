#include "profile/ProfileDefs.h"

#include "util/SceneHelpers.h"

ProfileDefs::Data::Data() {
    pIdleData.lastSession = SceneHelpers::LocalNowTicks();
}

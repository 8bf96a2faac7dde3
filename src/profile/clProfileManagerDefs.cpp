/*
 * Gives a newly built record the current local time as its last session.
 */
#include "profile/clProfileManagerDefs.h"

#include "util/clAuxFunctions.h"

clProfileManagerDefs::clData::clData() {
    pIdleData.lastSession = clAuxFunctions::LocalNowTicks();
}

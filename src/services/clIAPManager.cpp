/*
 * Publishes the manager in clGameRefs on waking; holds a product id.
 */
#include "services/clIAPManager.h"

#include "core/clGameRefs.h"

const std::string clIAPManager::cPRODUCT_NOADS = "noads";

void clIAPManager::Awake() {
    clGameRefs::pIAPManager = this;
}

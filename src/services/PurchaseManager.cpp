#include "services/PurchaseManager.h"

#include "core/GameRegistry.h"

const std::string PurchaseManager::cPRODUCT_NOADS = "noads";

void PurchaseManager::Awake() {
    GameRegistry::pIAPManager = this;
}

/*
 * Defines the product name and registers the manager in GameRegistry.
 */
#include "services/PurchaseManager.h"

#include "core/GameRegistry.h"

const std::string PurchaseManager::kProductNoads = "noads";

void PurchaseManager::Awake() {
    GameRegistry::iapManager = this;
}

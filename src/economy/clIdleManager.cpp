#include "economy/clIdleManager.h"

zx::Ref<clIdleManager> clIdleManager::instance;

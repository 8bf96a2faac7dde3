#include "world/clOceanManager.h"

zx::Ref<clOceanManager> clOceanManager::instance;
bool clOceanManager::newEnemyRequestFlag = false;

#include "menus/clMenuManager.h"

zx::Ref<clMenuManager> clMenuManager::instance;

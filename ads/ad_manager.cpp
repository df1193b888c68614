#include "ads/ad_manager.h"

namespace Games {
engine::Ref<AdManager> AdManager::instance;
}

#include "audio/sound_manager.h"

namespace Games::Ludo {
engine::Ref<SoundManager> SoundManager::instance;
}

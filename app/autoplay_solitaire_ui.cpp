// Built-in solitaire players that go through the screens like a person.

#include "app/autoplay.h"
#include "app/solitaire_scenes.h"

namespace app {

void RegisterSolitaireUiAutoplays() {}

}  // namespace app

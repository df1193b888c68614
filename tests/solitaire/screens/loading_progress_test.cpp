// The real loading screen on the way into solitaire: its bar follows the preparation of the playing
// scene in steps, and the scene is built with every card picture and sound ready.

#include <gtest/gtest.h>

#include <vector>

#include "app/application.h"
#include "app/solitaire_scenes.h"
#include "app/solitaire_table.h"
#include "art/sprite_library.h"
#include "engine/headless/harness.h"
#include "engine/ui.h"
#include "solitaire/cards/data_system.h"
#include "solitaire/screens/loading_behaviour.h"

namespace solitaire_screens_test {
namespace {

using Games::solitaire::LoadingBehaviour;

TEST(LoadingProgress, TheBarRisesInStepsWhileThePlayingSceneIsPrepared) {
    engine::Harness h({.width = 540, .height = 960, .setup = app::RegisterScenes});
    engine::Engine& e = h.engine();
    ASSERT_TRUE(h.LoadScene("Ludo 1"));
    h.Frame();
    ASSERT_TRUE(h.Tap("ViewWelcome/UICanvas/ViewContent/SolitaireButton"));
    std::vector<float> seen;  // the bar's distinct values while the loading scene is on
    ASSERT_TRUE(h.RunUntil(
        [&] {
            if (LoadingBehaviour* l = LoadingBehaviour::Instance(e))
                if (engine::Image* bar = l->UILoadingProcess.Get())
                    if (seen.empty() || seen.back() != bar->fillAmount()) seen.push_back(bar->fillAmount());
            return e.scenes().ActiveSceneName() == app::kSolitairePlayingScene;
        },
        5));
    // 0 while fading in, then the preparation's steps, then full as the new scene shows.
    ASSERT_GE(seen.size(), 5u) << testing::PrintToString(seen);
    EXPECT_EQ(seen.front(), 0.f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    int between = 0;
    for (float v : seen) between += v > 0.05f && v < 0.95f;
    EXPECT_GE(between, 3) << testing::PrintToString(seen);

    // Building drew nothing that the preparation had not drawn: the table's pictures are the
    // prepared ones, and all of them are done.
    art::SpriteLibrary& cards = app::CardArtFor(e, e.screenWidth(), e.screenHeight());
    EXPECT_EQ(cards.Progress(), 1.f);
    auto* data = Games::solitaire::DataSystem::Instance(e);
    ASSERT_TRUE(data);
    for (const auto& style : data->cardStyle) {
        EXPECT_EQ(style.DefaultCards, cards.Get(style.Id == 0 ? "card_back_default" : "card_back_candy"));
        for (const auto& card : style.cardsData) EXPECT_TRUE(card && card->CardSprite);
    }
}

}  // namespace
}  // namespace solitaire_screens_test

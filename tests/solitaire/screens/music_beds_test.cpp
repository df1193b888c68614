// A game plays one of three music beds: only that one is made, while the start music fades out, and it
// comes in at the end of the fade with the very samples the bed has when made beforehand.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/assets.h"
#include "art/sound_library.h"
#include "solitaire/screens/sound_systems.h"
#include "tests/solitaire/screens/solitaire_screens_fixture.h"

namespace solitaire_screens_test {
namespace {

constexpr std::array<const char*, 3> kBeds{"Background_I", "Background_II", "Background_III"};

struct MusicBeds : SolitaireScreens {
    int MadeBeds() {
        int made = 0;
        for (const char* bed : kBeds) made += app::Sounds(e()).Get(bed)->IsMade() ? 1 : 0;
        return made;
    }
};

TEST_F(MusicBeds, OnlyTheChosenBedIsMadeAndItComesInAtTheEndOfTheFade) {
    EXPECT_EQ(MadeBeds(), 0) << "none is made while the scene loads";
    auto* sound = Games::solitaire::SoundSystems::Instance(e());
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(h.Tap(paths::kEasyButton));
    ASSERT_TRUE(h.RunUntil([this] { return Manager() && Manager()->IsGameReady(); }, 5));
    // Play has begun this frame: the start music dips for the bed.
    const engine::AudioClipPtr before = sound->MusicPlayer->clip;
    ASSERT_TRUE(before);
    EXPECT_EQ(before->Name(), "StartMusic");
    h.RunSeconds(Games::solitaire::SoundSystems::kFade - 1.f / 60);
    EXPECT_EQ(sound->MusicPlayer->clip, before) << "the start music still fades out";
    h.Frame();
    h.Frame();
    const engine::AudioClipPtr bed = sound->MusicPlayer->clip;
    ASSERT_TRUE(bed);
    EXPECT_NE(std::find(kBeds.begin(), kBeds.end(), bed->Name()), kBeds.end()) << bed->Name();
    EXPECT_TRUE(sound->MusicPlayer->isPlaying());
    EXPECT_TRUE(sound->MusicPlayer->loop());
    EXPECT_EQ(MadeBeds(), 1) << "the other two beds are never made";

    art::SoundLibrary fresh;
    ASSERT_TRUE(fresh.MakeAhead(bed->Name()));
    EXPECT_EQ(bed->Pcm(), fresh.Get(bed->Name())->Pcm());
}

}  // namespace
}  // namespace solitaire_screens_test

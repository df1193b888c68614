// The gallery: every sprite on its sheet with its name, drawn as it scrolls into view; sounds play.

#include <gtest/gtest.h>

#include "app/application.h"
#include "art/sound_library.h"
#include "art/sprite_library.h"
#include "engine/audio.h"
#include "engine/headless/harness.h"

namespace {

using engine::GameObject;

// Gives every test its own harness with the Gallery scene loaded and two frames run. The tests
// drive it by taps and drags and read the outcome back from the object tree, finding objects by
// path, so the object names in those paths are part of what is checked.
class GalleryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(h.LoadScene("Gallery"));
        h.Frame(2);
    }
    GameObject& Content() { return *h.Find("Gallery/Viewport/Content"); }
    // Names in child order. Cells waiting to be destroyed are still among the children, so they
    // are skipped; counting them would mix an earlier tab's cells with the current one's.
    std::vector<std::string> CellNames() {
        std::vector<std::string> out;
        GameObject& c = Content();
        for (size_t i = 0; i < c.ChildCount(); ++i)
            if (!c.Child(i).IsDestroyPending()) out.push_back(c.Child(i).name());
        return out;
    }
    engine::Harness h{{.setup = app::RegisterScenes}};
};

TEST_F(GalleryTest, EachSheetShowsEverySpriteWithItsName) {
    const std::pair<const char*, art::Sheet> sheets[] = {
        {"Ludo", art::Sheet::Ludo}, {"Solitaire", art::Sheet::Solitaire}, {"Common", art::Sheet::Common}};
    for (auto [tab, sheet] : sheets) {
        ASSERT_TRUE(h.Tap(std::string("Gallery/Header/Tab ") + tab)) << tab;
        const auto& names = art::SpriteLibrary::Names(sheet);
        const auto cells = CellNames();
        // Stops the test on a mismatch, since the loop below indexes both lists with the same i.
        // The order of the cells must match too, not just the set of names.
        ASSERT_EQ(cells.size(), names.size()) << tab;
        for (size_t i = 0; i < names.size(); ++i) {
            EXPECT_EQ(cells[i], "Cell " + names[i]);
            auto* label =
                h.FindComponent<engine::Text>("Gallery/Viewport/Content/Cell " + names[i] + "/Name");
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text(), names[i]);
        }
    }
}

TEST_F(GalleryTest, SpritesAreDrawnAsTheyScrollIntoViewAndTapsEnlargeThem) {
    const auto& names = art::SpriteLibrary::Names(art::Sheet::Common);
    // Looks the image up afresh on each call. Callers dereference the result unchecked, so a cell
    // and its Image must exist even while its sprite is still null.
    auto image = [&](const std::string& name) {
        return h.FindComponent<engine::Image>("Gallery/Viewport/Content/Cell " + name + "/Sprite");
    };
    ASSERT_TRUE(h.RunUntil([&] { return image(names.front())->sprite() != nullptr; }, 2));
    EXPECT_EQ(image(names.back())->sprite(), nullptr) << "far below the screen: not drawn yet";

    // Drag upwards until the end of the sheet comes into view.
    for (int i = 0; i < 12 && !image(names.back())->sprite(); ++i) {
        h.Drag({270, 800}, {270, 300});
        h.RunSeconds(0.3);
    }
    EXPECT_NE(image(names.back())->sprite(), nullptr);
    GameObject& last = *h.Find("Gallery/Viewport/Content/Cell " + names.back());
    ASSERT_TRUE(h.IsTappable(last)) << "the last cell is on screen";

    ASSERT_TRUE(h.Tap(last));
    GameObject* preview = h.Find("Gallery/Preview");
    ASSERT_TRUE(preview->activeSelf());
    // Compares pointers: the preview must show the very sprite the cell holds, not an equal copy.
    EXPECT_EQ(preview->Find("Sprite")->GetComponent<engine::Image>()->sprite(),
              image(names.back())->sprite());
    ASSERT_TRUE(h.Tap(*preview));
    EXPECT_FALSE(preview->activeSelf());
}

TEST_F(GalleryTest, ASoundCellPlaysItsSoundAndASecondTapStopsIt) {
    ASSERT_TRUE(h.Tap("Gallery/Header/Tab Sounds"));
    EXPECT_EQ(CellNames().size(), art::SoundLibrary::Names().size());
    // One AudioSource on the Gallery object is watched through both taps, so the pointer taken
    // here has to stay valid.
    auto* player = h.FindComponent<engine::AudioSource>("Gallery");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(h.Tap("Gallery/Viewport/Content/Sound StartMusic"));
    EXPECT_TRUE(player->isPlaying());
    ASSERT_NE(player->clip, nullptr);
    EXPECT_EQ(player->clip->Name(), "StartMusic");
    h.Frame();
    ASSERT_TRUE(h.Tap("Gallery/Viewport/Content/Sound StartMusic"));
    EXPECT_FALSE(player->isPlaying());
}

}  // namespace

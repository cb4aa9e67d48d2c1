// The country flags: sixteen distinct pictures that stay told apart when shrunk to a thumbnail,
// each registered under its name, and a bad index painted grey with a log line.
#include "platform/render/FlagTextures.h"

#include "RenderFixture.h"

#include "platform/render/TextureRegistry.h"

#include <cmath>
#include <set>

namespace {
// The flag averaged down to 6 by 4 cells, as a thumbnail shows it.
std::vector<float> Thumbnail(const Texture2D& t) {
    std::vector<float> cells(6 * 4 * 3, 0.0f);
    int cw = t.width() / 6, ch = t.height() / 4;
    for (int y = 0; y < ch * 4; ++y)
        for (int x = 0; x < cw * 6; ++x) {
            Color c = t.GetPixel(x, y);
            float* cell = &cells[static_cast<size_t>((y / ch) * 6 + x / cw) * 3];
            cell[0] += c.r / static_cast<float>(cw * ch);
            cell[1] += c.g / static_cast<float>(cw * ch);
            cell[2] += c.b / static_cast<float>(cw * ch);
        }
    return cells;
}
} // namespace

TEST_F(RenderTest, EveryFlagIsItsOwnPictureEvenAsAThumbnail) {
    std::vector<std::vector<float>> thumbs;
    std::set<std::string> names;
    for (int i = 0; i < FlagTextures::kCount; ++i) {
        auto flag = FlagTextures::Paint(i);
        ASSERT_EQ(flag->height(), 64);
        ASSERT_EQ(flag->width(), 96);
        names.insert(FlagTextures::TextureName(i));
        std::set<uint32_t> colours;
        const auto& px = flag->pixels();
        for (size_t p = 0; p < px.size(); p += 4) {
            colours.insert(static_cast<uint32_t>(px[p] >> 5 << 6 | px[p + 1] >> 5 << 3 | px[p + 2] >> 5));
            EXPECT_EQ(px[p + 3], 255) << FlagTextures::CountryName(i) << " is opaque";
        }
        EXPECT_GE(colours.size(), 2u) << FlagTextures::CountryName(i);
        thumbs.push_back(Thumbnail(*flag));
    }
    EXPECT_EQ(names.size(), 16u);
    for (size_t a = 0; a < thumbs.size(); ++a)
        for (size_t b = a + 1; b < thumbs.size(); ++b) {
            float diff = 0;
            for (size_t k = 0; k < thumbs[a].size(); ++k)
                diff += std::fabs(thumbs[a][k] - thumbs[b][k]);
            // The two southern-cross flags are alike in life too: only their stars tell them apart.
            bool southernCross = a == 1 && b == 8;
            EXPECT_GT(diff / static_cast<float>(thumbs[a].size()), southernCross ? 0.01f : 0.05f)
                << FlagTextures::CountryName(static_cast<int>(a)) << " and "
                << FlagTextures::CountryName(static_cast<int>(b)) << " look alike at thumbnail size";
        }
}

TEST_F(RenderTest, FlagsAreRegisteredByNameAndABadIndexIsPaintedGrey) {
    FlagTextures::RegisterAll();
    auto england = TextureRegistry::Find("Flag_England");
    ASSERT_NE(england, nullptr);
    Color centre = england->GetPixel(48, 32), corner = england->GetPixel(4, 4);
    EXPECT_GT(centre.r, 0.6f);
    EXPECT_LT(centre.g, 0.2f) << "the red cross crosses the middle";
    EXPECT_GT(corner.g, 0.9f) << "on white";
    EXPECT_EQ(FlagTextures::TextureName(16), "");
    auto bad = FlagTextures::Paint(16);
    EXPECT_TRUE(Log::Contains("no flag 16"));
    EXPECT_NEAR(bad->GetPixel(10, 10).r, 0.5f, 0.01f);
}

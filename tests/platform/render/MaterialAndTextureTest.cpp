// Materials by their shader property names, renderer material sharing, and the texture registry.
#include "RenderFixture.h"

#include "platform/engine/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/TextureRegistry.h"

TEST(MaterialTest, PropertyNamesReachTheirFieldsAndUnknownOnesChangeNothing) {
    Material m("backLight");
    m.SetTexture("_EmissionMap", "brake");
    m.SetColor("_EmissionColor", {1, 0.5f, 0, 1});
    m.SetTexture("_MainTex", "lens");
    m.SetColor("_Color", {0.2f, 0.2f, 0.2f, 1});
    EXPECT_EQ(m.emissionMap, "brake");
    EXPECT_EQ(m.GetTexture("_EmissionMap"), "brake");
    EXPECT_EQ(m.emissionColor, (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.GetColor("_EmissionColor"), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(m.mainTexture, "lens");
    EXPECT_EQ(m.GetColor("_Color"), (Color{0.2f, 0.2f, 0.2f, 1}));

    // Emptying the log means only the two unknown names below can satisfy the Contains checks. The
    // copy taken next is by value, so later writes to m cannot reach it.
    Log::Clear();
    Material before = m;
    m.SetColor("_Glow", Color::Red());
    m.SetTexture("_BumpMap", "x");
    EXPECT_EQ(m.color, before.color);
    EXPECT_EQ(m.emissionColor, before.emissionColor);
    EXPECT_EQ(m.mainTexture, before.mainTexture);
    EXPECT_EQ(m.emissionMap, before.emissionMap);
    EXPECT_TRUE(Log::Contains("_Glow"));
    EXPECT_TRUE(Log::Contains("_BumpMap"));
}

TEST_F(RenderTest, SharedMaterialChangesReachEveryRendererButAnOwnCopyStaysLocal) {
    auto shared = std::make_shared<Material>("base", Color::White());
    auto* a = GameObject::Create("a")->AddComponent<MeshRenderer>(Mesh::Quad(1, 1), shared);
    auto* b = GameObject::Create("b")->AddComponent<MeshRenderer>(Mesh::Quad(1, 1), shared);
    // The texture is set after both renderers were attached. Both see it because they hold the
    // same material and not copies taken at attach time.
    shared->mainTexture = "ParkingBase_White_2";
    EXPECT_EQ(a->MaterialFor(0)->mainTexture, "ParkingBase_White_2");
    EXPECT_EQ(b->MaterialFor(0)->mainTexture, "ParkingBase_White_2");

    // Asking for material() gives this renderer a private copy, which MaterialFor then returns as
    // well. The other renderer keeps pointing at the shared one, so the red below must not show
    // there.
    Material* own = b->material();
    EXPECT_EQ(b->material(), own) << "the copy is made once";
    own->color = Color::Red();
    EXPECT_EQ(shared->color, Color::White());
    EXPECT_EQ(a->MaterialFor(0), shared.get());
    // The list has one entry, so index 3 falls back to it instead of failing.
    EXPECT_EQ(b->MaterialFor(3), own) << "sub-meshes past the list use the last material";
}

TEST_F(RenderTest, RendererListFollowsAttachAndDestroy) {
    // Counts are compared with the starting size, so the test does not depend on the list being
    // empty.
    size_t before = MeshRenderer::All().size();
    GameObject* go = GameObject::Create("prop");
    auto* r = go->AddComponent<MeshRenderer>(Mesh::Box({1, 1, 1}));
    EXPECT_EQ(MeshRenderer::All().size(), before + 1);
    EXPECT_TRUE(r->isVisible());
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
    // The object is made active again first, so that the next false comes from the renderer's own
    // enabled flag alone. Either switch is enough to hide it.
    go->SetActive(true);
    r->enabled = false;
    EXPECT_FALSE(r->isVisible());
    Object::Destroy(go);
    // The list is checked only after a frame has run following Destroy.
    Engine::Get().RunFrames(1);
    EXPECT_EQ(MeshRenderer::All().size(), before);
}

TEST(TextureRegistryTest, RegisterReplaceFindAndRemoveByName) {
    auto first = std::make_shared<Texture2D>("wheel", 4, 4);
    TextureRegistry::Register(first);
    EXPECT_EQ(TextureRegistry::Find("wheel"), first);
    auto second = std::make_shared<Texture2D>("wheel", 8, 8);
    // The name comes from the texture, so a second one called "wheel" takes the first one's place;
    // the width of 8 below tells them apart.
    TextureRegistry::Register(second);
    EXPECT_EQ(TextureRegistry::Find("wheel")->width(), 8);
    TextureRegistry::Remove("wheel");
    EXPECT_EQ(TextureRegistry::Find("wheel"), nullptr);
    // Registering null has to be tolerated; the check is simply that the call returns.
    TextureRegistry::Register(nullptr);
}

TEST(TextureRegistryTest, PaintersRunOnFirstLookUpOnly) {
    int painted = 0;
    // The painter captures a local counter by reference, so it must not run once this test has
    // ended.
    TextureRegistry::RegisterPainter("flag", [&painted] {
        ++painted;
        return std::make_shared<Texture2D>("flag", 16, 8);
    });
    EXPECT_TRUE(TextureRegistry::Has("flag"));
    EXPECT_EQ(painted, 0) << "knowing the name costs no painting";
    // The first look-up runs the painter and the second returns the kept texture: same pointer,
    // and the counter stays at 1.
    auto first = TextureRegistry::Find("flag");
    auto again = TextureRegistry::Find("flag");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(painted, 1);

    Log::Clear();
    // A painter that yields null makes Find return null and log the name. The name is then no
    // longer known, so Has turns false.
    TextureRegistry::RegisterPainter("broken", [] { return std::shared_ptr<Texture2D>(); });
    EXPECT_EQ(TextureRegistry::Find("broken"), nullptr);
    EXPECT_TRUE(Log::Contains("broken"));
    EXPECT_FALSE(TextureRegistry::Has("broken"));
    TextureRegistry::Remove("flag");
    TextureRegistry::Remove("broken");
}

TEST(TextureRegistryTest, MissingTextureIsReportedOnceByName) {
    Log::Clear();
    TextureRegistry::ReportMissing("NoSuchTexture");
    TextureRegistry::ReportMissing("NoSuchTexture");
    size_t lines = 0;
    // The comparison gives 0 or 1, so this adds one for each log line that holds the name.
    for (const LogLine& l : Log::Lines())
        lines += l.text.find("NoSuchTexture") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST(Texture2DTest, PixelsOutsideThePictureAreIgnoredAndBlendKeepsOpacity) {
    Texture2D t("t", 2, 2);
    // Valid coordinates here are 0 and 1. Writes past either end are dropped, and a read outside
    // returns clear instead of touching memory.
    t.SetPixel(5, 5, Color::Red());
    t.SetPixel(-1, 0, Color::Red());
    EXPECT_EQ(t.GetPixel(5, 5), Color::Clear());
    t.SetPixel(0, 0, Color::Black());
    // Half-transparent white over black gives 0 * 0.5 + 1 * 0.5 = 0.5 per channel, while the alpha
    // below stays 1. The tolerance leaves room for rounding half to a step of 1/255.
    t.BlendPixel(0, 0, {1, 1, 1, 0.5f});
    Color c = t.GetPixel(0, 0);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_EQ(c.a, 1.0f);
}

TEST(ProceduralTexturesTest, YardSetIsRegisteredUnderItsNames) {
    ProceduralTextures::RegisterYardTextures();
    for (const char* name :
         {ProceduralTextures::kAsphalt, ProceduralTextures::kGrass, ProceduralTextures::kKerb,
          ProceduralTextures::kConcrete, ProceduralTextures::kHazard, ProceduralTextures::kWheelRim,
          ProceduralTextures::kBackLight, ProceduralTextures::kBrakeLightEmission,
          ProceduralTextures::kReverseLightEmission, ProceduralTextures::kBrakeAndReverseLightEmission,
          ProceduralTextures::kHeadLight})
        EXPECT_TRUE(TextureRegistry::Has(name)) << name;
    // Each number from 1 to 6 must exist for both values of the flag, twelve names in all.
    for (int n = 1; n <= 6; ++n) {
        EXPECT_TRUE(TextureRegistry::Has(ProceduralTextures::ParkingBaseName(false, n)));
        EXPECT_TRUE(TextureRegistry::Has(ProceduralTextures::ParkingBaseName(true, n)));
    }
}

TEST(ProceduralTexturesTest, SameCallPaintsTheSamePictureAndAsphaltTilesWithoutASeam) {
    // Only the names differ, so the pixels must depend on the size and the last argument and not
    // on the name or on earlier calls.
    auto a = ProceduralTextures::Asphalt("a", 128, 3), b = ProceduralTextures::Asphalt("b", 128, 3);
    EXPECT_EQ(a->pixels(), b->pixels());
    // Across the wrap the broad shading must continue: compare the seam to neighbouring columns.
    auto brightness = [&](int x, int y) {
        Color c = a->GetPixel(x, y);
        return c.r + c.g + c.b;
    };
    // Columns 127 and 0 touch when the picture repeats; columns 63 and 64 touch inside it. Their
    // brightness differences are summed over 128 rows, and the seam may reach 1.5 times the inner
    // sum plus 1. An inner sum of 10 allows just under 16, and the added 1 keeps the limit usable
    // when the inner sum is near zero.
    double seam = 0, inside = 0;
    for (int y = 0; y < 128; ++y) {
        seam += std::abs(brightness(127, y) - brightness(0, y));
        inside += std::abs(brightness(63, y) - brightness(64, y));
    }
    EXPECT_LT(seam, inside * 1.5 + 1.0);
}

TEST(ProceduralTexturesTest, ParkingBaseCarriesLinesAndItsNumberInThePaintColour) {
    ParkingBaseLook look;
    look.number = 4;
    look.paint = {1, 0.8f, 0.1f, 1};
    auto t = ProceduralTextures::ParkingBase("bay", look);
    // Counts pixels in the paint colour over a rectangle whose far edges are excluded, so x1 = w
    // and y1 = h are valid. Strong red with little blue matches the paint (1, 0.8, 0.1) but
    // neither white nor grey, which carry as much blue as red.
    auto painted = [&](int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                Color c = t->GetPixel(x, y);
                count += c.r > 0.6f && c.b < 0.4f;
            }
        return count;
    };
    int w = t->width(), h = t->height();
    // The strip covers about h / 4 rows, so an unbroken line one pixel wide already counts twice
    // the h / 8 needed. Gaps in the line are tolerated, a missing line is not.
    EXPECT_GT(painted(0, h / 4, 12, h / 2), h / 8) << "left side line";
    EXPECT_GT(painted(w - 12, h / 4, w, h / 2), h / 8) << "right side line";
    // Row 0 is the closed end and the last row the entry. One full row here counts about w / 2,
    // twice what is asked.
    EXPECT_GT(painted(w / 4, 0, 3 * w / 4, 14), w / 4) << "line across the closed end";
    EXPECT_EQ(painted(w / 4, h - 8, 3 * w / 4, h), 0) << "the entry stays open";
    EXPECT_GT(painted(w / 3, h * 2 / 3, 2 * w / 3, h * 9 / 10), 200) << "the number near the entry";
    EXPECT_EQ(painted(w / 3, h / 4, 2 * w / 3, h / 2), 0) << "nothing painted mid-bay";
}

// tests/pictures/PatternGeometryTest.cpp — how items are cut into patterns
// and tiles, and which colour key their surfaces get.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "media/Errors.h"
#include "tests/pictures/PictureTestKit.h"
#include "tests/support/ErrorOf.h"

namespace skyrend::test {
namespace {

// Draws every pattern of the item and compares it with the picture.
void ExpectPatternsMatchPicture(TPictureCollectionItem& item, const TImage32& image) {
    // The size comes from EffectivePatternWidth/Height, not the stored PatternWidth/Height,
    // because the stored ones may be zero (see ZeroPatternSize...). The canvas holds exactly one
    // pattern, and each is drawn at 0,0, so canvas pixel (x, y) must equal picture pixel (r.left +
    // x, r.top + y).
    const int pw = item.EffectivePatternWidth(), ph = item.EffectivePatternHeight();
    auto canvas = Canvas(pw, ph);
    for (int32_t i = 0; i < item.PatternCount(); ++i) {
        const platform::Rect r = item.PatternRect(i);
        // Refilling before each pattern stops a pattern that draws nothing, or only part, from
        // passing on the pixels left by the pattern before it.
        canvas->Fill(0x123456);
        item.Draw(canvas.get(), 0, 0, i);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x)
                ASSERT_EQ(At(*canvas, x, y), image.At(r.left + x, r.top + y))
                    << "pattern " << i << " at " << x << "," << y;
    }
}

TEST(PatternGrid, StripOfSquarePatterns) {
    // 320 / 32 gives 10 columns in a single row, so pattern 3 spans 3 * 32 = 96 to 128 and pattern
    // 9 spans 288 to the right edge at 320.
    OnePicture picture(CodedImage(320, 32), 32, 32);
    TPictureCollectionItem& item = *picture.item;
    EXPECT_EQ(item.PatternCount(), 10);
    EXPECT_EQ(item.PatternRect(3), (platform::Rect{96, 0, 128, 32}));
    EXPECT_EQ(item.PatternRect(9), (platform::Rect{288, 0, 320, 32}));
    // An index past the last pattern, or a negative one, gives an empty Rect rather than a clipped
    // or wrapped one.
    for (int outside : {10, -1}) EXPECT_EQ(item.PatternRect(outside), platform::Rect{}) << outside;
}

TEST(PatternGrid, ZeroPatternSizeIsOnePatternOfTheWholePicture) {
    OnePicture picture(CodedImage(50, 30), 0, 0);
    TPictureCollectionItem& item = *picture.item;
    EXPECT_EQ(item.PatternCount(), 1);
    EXPECT_EQ(item.PatternRect(0), (platform::Rect{0, 0, 50, 30}));
    // Counting made patterns leaves the stored sizes alone.
    EXPECT_EQ(std::tie(item.PatternWidth, item.PatternHeight), std::make_tuple(0, 0));
}

TEST(PatternGrid, SkipsLeaveGapsBetweenColumnsAndRows) {
    // The trailing arguments are the skips between columns and between rows, so the steps are 32 +
    // 2 = 34 across and 32 + 6 = 38 down.
    OnePicture picture(CodedImage(100, 70), 32, 32, 2, 6);
    TPictureCollectionItem& item = *picture.item;
    const TImage32& image = picture.image;
    // (100 + 2) div 34 = 3 columns, (70 + 6) div 38 = 2 rows.
    EXPECT_EQ(item.PatternCount(), 6);
    // Patterns are numbered row by row. Index 2 is column 2 of row 0, at 2 * 34 = 68 to 100. Index
    // 4 is row 1, column 1, at (34, 38) to (66, 70), so each pattern ends exactly at the picture's
    // edge.
    EXPECT_EQ(item.PatternRect(2), (platform::Rect{68, 0, 100, 32}));
    EXPECT_EQ(item.PatternRect(4), (platform::Rect{34, 38, 66, 70}));
    ExpectPatternsMatchPicture(item, image);
}

TEST(PatternGrid, CountBeforeInitialisingUsesTheStoredSizeFormula) {
    TPictureCollection collection;
    // AddPicture without Initialize, so PatternCount here runs before any layout exists.
    TPictureCollectionItem& whole = AddPicture(collection, CodedImage(320, 32), 0, 0);
    EXPECT_EQ(whole.PatternCount(), 1);
    // The computation writes the picture's size into the zero sizes.
    EXPECT_EQ(whole.PatternWidth, 320);
    EXPECT_EQ(whole.PatternHeight, 32);

    // 105 = 2 * 40 + 25: the formula counts the last column only when the
    // rest is exactly one pattern wide, the grid whenever it holds one.
    TPictureCollectionItem& gaps = AddPicture(collection, CodedImage(105, 20), 20, 20, 20, 0);
    // Columns sit at 0, 40 and 80, and the last one ends at 100, inside the width of 105, so the
    // layout has 3. Only Initialize brings PatternCount into line with LayoutPatternCount.
    EXPECT_EQ(gaps.PatternCount(), 2);
    EXPECT_EQ(gaps.LayoutPatternCount(), 3);
    HeadlessDisplay display;
    collection.Initialize(&display.draw);
    EXPECT_EQ(gaps.PatternCount(), 3);
}

TEST(PatternGrid, DegenerateSizesGiveNoPatterns) {
    HeadlessDisplay display;
    TPictureCollection collection;
    // A skip of -32 with 32-pixel patterns gives a step of zero. tooLarge asks for patterns one
    // pixel wider than the picture. none holds no picture at all.
    TPictureCollectionItem& swallowed = AddPicture(collection, CodedImage(64, 32), 32, 32, -32, 0);
    TPictureCollectionItem& tooLarge = AddPicture(collection, CodedImage(64, 32), 65, 32);
    TPictureCollectionItem& none = collection.Add();
    TPictureCollectionItem& emptyDib = collection.Add();
    emptyDib.Picture.LoadData({4, 'T', 'D', 'I', 'B'});  // the class name and no data
    ASSERT_NE(emptyDib.Picture.Graphic(), nullptr);
    collection.Initialize(&display.draw);
    auto canvas = Canvas(100, 100);
    for (TPictureCollectionItem* item : {&swallowed, &tooLarge, &none, &emptyDib}) {
        EXPECT_EQ(item->PatternCount(), 0);
        EXPECT_TRUE(item->Surfaces().empty());
        // Both draw calls must be harmless no-ops for items without patterns or surfaces. The
        // checks below rely on the canvas keeping its 0x123456 fill.
        item->Draw(canvas.get(), 0, 0, 0);
        item->DrawRotated(canvas.get(), 50, 50, 20, 20, 0, 0.5, 0.5, 0);
    }
    EXPECT_EQ(At(*canvas, 0, 0), 0x123456u);
    EXPECT_EQ(At(*canvas, 50, 50), 0x123456u);
}

TEST(PatternGrid, OverlappingPatternsOfANegativeSkip) {
    // Steps of 20 with 30-pixel patterns: neighbours share 10 columns.
    OnePicture picture(CodedImage(3000, 8), 30, 8, -10, 0);
    TPictureCollectionItem& item = *picture.item;
    const TImage32& image = picture.image;
    EXPECT_EQ(item.PatternCount(), 149);
    ExpectPatternsMatchPicture(item, image);
}

// Pictures wider or taller than a surface may be are split into tiles that
// hold whole patterns, in video memory.
TEST(Tiles, BigPicturesAreSplitIntoTilesThatHoldWholePatterns) {
    // tiles lists the expected surfaces in order, and patterns is the expected PatternCount.
    struct Case {
        int width, height, pattern;
        std::vector<std::pair<int, int>> tiles;  // width and height of each
        int32_t patterns;
    };
    const Case cases[] = {
        // Tiles of 30 * ceil(2048 / 30) = 2070 pixels.
        {4200, 4, 30, {{2070, 4}, {2070, 4}, {60, 4}}, 140},
        {2500, 2500, 250, {{2250, 2250}, {250, 2250}, {2250, 250}, {250, 250}}, 100},
    };
    for (const Case& c : cases) {
        // The pattern height is capped at the picture height, so the 4-pixel strip gets 30x4
        // patterns.
        OnePicture picture(CodedImage(c.width, c.height), c.pattern, c.height < c.pattern ? c.height : c.pattern);
        const TPictureCollectionItem& item = *picture.item;
        ASSERT_EQ(item.Surfaces().size(), c.tiles.size()) << c.width;
        for (size_t k = 0; k < c.tiles.size(); ++k) {
            EXPECT_EQ(item.Surfaces()[k]->Width(), c.tiles[k].first) << c.width << " tile " << k;
            EXPECT_EQ(item.Surfaces()[k]->Height(), c.tiles[k].second) << c.width << " tile " << k;
            EXPECT_FALSE(item.Surfaces()[k]->SystemMemory());
        }
        EXPECT_EQ(picture.item->PatternCount(), c.patterns);
        ExpectPatternsMatchPicture(*picture.item, picture.image);
    }
}

TEST(Tiles, SystemMemoryKeepsTheWholePictureOnOneSurface) {
    HeadlessDisplay display;
    TPictureCollection collection;
    const TImage32 image = CodedImage(4200, 4);
    TPictureCollectionItem& item = AddPicture(collection, image, 30, 4);
    // SystemMemory must be set before Initialize to affect the surfaces that are made.
    item.SystemMemory = true;
    collection.Initialize(&display.draw);
    ASSERT_EQ(item.Surfaces().size(), 1u);
    EXPECT_TRUE(item.Surfaces()[0]->SystemMemory());
    EXPECT_EQ(item.Surfaces()[0]->Width(), 4200);
    ExpectPatternsMatchPicture(item, image);
}

TEST(Tiles, SurfacesFallBackToSystemMemoryAndFailWithoutAny) {
    HeadlessDisplay display;
    TPictureCollection collection;
    TPictureCollectionItem& item = AddPicture(collection, CodedImage(64, 32), 32, 32);
    // Only the first kind of memory is refused here. Initialize still succeeds, and its surface
    // reports SystemMemory.
    display.platform.SetSurfaceMemory(false, true);
    collection.Initialize(&display.draw);
    ASSERT_FALSE(item.Surfaces().empty());
    EXPECT_TRUE(item.Surfaces()[0]->SystemMemory());

    display.platform.SetSurfaceMemory(false, false);
    // With both kinds refused, Initialize throws, and the item is left with no surfaces at all
    // instead of keeping the ones from the earlier Initialize.
    EXPECT_EQ(test::ErrorOf<EDirectDrawSurfaceError>([&] { collection.Initialize(&display.draw); }),
              "Surface cannot be made");
    EXPECT_TRUE(item.Surfaces().empty());
}

TEST(ColorKey, TransparentColorResolvesToEachSurfacesKey) {
    HeadlessDisplay display;
    TPictureCollection collection;
    TPictureCollectionItem& item = AddPicture(collection, CodedImage(4200, 4), 30, 4);
    item.TransparentColor = 0x0000FF;  // red, as 0x00BBGGRR
    collection.Initialize(&display.draw);
    // The wide picture spans several tiles, and each must carry the key in pixel order (0xRRGGBB),
    // the reverse of the colour's byte order.
    for (const auto& surface : item.Surfaces()) EXPECT_EQ(surface->ColorKey(), 0xFF0000u);

    // Changing the colour after Initialize must update the keys of the surfaces that already
    // exist.
    item.SetTransparentColor(0x8000000F);  // a system colour, resolved first
    const uint32_t key = RGBToPixel(ColorToRGB(0x8000000F));
    EXPECT_EQ(key & 0xFF000000u, 0u);
    for (const auto& surface : item.Surfaces()) EXPECT_EQ(surface->ColorKey(), key);
}

}  // namespace
}  // namespace skyrend::test

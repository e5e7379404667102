// The application's stored pictures: formats and sizes, the main picture's edges, the slot skins'
// nine-grid marks, tabs, pages, the about buttons' animation, the slot editor's JPEG and the tray icon.
#include <windows.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawing/image_encoders.h"
#include "drawing/skin_image.h"
#include "embedded/app_artwork.h"
#include "tests/drawing/gdiplus_fixture.h"
#include "tests/drawing/picture_bytes.h"
#include "tests/support/picture_files.h"

using drawing::Argb;
using drawing::Bytes;
using namespace picture_files;

namespace {

// A named fixture over GdiplusTest, so these tests share its set-up and tear-down.
class AppArtworkTest : public GdiplusTest {};

// Magenta with alpha dropped, compared with Rgb(pixel) wherever the nine-grid mark colour must or
// must not appear.
constexpr std::uint32_t kMagentaRgb = 0xFF00FF;

// Whether every channel of the pixel is within tolerance of the opaque colour 0xRRGGBB.
testing::AssertionResult Near(Argb pixel, std::uint32_t rgb, int tolerance = 0) {
    // Splits 0xRRGGBB into channels; for 0x6C6E72 this gives r = 108, g = 110, b = 114.
    const int r = int(rgb >> 16), g = int(rgb >> 8 & 0xFF), b = int(rgb & 0xFF);
    // A pixel that is not fully opaque fails whatever its colour.
    if (Alpha(pixel) == 255 && std::abs(Red(pixel) - r) <= tolerance && std::abs(Green(pixel) - g) <= tolerance &&
        std::abs(Blue(pixel) - b) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << std::hex << "pixel " << pixel << " is not near 0xFF" << rgb;
}

// The mean of the three channels, 0..255, with alpha ignored; RGB 78,81,86 gives 245 / 3 = 81.
int Lightness(Argb pixel) { return (Red(pixel) + Green(pixel) + Blue(pixel)) / 3; }

// Pixels in [x0, x1) x [y0, y1) that are at least half opaque and lighter (or darker) than limit.
int CountPixels(const DecodedPicture& picture, int x0, int y0, int x1, int y1, bool lighter, int limit) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const Argb p = picture.Pixel(x, y);
            // Pixels below alpha 128 are skipped so that transparent ground never counts, and the
            // comparison is strict, so a pixel exactly at limit counts in neither direction.
            if (Alpha(p) >= 128 && (lighter ? Lightness(p) > limit : Lightness(p) < limit)) ++count;
        }
    }
    return count;
}

// One tab's name for SCOPED_TRACE and its two stored pictures.
struct Tab {
    const char* name;
    Span normal;
    Span highlight;
};

// The six tabs, listed once so that the size, tab and distinctness checks all cover the same set.
std::vector<Tab> Tabs() {
    return {
        {"board", embedded::BoardTabNormal(), embedded::BoardTabHighlight()},
        {"key search", embedded::KeySearchTabNormal(), embedded::KeySearchTabHighlight()},
        {"software", embedded::SoftwareTabNormal(), embedded::SoftwareTabHighlight()},
        {"questions", embedded::QuestionsTabNormal(), embedded::QuestionsTabHighlight()},
        {"about", embedded::AboutTabNormal(), embedded::AboutTabHighlight()},
        {"options", embedded::OptionsTabNormal(), embedded::OptionsTabHighlight()},
    };
}

TEST_F(AppArtworkTest, PicturesHaveTheirFormatsAndSizes) {
    struct Case {
        std::string name;
        Span bytes;
        const char* format;
        int width, height;
    };
    std::vector<Case> cases = {
        {"main window", embedded::MainWindowPicture(), drawing::kPngFormat, 775, 490},
        {"slot state 0", embedded::SlotState0(), drawing::kPngFormat, 65, 24},
        {"slot state 1", embedded::SlotState1(), drawing::kPngFormat, 69, 26},
        {"slot state 2", embedded::SlotState2(), drawing::kPngFormat, 69, 26},
        {"slot state 3", embedded::SlotState3(), drawing::kPngFormat, 82, 22},
        {"board page", embedded::BoardPagePicture(), drawing::kPngFormat, 715, 401},
        {"blank page", embedded::BlankPagePicture(), drawing::kPngFormat, 715, 401},
        {"about page", embedded::AboutPagePicture(), drawing::kPngFormat, 715, 401},
        {"about button 1", embedded::AboutButton1Picture(), drawing::kGifFormat, 73, 23},
        {"about button 2", embedded::AboutButton2Picture(), drawing::kGifFormat, 74, 23},
        {"slot editor", embedded::SlotEditorPicture(), drawing::kJpegFormat, 450, 250},
        {"tray icon", embedded::TrayIconPicture(), drawing::kIconFormat, 128, 128},
    };
    for (const Tab& tab : Tabs()) {
        // Each of the six tabs adds two cases, so the 12 fixed cases become 24.
        cases.push_back({std::string(tab.name) + " tab", tab.normal, drawing::kPngFormat, 53, 58});
        cases.push_back({std::string(tab.name) + " tab highlighted", tab.highlight, drawing::kPngFormat, 53, 58});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DecodedPicture picture(ToBytes(c.bytes));
        // Compared as std::string because the formats are const char*, and comparing the pointers
        // would not compare their text.
        if (c.format == std::string(drawing::kIconFormat)) {
            EXPECT_EQ(ReadIconDirectory(c.bytes).size(), 3u);  // Wine's GDI+ names a decoded icon a BMP
        } else {
            EXPECT_EQ(picture.bitmap.GetRawFormat(), c.format);
        }
        EXPECT_EQ(picture.Width(), c.width);
        EXPECT_EQ(picture.Height(), c.height);
        if (c.format == std::string(drawing::kPngFormat)) {
            // The header is read from the stored bytes, so this checks the file's own colour type
            // and depth and not what the decoder produced.
            const auto header = ReadPngHeader(c.bytes);
            ASSERT_TRUE(header);
            EXPECT_EQ(header->colourType, 6);  // 8 bits per channel with alpha
            EXPECT_EQ(header->bitDepth, 8);
        }
    }
}

TEST_F(AppArtworkTest, MainPictureIsARoundedDarkPanelWithLogoAndName) {
    const DecodedPicture main(ToBytes(embedded::MainWindowPicture()));
    ASSERT_EQ(main.Width(), 775);
    ASSERT_EQ(main.Height(), 490);
    // No magenta in the rows and columns where nine-grid marks would be looked for.
    for (int x = 0; x < 775; ++x) {
        // Rows 0 and 1 across all 775 columns; the next loop covers columns 0 and 1 down all 490
        // rows.
        for (int y : {0, 1}) ASSERT_NE(Rgb(main.Pixel(x, y)), kMagentaRgb) << x << "," << y;
    }
    for (int y = 0; y < 490; ++y) {
        for (int x : {0, 1}) ASSERT_NE(Rgb(main.Pixel(x, y)), kMagentaRgb) << x << "," << y;
    }
    EXPECT_EQ(Alpha(main.Pixel(0, 0)), 0);  // rounded corners
    EXPECT_EQ(Alpha(main.Pixel(774, 489)), 0);
    const Argb edge = main.Pixel(387, 0);  // the half-transparent dark edge
    // An alpha strictly between 100 and 160 means the edge is partly transparent, neither clear
    // nor opaque.
    EXPECT_GT(Alpha(edge), 100);
    EXPECT_LT(Alpha(edge), 160);
    EXPECT_LT(Lightness(edge), 40);
    EXPECT_TRUE(Near(main.Pixel(387, 1), 0x6C6E72));  // the lighter inner line, RGB 108,110,114
    EXPECT_TRUE(Near(main.Pixel(1, 245), 0x6C6E72));
    EXPECT_TRUE(Near(main.Pixel(387, 2), 0x4E5156));  // the panel, RGB 78,81,86
    EXPECT_TRUE(Near(main.Pixel(400, 300), 0x4E5156));
    EXPECT_TRUE(Near(main.Pixel(770, 485), 0x4E5156));
    // The green badge and the light name at the top left.
    int green = 0;
    // A 24 x 24 box (x 14..37, y 9..32) of 576 pixels; more than 200 clearly green pixels means
    // the badge fills a good share of it.
    for (int y = 9; y < 33; ++y) {
        for (int x = 14; x < 38; ++x) {
            const Argb p = main.Pixel(x, y);
            if (Green(p) > Red(p) + 60 && Green(p) > Blue(p) + 40) ++green;
        }
    }
    EXPECT_GT(green, 200);
    // The name area x 44..129, y 10..31 must hold more than 40 half-opaque pixels lighter than
    // 180.
    EXPECT_GT(CountPixels(main, 44, 10, 130, 32, true, 180), 40);
}

TEST_F(AppArtworkTest, SlotSkinsCarryTheirNineGridMarks) {
    struct State {
        Span bytes;
        int width, height;
        int a, b;  // mark columns
        int c, d;  // mark rows
        std::uint32_t face;
    };
    // For state 0, the mark columns are 26 and 29 and the mark rows 11 and 13, in a 65 x 24
    // picture.
    const State states[] = {
        {embedded::SlotState0(), 65, 24, 26, 29, 11, 13, 0xEEF0F1},
        {embedded::SlotState1(), 69, 26, 28, 30, 11, 13, 0xADD8EE},
        {embedded::SlotState2(), 69, 26, 30, 33, 14, 16, 0xD3E7F1},
        {embedded::SlotState3(), 82, 22, 33, 35, 12, 14, 0xD9E1E5},
    };
    drawing::SkinImage skin;
    // Load takes the four states in order, and GetSize(n) and GetState(n) below index them the
    // same way.
    ASSERT_TRUE(skin.Load(ToBytes(states[0].bytes), ToBytes(states[1].bytes), ToBytes(states[2].bytes),
                          ToBytes(states[3].bytes)));
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const State& s = states[n];
        const DecodedPicture picture(ToBytes(s.bytes));
        // Full lines of opaque magenta at the mark rows and columns, and nowhere else.
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x) {
                // A pixel on any of the four lines must be exactly opaque magenta; every other
                // pixel must differ from magenta in colour at any alpha.
                const bool mark = x == s.a || x == s.b || y == s.c || y == s.d;
                const Argb p = picture.Pixel(x, y);
                if (mark) {
                    ASSERT_EQ(p, 0xFFFF00FFu) << x << "," << y;
                } else {
                    ASSERT_NE(Rgb(p), kMagentaRgb) << x << "," << y;
                }
            }
        }
        // The skin finds them and cuts its corners and centre along them.
        EXPECT_EQ(skin.GetSize(n).cx, s.width);
        EXPECT_EQ(skin.GetSize(n).cy, s.height);
        const drawing::SkinStateRecord& record = skin.GetState(n);
        // Expected to be 0 here because every state carries its marks.
        EXPECT_EQ(record.noGrid, 0);
        ASSERT_EQ(record.cells.size(), 9u);
        const drawing::RectF& corner = record.cells[drawing::kSkinTopLeft];
        EXPECT_EQ(corner.X, 0);
        EXPECT_EQ(corner.Y, 0);
        // Worked for state 0: the corner spans x 0..24 (width 25) and y 0..9 (height 10); the
        // centre below spans x 27..28 (width 29 - 26 - 1 = 2) and row 12 only (height 13 - 11 - 1
        // = 1).
        EXPECT_EQ(corner.Width, s.a - 1);
        EXPECT_EQ(corner.Height, s.c - 1);
        const drawing::RectF& centre = record.cells[drawing::kSkinCentre];
        EXPECT_EQ(centre.X, s.a + 1);
        EXPECT_EQ(centre.Y, s.c + 1);
        EXPECT_EQ(centre.Width, s.b - s.a - 1);
        EXPECT_EQ(centre.Height, s.d - s.c - 1);
        const drawing::RectF& bottomRight = record.cells[drawing::kSkinBottomRight];
        // Whatever its start, the bottom-right cell must reach the picture's right and bottom
        // edges.
        EXPECT_EQ(bottomRight.X + bottomRight.Width, s.width);
        EXPECT_EQ(bottomRight.Y + bottomRight.Height, s.height);
        // The face in its stated colour, and the rounded corners clear.
        EXPECT_TRUE(Near(picture.Pixel(s.a + 1, s.c + 1), s.face, 2));
        EXPECT_TRUE(Near(picture.Pixel(s.a - 6, s.d + 2), s.face, 2));
        // The bottom-left pixel must be less than half opaque, which shows the rounded corner.
        EXPECT_LT(Alpha(picture.Pixel(0, s.height - 1)), 128);
    }
}

TEST_F(AppArtworkTest, TabsShowIconAndCaptionOnTransparentGroundOrDarkPlate) {
    // The set drops duplicates, so a size of 12 proves that no two of the 6 x 2 pictures share
    // their bytes.
    std::set<std::vector<std::uint8_t>> distinct;
    for (const Tab& tab : Tabs()) {
        SCOPED_TRACE(tab.name);
        distinct.insert(ToBytes(tab.normal));
        distinct.insert(ToBytes(tab.highlight));
        const DecodedPicture normal(ToBytes(tab.normal));
        const DecodedPicture highlight(ToBytes(tab.highlight));
        // (26, 3) is the top centre above the icon and (3, 54) the bottom left; both must be clear
        // in the normal picture, while the highlight draws its plate there.
        EXPECT_EQ(Alpha(normal.Pixel(26, 3)), 0);
        EXPECT_EQ(Alpha(normal.Pixel(3, 54)), 0);
        const Argb plate = highlight.Pixel(26, 3);
        EXPECT_EQ(Alpha(plate), 255);
        EXPECT_LT(Lightness(plate), 70);
        EXPECT_EQ(Alpha(highlight.Pixel(0, 0)), 0);  // rounded plate
        for (const DecodedPicture* picture : {&normal, &highlight}) {
            // The icon box is 25 x 25 and the caption box 37 x 14; each needs more than 30 light,
            // half-opaque pixels in both pictures.
            EXPECT_GT(CountPixels(*picture, 14, 7, 39, 32, true, 170), 30);  // the icon
            EXPECT_GT(CountPixels(*picture, 8, 37, 45, 51, true, 170), 30);  // the two-character caption
        }
    }
    EXPECT_EQ(distinct.size(), 12u);
}

TEST_F(AppArtworkTest, BoardPageHasBandDividerAndCaptionPlates) {
    const DecodedPicture page(ToBytes(embedded::BoardPagePicture()));
    EXPECT_TRUE(Near(page.Pixel(300, 200), 0x292B2F));  // body RGB 41,43,47
    EXPECT_TRUE(Near(page.Pixel(600, 390), 0x292B2F));
    EXPECT_TRUE(Near(page.Pixel(300, 0), 0x5F6063));  // border RGB 95,96,99
    EXPECT_TRUE(Near(page.Pixel(0, 200), 0x5F6063));
    EXPECT_EQ(Alpha(page.Pixel(0, 0)), 0);            // rounded corner
    EXPECT_TRUE(Near(page.Pixel(100, 1), 0x2B2D30));  // band from RGB 43,45,48 ...
    EXPECT_TRUE(Near(page.Pixel(100, 41), 0x232527));  // ... to 35,37,39
    // The band's shadow darkens the body just below it, fading out by row 49.
    EXPECT_LT(Lightness(page.Pixel(100, 42)), Lightness(page.Pixel(100, 47)));
    // By row 49 the shadow is gone and the plain body colour returns.
    EXPECT_TRUE(Near(page.Pixel(100, 49), 0x292B2F));
    // The divider over the full height: dark at x 470, light at x 471.
    for (int y : {2, 20, 45, 200, 398}) {
        SCOPED_TRACE(y);
        // The divider is checked at five heights, from row 2 near the top down to row 398 near the
        // bottom of the 401 rows.
        EXPECT_LT(Lightness(page.Pixel(470, y)), 30);
        EXPECT_GT(Lightness(page.Pixel(471, y)), 55);
    }
    // Caption plates x 197..275 and 555..633, y 8..34, lighter than the band, with light text.
    for (int left : {197, 555}) {
        SCOPED_TRACE(left);
        // Each plate edge compares a pixel 3 inside with one 3 outside: the left at left + 3
        // against left - 3, the right at left + 78 against left + 81 (for 197 that is 275 against
        // 278), and the top at row 9 against row 6.
        EXPECT_GT(Lightness(page.Pixel(left + 3, 20)), Lightness(page.Pixel(left - 3, 20)) + 15);
        EXPECT_GT(Lightness(page.Pixel(left + 78, 20)), Lightness(page.Pixel(left + 81, 20)) + 15);
        EXPECT_GT(Lightness(page.Pixel(left + 39, 9)), Lightness(page.Pixel(left + 39, 6)) + 15);
        // The plate's inner area must hold light caption text.
        EXPECT_GT(CountPixels(page, left + 8, 10, left + 72, 33, true, 170), 40);
    }
}

TEST_F(AppArtworkTest, BlankAndAboutPagesAreWhiteWithTheirBorderAndCaptions) {
    const DecodedPicture blank(ToBytes(embedded::BlankPagePicture()));
    const DecodedPicture about(ToBytes(embedded::AboutPagePicture()));
    for (const DecodedPicture* page : {&blank, &about}) {
        EXPECT_TRUE(Near(page->Pixel(400, 300), 0xFFFFFF));
        EXPECT_LT(Lightness(page->Pixel(300, 0)), 128);        // dark grey along the top
        EXPECT_TRUE(Near(page->Pixel(714, 200), 0xBFBFBF));   // RGB 191 along the right ...
        EXPECT_TRUE(Near(page->Pixel(300, 400), 0xBFBFBF));   // ... and the bottom
        EXPECT_EQ(Alpha(page->Pixel(714, 400)), 0);           // rounded corner
    }
    // Inside a 6-pixel margin, a 700 x 386 area, not one half-opaque pixel may be darker than 250.
    EXPECT_EQ(CountPixels(blank, 6, 6, 706, 392, false, 250), 0);  // nothing on the blank page
    // The about page: a logo at the top, the four contact captions at x 109..170 beside the
    // links and buttons, an ownership line at the bottom right.
    int green = 0;
    for (int y = 20; y < 110; ++y) {
        // Adds 1 for each pixel whose green beats red by more than 60; unlike CountPixels, alpha
        // is not checked here.
        for (int x = 200; x < 520; ++x) green += Green(about.Pixel(x, y)) > Red(about.Pixel(x, y)) + 60;
    }
    EXPECT_GT(green, 500);
    for (int top : {148, 174, 199, 225}) {
        SCOPED_TRACE(top);
        // Each caption row is 15 pixels tall from top: dark text at x 109..170, and nothing darker
        // than 250 from x 171 to 399.
        EXPECT_GT(CountPixels(about, 109, top, 171, top + 15, false, 160), 40);
        EXPECT_EQ(CountPixels(about, 171, top, 400, top + 15, false, 250), 0);  // room for the controls
    }
    // Empty under the four captions, from y 240 to 349.
    EXPECT_EQ(CountPixels(about, 109, 240, 600, 350, false, 250), 0);
    // The ownership line at the bottom right must show dark text.
    EXPECT_GT(CountPixels(about, 450, 372, 700, 390, false, 200), 30);
}

TEST_F(AppArtworkTest, AboutButtonsAreGifsOfTheirFramesAndDelays) {
    struct Case {
        const char* name;
        Span bytes;
        int width;
        UINT frames;
        bool transparentCorner;
    };
    const Case cases[] = {
        {"button 1", embedded::AboutButton1Picture(), 73, 2, true},
        {"button 2", embedded::AboutButton2Picture(), 74, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto header = ReadGifHeader(c.bytes);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, 23);
        EXPECT_EQ(header->globalColours, 256);
        DecodedPicture picture(ToBytes(c.bytes));
        // Frames along the time dimension are the animation frames, 2 for the animated button and
        // 1 for the still one.
        EXPECT_EQ(picture.bitmap.GetFrameCount(drawing::kFrameDimensionTime), c.frames);
        EXPECT_EQ(Alpha(picture.Pixel(0, 0)), c.transparentCorner ? 0 : 255);
        EXPECT_EQ(Alpha(picture.Pixel(c.width / 2, 12)), 255);
        // A button with an opaque corner must be opaque everywhere, which means each of its width
        // x 23 pixels.
        if (!c.transparentCorner) {
            for (int y = 0; y < 23; ++y) {
                for (int x = 0; x < c.width; ++x) ASSERT_EQ(Alpha(picture.Pixel(x, y)), 255) << x << "," << y;
            }
        }
    }
    // Button 1 animates: two different frames of 200 ms, looping for ever.
    DecodedPicture animated(ToBytes(embedded::AboutButton1Picture()));
    std::vector<std::int32_t> delays;
    ASSERT_TRUE(animated.bitmap.GetFrameDelays(delays));
    // GIF delays are in hundredths of a second, so 20 is 200 ms per frame.
    EXPECT_EQ(delays, (std::vector<std::int32_t>{20, 20}));
    drawing::PropertyItemRecord loop;
    ASSERT_TRUE(animated.bitmap.GetPropertyItem(PropertyTagLoopCount, loop));
    ASSERT_EQ(loop.value.size(), 2u);
    // The loop count is two little-endian bytes, low byte first.
    EXPECT_EQ(loop.value[0] | loop.value[1] << 8, 0);  // 0: repeat for ever
    std::vector<Argb> first, second;
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 73; ++x) first.push_back(animated.Pixel(x, y));
    }
    // Pixel reads come from the active frame, so frame 1 must be selected before the second set is
    // read.
    ASSERT_TRUE(animated.bitmap.SelectActiveFrame(drawing::kFrameDimensionTime, 1));
    for (int y = 0; y < 23; ++y) {
        for (int x = 0; x < 73; ++x) second.push_back(animated.Pixel(x, y));
    }
    EXPECT_NE(first, second);
    // The second frame keeps the transparent corner as well.
    EXPECT_EQ(Alpha(second[0]), 0);
}

TEST_F(AppArtworkTest, SlotEditorPictureIsAProgressiveJpeg) {
    const Span bytes = embedded::SlotEditorPicture();
    // 0xC2 is the JPEG start-of-frame marker for progressive DCT coding.
    EXPECT_EQ(JpegFrameMarker(bytes), 0xC2);
    const DecodedPicture picture(ToBytes(bytes));
    ASSERT_EQ(picture.Width(), 450);
    ASSERT_EQ(picture.Height(), 250);
    // A tolerance of 4 allows for JPEG's lossy compression.
    EXPECT_TRUE(Near(picture.Pixel(225, 230), 0x4E5156, 4));  // the dark panel
}

TEST_F(AppArtworkTest, TrayIconHoldsThreeSizesThatWindowsLoads) {
    const Span bytes = embedded::TrayIconPicture();
    const std::vector<IconEntry> entries = ReadIconDirectory(bytes);
    ASSERT_EQ(entries.size(), 3u);
    const int sizes[] = {128, 32, 16};
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(sizes[i]);
        const IconEntry& entry = entries[i];
        EXPECT_EQ(entry.width, sizes[i]);
        EXPECT_EQ(entry.height, sizes[i]);
        EXPECT_EQ(entry.bitCount, 32);
        std::vector<BYTE> image(entry.image.begin(), entry.image.end());
        // TRUE asks for an icon rather than a cursor, 0x00030000 is the format version the call
        // expects, and each entry's own size is asked for.
        HICON icon = CreateIconFromResourceEx(image.data(), static_cast<DWORD>(image.size()), TRUE, 0x00030000,
                                              sizes[i], sizes[i], LR_DEFAULTCOLOR);
        ASSERT_NE(icon, nullptr);
        ICONINFO info{};
        // The info is taken and the bitmaps and icon released before any ASSERT can return, so a
        // failed check leaks nothing.
        const bool gotInfo = GetIconInfo(icon, &info) != 0;
        BITMAP colour{};
        if (gotInfo) GetObjectA(info.hbmColor, sizeof colour, &colour);
        // GetIconInfo hands the caller its own bitmaps, which must be deleted.
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        DestroyIcon(icon);
        ASSERT_TRUE(gotInfo);
        EXPECT_EQ(colour.bmWidth, sizes[i]);
        EXPECT_EQ(colour.bmHeight, sizes[i]);
    }
    // The picture of the largest entry, with transparent rounded corners and the green badge.
    const DecodedPicture picture(ToBytes(bytes));
    ASSERT_EQ(picture.Width(), 128);
    EXPECT_EQ(Alpha(picture.Pixel(0, 0)), 0);
    // (10, 64) lies at the left edge at mid-height, inside the badge.
    const Argb badge = picture.Pixel(10, 64);
    EXPECT_EQ(Alpha(badge), 255);
    EXPECT_GT(Green(badge), Red(badge) + 60);
}

}  // namespace

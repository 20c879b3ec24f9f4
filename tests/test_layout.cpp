// What the control looks like: the design-time layout, the box kept fitted to the surface, and
// the toolbox picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// Equality is exact, with no tolerance. That holds for the sizes used here, since whole numbers of
// this size and fractions such as 1234.5 and 98.25 have exact float values.
struct Rect {
    float left, top, width, height;
    friend bool operator==(const Rect&, const Rect&) = default;
    friend void PrintTo(const Rect& r, std::ostream* out) {
        *out << "(" << r.left << ", " << r.top << ") " << r.width << " x " << r.height;
    }
};

Rect boxRect(Form& form) { return {form.box().left(), form.box().top(), form.box().width(), form.box().height()}; }

// --- The design-time layout -------------------------------------------------------------------

TEST(DesignLayout, ANewBoxSitsWhereItWasDesignedUntilTheFirstFitting) {
    // No size is given to the surface, so no fitting has run and the box still has its designed
    // offset of 195 by 120.
    Form form;
    EXPECT_EQ(boxRect(form), (Rect{195, 120, 1410, 390}));
    EXPECT_EQ(form.box().BackColor(), 0x00FFFFFFu);
}

TEST(DesignLayout, TheBoxShowsTheKoreanFixedPitchFace) {
    Form form;
    const FontSpec& font = form.box().font();
    EXPECT_EQ(u8(font.face), "굴림체");
    EXPECT_DOUBLE_EQ(font.points, 9.75);
    EXPECT_EQ(font.weight, 400);
    EXPECT_FALSE(font.italic);
    EXPECT_FALSE(font.underline);
    EXPECT_FALSE(font.strikethrough);
    EXPECT_EQ(font.charset, 129);
}

TEST(DesignLayout, ANewControlWithoutADrawnSizeIsCoveredByItsBox) {
    Form form;
    EXPECT_EQ(form.surface.ScaleWidth(), 1995);
    EXPECT_EQ(form.surface.ScaleHeight(), 645);
    // Siting gives the control its size, which raises Resize.
    form.surface.setSize(form.surface.ScaleWidth(), form.surface.ScaleHeight());
    // The surface was given the very size it already reported. The fitting must run all the same,
    // or the box would keep its designed margin.
    EXPECT_EQ(boxRect(form), (Rect{0, 0, 1995, 645}));
}

// --- Fitting ----------------------------------------------------------------------------------

struct ResizeCase {
    const char* name;
    friend void PrintTo(const ResizeCase& row, std::ostream* out) { *out << row.name; }
    float width, height;
};

// Zero is a valid width or height and gives an empty box; a negative one is refused, as
// ResizeFailure checks.
const ResizeCase kResizeCases[] = {
    {"DesignSize", 1995, 645},
    {"WideAndLow", 3000, 300},
    {"ZeroWidth", 0, 645},
    {"ZeroHeight", 1995, 0},
    {"ZeroBoth", 0, 0},
    {"NotWholePixels", 1234.5f, 98.25f},
    {"VeryLarge", 150000, 90000},
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

TEST_P(Resize, CoversTheWholeClientAreaWithNoMargin) {
    const ResizeCase& row = GetParam();
    Form form;
    form.show("1,2|34.00");
    form.surface.setSize(row.width, row.height);

    EXPECT_EQ(boxRect(form), (Rect{0, 0, form.surface.ScaleWidth(), form.surface.ScaleHeight()}));
    // The line above compares the box with what the surface reports, this one with what was asked
    // for. Together they also catch a surface that rounds a size such as 1234.5.
    EXPECT_EQ(boxRect(form), (Rect{0, 0, row.width, row.height}));
    // Fitting touches nothing else: text, caret, colour and font stay, and the host hears nothing.
    EXPECT_EQ(form.state(), "1,2|34.00");
    EXPECT_EQ(form.box().BackColor(), kRestColor);
    EXPECT_EQ(u8(form.box().font().face), "굴림체");
    EXPECT_TRUE(form.events().empty());
}

// The first size differs from every row, so a fitting that scaled or added to the previous
// rectangle would give a wrong result here.
TEST_P(Resize, RemembersNothingOfTheFittingBefore) {
    const ResizeCase& row = GetParam();
    Form form;
    form.surface.setSize(3000, 300);
    form.surface.setSize(row.width, row.height);
    EXPECT_EQ(boxRect(form), (Rect{0, 0, row.width, row.height}));
}

INSTANTIATE_TEST_SUITE_P(Layout, Resize, ::testing::ValuesIn(kResizeCases), rowName<ResizeCase>);

// The height of 300 would be valid by itself. The old rectangle must stay whole, with no part of
// the refused one taken over.
TEST(ResizeFailure, ARefusedMoveKeepsThePreviousRectangle) {
    Form form;
    form.surface.setSize(3000, 300);
    EXPECT_THROW(form.surface.setSize(-15, 300), Error);
    EXPECT_EQ(boxRect(form), (Rect{0, 0, 3000, 300}));
}

TEST(Paint, DrawsNothing) {
    Form form;
    form.surface.setSize(3000, 300);
    form.show("a[bc]d");
    form.control.Paint();
    EXPECT_EQ(boxRect(form), (Rect{0, 0, 3000, 300}));
    EXPECT_EQ(form.state(), "a[bc]d");
    EXPECT_TRUE(form.events().empty());
}

// --- No member changes the font ---------------------------------------------------------------

struct StyleCase {
    const char* name;
    friend void PrintTo(const StyleCase& row, std::ostream* out) { *out << row.name; }
    // A plain integer and not the enumeration, so that a value outside it, 7, can be a row too.
    int32_t style;
};

const StyleCase kStyles[] = {
    {"SingleLineText", esSingleLineText}, {"MultiLineText", esMultiLineText}, {"Numeric", esNumeric},
    {"Money", esMoney},                   {"Date", esDate},                   {"OutsideTheEnumeration", 7},
};

class FontInEveryStyle : public ::testing::TestWithParam<StyleCase> {};

TEST_P(FontInEveryStyle, StaysTheDesignedFont) {
    Form form;
    // This is a copy taken before the setters run, and it comes from the design and not from the
    // form, so a setter that changed the box's font could not change the expected value along with
    // it.
    const FontSpec designed = ctlTolvek::Design().font;
    form.control.setEditStyle(GetParam().style);
    form.control.setMask(u"###");
    form.control.setDecPlace(2);
    form.control.setAlign(eaRight);
    form.control.setEnabled(false);
    form.surface.setSize(3000, 300);

    const FontSpec& font = form.box().font();
    EXPECT_EQ(font.face, designed.face);
    EXPECT_DOUBLE_EQ(font.points, designed.points);
    EXPECT_EQ(font.weight, designed.weight);
    EXPECT_EQ(font.charset, designed.charset);
}

INSTANTIATE_TEST_SUITE_P(Layout, FontInEveryStyle, ::testing::ValuesIn(kStyles), rowName<StyleCase>);

// --- The toolbox picture ----------------------------------------------------------------------

std::filesystem::path sourceRoot() { return std::filesystem::path(__FILE__).parent_path().parent_path(); }

// Binary mode keeps the bytes unchanged on Windows, where text mode would alter line endings. A
// file that cannot be opened gives an empty vector and no error.
std::vector<uint8_t> bytesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Puts the lowest byte first, whatever the byte order of the machine: 28 00 00 00 in hex gives 40.
// `at` throws when the file is too short for the field.
uint32_t little32(const std::vector<uint8_t>& bytes, size_t at) {
    return uint32_t(bytes.at(at)) | uint32_t(bytes.at(at + 1)) << 8 | uint32_t(bytes.at(at + 2)) << 16 |
           uint32_t(bytes.at(at + 3)) << 24;
}

uint16_t little16(const std::vector<uint8_t>& bytes, size_t at) {
    return uint16_t(bytes.at(at) | bytes.at(at + 1) << 8);
}

TEST(ToolboxBitmap, IsA16By15PictureAt24BitsPerPixel) {
    const std::vector<uint8_t> bmp = bytesOf(sourceRoot() / "src/tamlor/control/resources/ctlTolvek.bmp");
    // 54 bytes are the 14 of the file header and the 40 of the info header. The check has to be an
    // ASSERT, because the unchecked `bmp[0]` below would read outside an empty vector if the file
    // was not found.
    ASSERT_GE(bmp.size(), 54u);

    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    EXPECT_EQ(little32(bmp, 2), bmp.size());  // the size the file header records
    // The pixels are located by the offset the header records, not by assuming that they follow
    // the headers directly.
    const uint32_t pixelsAt = little32(bmp, 10);
    EXPECT_EQ(little32(bmp, 14), 40u);  // BITMAPINFOHEADER
    EXPECT_EQ(int32_t(little32(bmp, 18)), 16);
    EXPECT_EQ(int32_t(little32(bmp, 22)), 15);  // positive: rows stored bottom-up
    EXPECT_EQ(little16(bmp, 26), 1);            // planes
    EXPECT_EQ(little16(bmp, 28), 24);           // bits per pixel
    EXPECT_EQ(little32(bmp, 30), 0u);           // uncompressed

    // Rows of 16 pixels of 3 bytes are already a multiple of four bytes long.
    const size_t rowBytes = 16 * 3;
    // 48 bytes a row times 15 rows is 720, so nothing may be missing or left over behind the
    // picture.
    EXPECT_EQ(bmp.size() - pixelsAt, rowBytes * 15);
}

TEST(ToolboxBitmap, IsResource30000) {
    std::ifstream in(sourceRoot() / "src/tamlor/control/resources/ctlTolvek.rc");
    std::string line;
    bool found = false;
    while (std::getline(in, line)) {
        // `rfind` with position 0 looks only at the start of the line, so a 30000 further along
        // does not count. If the script cannot be opened, the loop never runs and `found` stays
        // false.
        if (line.rfind("30000", 0) == 0) {
            found = line.find("BITMAP") != std::string::npos && line.find("\"ctlTolvek.bmp\"") != std::string::npos;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace

// Each program's compiled resources, field by field, from one table: the
// dialog template and its controls, the icon group and its images, the
// version resource, and no string table (so the framework takes the
// application's title from the executable's name).
#include <map>

#include "resources/icon_group.h"
#include "resources/version_info.h"
#include "support/res_fixture.h"

namespace test {
namespace {

using namespace ce::res;

// Language IDs compared with each entry's language; kEnglishUs is also the one translation every
// version resource must list.
constexpr uint16_t kEnglishUs = 0x0409;
constexpr uint16_t kChineseTaiwan = 0x0404;
constexpr uint16_t kChineseSimplified = 0x0804;

// Icons are square, so size is checked as both width and height; bits is the bit count.
struct IconImage {
    uint16_t size, bits;
};

// One row per program; every TEST_P below reads its fields for the program it runs on.
struct ProgramResources {
    std::string name;
    const char* resFile;
    // Dialog template 102.
    uint16_t dialogLanguage;
    uint32_t style;
    // In the order x, y, cx, cy, as the template's fields are compared.
    std::vector<int> rect;
    std::u16string caption, typeface;
    std::vector<ControlRow> controls;  // in tab order
    // Icon group 128.
    uint16_t iconLanguage;
    // In the group's order: the image at index i must name icon resource i + 1.
    std::vector<IconImage> images;
    // Version resource 1.
    uint16_t versionLanguage;
    // The name of the version's only string block; its pairs must equal strings exactly, so an
    // extra or missing key fails.
    std::u16string stringBlock;
    std::map<std::u16string, std::u16string> strings;
    // Paired with kEnglishUs as the only translation; it matches the last four hex digits of
    // stringBlock, e.g. 0x04E4 and "040904e4".
    uint16_t codePage;
};
// Lets gtest print a parameter by its program's name instead of its bytes.
void PrintTo(const ProgramResources& p, std::ostream* os) { *os << p.name; }

const ProgramResources kVelkin{
    "Velkin", VELKIN_RES,
    kChineseSimplified, 0x90C800C8, {0, 0, 130, 90}, u"Velkin", u"MS Shell Dlg",
    {{0xFFFF, u"STATIC", 0x50020000, {7, 33, 38, 9}, u"设备ID："},
     {1000, u"EDIT", 0x50810080, {50, 31, 77, 14}, u""},
     {1001, u"BUTTON", 0x50010000, {49, 59, 50, 14}, u"确定"}},
    kChineseSimplified, {{48, 4}, {32, 4}, {16, 4}, {48, 8}, {32, 8}, {16, 8}, {48, 24}, {32, 24}, {16, 24}},
    kChineseSimplified, u"040904e4",
    {{u"CompanyName", u""}, {u"FileDescription", u"Velkin"}, {u"FileVersion", u"1.0.0.1"},
     {u"InternalName", u"Velkin.exe"}, {u"LegalCopyright", u""}, {u"OriginalFilename", u"Velkin.exe"},
     {u"ProductName", u"Velkin"}, {u"ProductVersion", u"1.0.0.1"}},
    0x04E4};

// No button is a default push button.
const ProgramResources kTarnell{
    "Tarnell", TARNELL_RES,
    kEnglishUs, 0x90C800C0, {0, 0, 108, 153}, u"Tarnell", u"System",
    {{0xFFFF, u"STATIC", 0x50020000, {7, 7, 86, 12}, u"GPRS & BackLight On/Off"},
     {1000, u"BUTTON", 0x50010000, {13, 23, 72, 17}, u"GPRS Power On"},
     {1001, u"BUTTON", 0x50010000, {14, 43, 72, 18}, u"GPRS Power Off"},
     {1002, u"BUTTON", 0x50010000, {14, 65, 71, 16}, u"Back Light=20"},
     {1003, u"BUTTON", 0x50010000, {14, 86, 71, 14}, u"Back Light=80"},
     {1004, u"BUTTON", 0x50010000, {15, 104, 70, 16}, u"WLAN Enable"},
     {1005, u"BUTTON", 0x50010000, {15, 125, 71, 14}, u"WLAN Disable"}},
    kChineseTaiwan, {{32, 4}, {16, 4}},
    kEnglishUs, u"040904b0",
    {{u"CompanyName", u""}, {u"FileDescription", u"Tarnell WCE MFC Application"}, {u"FileVersion", u"1, 0, 0, 1"},
     {u"InternalName", u"Tarnell"}, {u"LegalCopyright", u""}, {u"LegalTrademarks", u""},
     {u"OriginalFilename", u"Tarnell.exe"}, {u"ProductName", u"Tarnell Application"},
     {u"ProductVersion", u"1, 0, 0, 1"}},
    0x04B0};

// SetUp loads the parameter's compiled resource file, so each test reads that program's resources.
class Resources : public ResFixture, public ::testing::WithParamInterface<ProgramResources> {
protected:
    void SetUp() override { Load(GetParam().resFile); }
};

TEST_P(Resources, DialogTemplate102) {
    const ProgramResources& p = GetParam();
    // Type 5 is RT_DIALOG.
    const ResourceEntry& e = Entry(5, 102);
    EXPECT_EQ(e.language, p.dialogLanguage);
    auto t = ParseDialogTemplate(e.data);
    // Stops the test here, since every check below reads the parsed template.
    ASSERT_TRUE(t) << "not a classic dialog template";
    EXPECT_EQ(t->style, p.style);
    EXPECT_EQ(t->exStyle, 0x80040000u) << "WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW";
    EXPECT_EQ(std::vector<int>({t->x, t->y, t->cx, t->cy}), p.rect);
    // An empty name: the template names no menu and no window class.
    EXPECT_EQ(t->menu, ResId::Name(u""));
    EXPECT_EQ(t->windowClass, ResId::Name(u""));
    EXPECT_EQ(t->caption, p.caption);
    // The same for both programs, so it is not in the table.
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->typeface, p.typeface);
    ExpectControls(t->items, p.controls);
}

TEST_P(Resources, IconGroup128IsTheOnlyIconGroup) {
    const ProgramResources& p = GetParam();
    // Type 14 is RT_GROUP_ICON.
    EXPECT_EQ(CountOfType(14), 1);
    const ResourceEntry& e = Entry(14, 128);
    EXPECT_EQ(e.language, p.iconLanguage);
    auto images = ParseIconGroup(e.data);
    ASSERT_TRUE(images);
    ASSERT_EQ(images->size(), p.images.size());
    for (size_t i = 0; i < p.images.size(); ++i) {
        const IconGroupImage& im = (*images)[i];
        SCOPED_TRACE("image #" + std::to_string(i + 1));
        EXPECT_EQ(im.iconId, i + 1);
        EXPECT_EQ(im.width, p.images[i].size);
        EXPECT_EQ(im.height, p.images[i].size);
        EXPECT_EQ(im.bitCount, p.images[i].bits);
        // A 4-bit image must list 16 colors; any other bit count must list 0.
        EXPECT_EQ(im.colorCount, p.images[i].bits == 4 ? 16 : 0);
        // Type 3 is RT_ICON: each image's byte count in the group must equal its icon resource's
        // size.
        const ResourceEntry& icon = Entry(3, static_cast<uint16_t>(i + 1));
        EXPECT_EQ(icon.data.size(), im.bytesInRes);
        EXPECT_EQ(icon.language, p.iconLanguage);
    }
    // No icon beyond those the group names: Velkin's 9 images leave exactly 9 entries of type 3.
    EXPECT_EQ(CountOfType(3), static_cast<int>(p.images.size()));
}

TEST_P(Resources, VersionResource1) {
    const ProgramResources& p = GetParam();
    // Type 16 is RT_VERSION.
    const ResourceEntry& e = Entry(16, 1);
    EXPECT_EQ(e.language, p.versionLanguage);
    auto v = ParseVersionInfo(e.data);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->fixed.signature, 0xFEEF04BDu);
    EXPECT_EQ(v->fixed.fileVersionMS, 0x00010000u);
    EXPECT_EQ(v->fixed.fileVersionLS, 0x00000001u);
    EXPECT_EQ(v->fixed.productVersionMS, 0x00010000u);
    EXPECT_EQ(v->fixed.productVersionLS, 0x00000001u);
    EXPECT_EQ(v->fixed.fileFlagsMask, 0x3Fu);
    // None of the flags the mask covers is set.
    EXPECT_EQ(v->fixed.fileFlags, 0u);
    EXPECT_EQ(v->fixed.fileOS, 4u) << "VOS__WINDOWS32";
    EXPECT_EQ(v->fixed.fileType, 1u) << "VFT_APP";
    ASSERT_EQ(v->strings.size(), 1u);
    // Checked first, so the lookup below reads a block that exists.
    ASSERT_TRUE(v->strings.count(p.stringBlock));
    EXPECT_EQ(v->strings[p.stringBlock], p.strings);
    EXPECT_EQ(v->translations, (std::vector<std::pair<uint16_t, uint16_t>>{{kEnglishUs, p.codePage}}));
}

// No entry of type 6 (RT_STRING) at all, not merely none with the title's ID.
TEST_P(Resources, NoStringTableSoNoApplicationTitle) { EXPECT_EQ(CountOfType(6), 0); }

// The lambda names each instance after its program, e.g.
// Programs/Resources.DialogTemplate102/Velkin.
INSTANTIATE_TEST_SUITE_P(Programs, Resources, ::testing::Values(kVelkin, kTarnell),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace test

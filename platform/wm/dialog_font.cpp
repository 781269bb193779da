#include "wm/dialog_font.h"

#include <algorithm>
#include <cstdlib>

namespace ce {

namespace {

// At each size in pixels, as the font files give them.
struct SizeMetrics {
    int pixels;
    int extent;  // of the 52 letters, in hinted advances
    int height;  // the text height
};

struct FamilyMetrics {
    const char* family;
    SizeMetrics sizes[27];
};

constexpr FamilyMetrics kMeasured[] = {
#include "font_metrics.inc"
};

constexpr std::string_view kChineseFace = "WenQuanYi Micro Hei";

// The message box and the dialogs write in Tahoma, which has no Chinese:
// the prefix puts the Chinese face in its place. The dialog faces are
// Tahoma's aliases. Any other face (Tarnell's "System", one the terminal
// lacks) is the code page's own, as the prefix's font configuration finds it.
constexpr FontReplacement kReplacements[] = {{"Tahoma", kChineseFace}};
constexpr FontAlias kAliases[] = {{"MS Shell Dlg", "Tahoma"}, {"MS Shell Dlg 2", "Tahoma"}};
constexpr CodePageFace kCodePageFaces[] = {{936, kChineseFace}, {1252, "Liberation Sans"}};
constexpr FontTable kFonts{kReplacements, kAliases, kCodePageFaces};

bool SameName(std::u16string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char16_t x = a[i] >= u'A' && a[i] <= u'Z' ? a[i] + 32 : a[i];
        char y = b[i] >= 'A' && b[i] <= 'Z' ? b[i] + 32 : b[i];
        if (x != static_cast<char16_t>(static_cast<unsigned char>(y))) return false;
    }
    return true;
}

// Windows' MulDiv: the product over the divisor, rounded half away from zero.
int MulDiv(int number, int numerator, int denominator) {
    long long product = static_cast<long long>(number) * numerator;
    long long half = denominator / 2;
    return static_cast<int>((product >= 0 ? product + half : product - half) / denominator);
}

// The system font's, which a template without DS_SETFONT gets: 7 x 16 under
// both code pages, as the terminal's Wine prefix measures it.
constexpr BaseUnits kSystemFont{7, 16};

}  // namespace

const FontTable& TerminalFonts() { return kFonts; }

std::string_view ResolveFace(std::u16string_view face, UINT codePage) {
    std::u16string named(face);
    for (const FontAlias& alias : kFonts.aliases)
        if (SameName(face, alias.face)) named.assign(alias.of.begin(), alias.of.end());
    for (const FontReplacement& r : kFonts.replacements)
        if (SameName(named, r.face)) return r.by;
    for (const auto& measured : kMeasured)
        if (SameName(named, measured.family)) return measured.family;
    for (const CodePageFace& own : kFonts.codePageFaces)
        if (own.codePage == codePage) return own.family;
    return kChineseFace;
}

int PointsToPixels(int points) { return MulDiv(points, 96, 72); }

std::optional<FontMetrics> MeasuredFont(std::string_view family, int points) {
    int pixels = PointsToPixels(points);
    for (const auto& measured : kMeasured) {
        if (family != measured.family) continue;
        // Sizes past the table's ends take its nearest.
        const auto& sizes = measured.sizes;
        int first = sizes[0].pixels, last = sizes[std::size(sizes) - 1].pixels;
        const SizeMetrics& m = sizes[std::clamp(pixels, first, last) - first];
        return FontMetrics{m.extent, m.height};
    }
    return std::nullopt;
}

BaseUnits FontBaseUnits(std::string_view family, int points) {
    auto m = MeasuredFont(family, points);
    return m ? BaseUnits{(m->extent / 26 + 1) / 2, m->height} : kSystemFont;
}

BaseUnits DialogBaseUnits(const res::DialogTemplate& dialog, UINT codePage) {
    if (!(dialog.style & DS_SETFONT)) return kSystemFont;
    return FontBaseUnits(ResolveFace(dialog.typeface, codePage), dialog.pointSize);
}

std::string_view DialogFontFamily(const res::DialogTemplate& dialog, UINT codePage) {
    return ResolveFace((dialog.style & DS_SETFONT) ? std::u16string_view(dialog.typeface) : u"System", codePage);
}

int DialogFontPixels(const res::DialogTemplate& dialog) {
    return (dialog.style & DS_SETFONT) ? PointsToPixels(dialog.pointSize) : kSystemFontPixels;
}

RECT DialogUnitsToPixels(const RECT& u, BaseUnits base) {
    int x = MulDiv(u.left, base.x, 4), y = MulDiv(u.top, base.y, 8);
    int cx = MulDiv(u.right - u.left, base.x, 4), cy = MulDiv(u.bottom - u.top, base.y, 8);
    return RECT{x, y, x + cx, y + cy};
}

}  // namespace ce

// The font a dialog's template asks for, as the terminal resolves it under
// its code page, and the dialog base units that font gives: the average
// width of "A".."Z""a".."z", rounded as the dialog manager rounds it, and
// the font's text height. The fonts' metrics are measured from the font
// files at build time (tools/make_font_metrics.cpp), so a run parses no
// font.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <windows.h>

#include "resources/dialog_template.h"

namespace ce {

struct BaseUnits {
    int x = 0;
    int y = 0;
    bool operator==(const BaseUnits&) const = default;
};

// The terminal's fonts, one table for the host and the Wine prefix: the
// faces the prefix replaces (written into its registry file at build time),
// the faces that alias one of them, and each code page's own face, which
// any other name resolves to.
struct FontReplacement {
    std::string_view face;
    std::string_view by;
};
struct FontAlias {
    std::string_view face;
    std::string_view of;
};
struct CodePageFace {
    UINT codePage;
    std::string_view family;
};
struct FontTable {
    std::span<const FontReplacement> replacements;
    std::span<const FontAlias> aliases;
    std::span<const CodePageFace> codePageFaces;
};
const FontTable& TerminalFonts();

// The family a face name resolves to under a code page: the dialog faces
// ("MS Shell Dlg", "MS Shell Dlg 2", "Tahoma") to the one that can show
// Chinese, a family the terminal has to itself, any other ("System", a face
// the terminal lacks) to the code page's own.
std::string_view ResolveFace(std::u16string_view face, UINT codePage);

// A size in points in pixels at the terminal's 96 dpi, rounded as MulDiv
// rounds.
int PointsToPixels(int points);

// A family at a size in points, at the terminal's 96 dpi, as its file
// measures: the extent of the 52 letters and the text height; nothing for a
// family the terminal has no file of.
struct FontMetrics {
    int extent = 0;
    int height = 0;
};
std::optional<FontMetrics> MeasuredFont(std::string_view family, int points);

// A template's FONT at its points in `family`.
BaseUnits FontBaseUnits(std::string_view family, int points);

// A dialog's: its template's FONT with DS_SETFONT, else the system font's.
BaseUnits DialogBaseUnits(const res::DialogTemplate& dialog, UINT codePage);

// The family a dialog's text is drawn in: its template's FONT with
// DS_SETFONT, else the system font, the code page's own face at 16 pixels.
inline constexpr int kSystemFontPixels = 16;
std::string_view DialogFontFamily(const res::DialogTemplate& dialog, UINT codePage);
int DialogFontPixels(const res::DialogTemplate& dialog);

// x, y, cx and cy in dialog units to pixels, each rounded alone as MulDiv
// rounds, as Win32 maps a template's rectangles.
RECT DialogUnitsToPixels(const RECT& units, BaseUnits base);

}  // namespace ce

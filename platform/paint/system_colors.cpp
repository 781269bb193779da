/*
 * Maps each SystemColor to a fixed RGB triple through one switch, with no state or lookup table.
 */
#include "paint/system_colors.h"

namespace ce::paint {

Rgb ColorOf(SystemColor which) {
    switch (which) {
        case SystemColor::Desktop: return {37, 111, 149};
        case SystemColor::ButtonFace: return {245, 245, 245};
        case SystemColor::ButtonHighlight: return {255, 255, 255};
        case SystemColor::Light: return {227, 227, 227};
        case SystemColor::ButtonShadow: return {166, 166, 166};
        case SystemColor::DarkShadow: return {106, 106, 106};
        case SystemColor::DefaultButton: return {158, 158, 158};
        case SystemColor::ActiveCaption: return {50, 150, 250};
        case SystemColor::InactiveCaption: return {128, 128, 128};
        case SystemColor::CaptionText: return {255, 255, 255};
        case SystemColor::InactiveCaptionText: return {192, 192, 192};
        case SystemColor::Window: return {255, 255, 255};
        case SystemColor::WindowText: return {0, 0, 0};
        case SystemColor::ButtonText: return {0, 0, 0};
        case SystemColor::GrayText: return {160, 160, 160};
        // Highlight differs from ActiveCaption only in red, by two, so a selection and an active
        // caption look close but not identical.
        case SystemColor::Highlight: return {48, 150, 250};
        case SystemColor::HighlightText: return {255, 255, 255};
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer; it
    // yields a value-initialised Rgb.
    return {};
}

}  // namespace ce::paint

// kit_blend_modes.h: every blend the kit knows, one line each. kit.h includes it; nothing else needs to.
//
//   KIT_BLEND_MODE(name, SetBlendMode code, script word, row family, pixel function, premultiplied)
//   KIT_IMAGE_FILTER(name, BlendImages type, script word, channel function)
//
// `kit::kBlend<name>` / `kit::kFilter<name>` is the code the kit takes; "<word>" the blend kind's
// word in the effect script (column 9), whose kinds are the draw modes in this order followed by
// the image filters (render/ImageDestinationManager.h numbers them so).
//
// The row family says which scanline loop of blend_rows.cpp a draw mode runs:
//   Copy  the source replaces the target (the transparent flag may keep alpha-0 pixels out);
//   Over  the pixel function blends each source pixel with its target pixel;
//   Add   the pixel function gives what each pixel adds, saturated at 255;
//   Sub   the same amount taken away, saturated at 0.
// The pixel function is one of platform/blend.h (a PixelBlend for Copy and Over, a PixelAmount
// for Add and Sub; the build stops on the wrong kind) and the channel function one of
// platform/blend_images.cpp. `premultiplied`: the mode takes pictures whose colours are already
// multiplied by their alpha (text drawn in it gets its colour multiplied by the coverage).
//
// Adding a blend is one line here and its pixel function; the enum, SetBlendMode's check, the
// row dispatch, the list of additive modes and the script's words all expand these lists.
// Codes and words must be unique (checked in kit.h).
#pragma once

// clang-format off
#define KIT_ENUMERATE_BLEND_MODES(KIT_BLEND_MODE) \
    KIT_BLEND_MODE(None,      0, "None",     Copy, BlendNone,     false) \
    KIT_BLEND_MODE(Alpha,     1, "Alpha",    Over, BlendAlpha,    false) \
    KIT_BLEND_MODE(Add,       2, "Add",      Add,  AddAmount,     false) \
    KIT_BLEND_MODE(Sub,       3, "Sub",      Sub,  AddAmount,     false) \
    KIT_BLEND_MODE(Mula,     11, "Mula",     Over, BlendMul,      false) \
    KIT_BLEND_MODE(PmaAlpha, 17, "PMAAlpha", Over, BlendPmaAlpha, true)  \
    KIT_BLEND_MODE(PmaAdd,   18, "PMAAdd",   Add,  PmaAmount,     true)  \
    KIT_BLEND_MODE(PmaSub,   19, "PMASub",   Sub,  PmaAmount,     true)

#define KIT_ENUMERATE_IMAGE_FILTERS(KIT_IMAGE_FILTER) \
    KIT_IMAGE_FILTER(Screen,     5, "Screen",    Screen)     \
    KIT_IMAGE_FILTER(Overlay,    6, "Overlay",   Overlay)    \
    KIT_IMAGE_FILTER(Dodge,      7, "Dodge",     ColorDodge) \
    KIT_IMAGE_FILTER(Burn,       8, "Burn",      ColorBurn)  \
    KIT_IMAGE_FILTER(Darken,     9, "Darken",    Darken)     \
    KIT_IMAGE_FILTER(Lighten,   10, "Lighten",   Lighten)    \
    KIT_IMAGE_FILTER(SoftLight, 11, "Softlight", SoftLight)  \
    KIT_IMAGE_FILTER(HardLight, 12, "Hardlight", HardLight)  \
    KIT_IMAGE_FILTER(Exclusion, 13, "Exclusion", Exclusion)
// clang-format on

// kit_keys.h: every key the kit knows, one line each. kit.h includes it; nothing else needs to.
//
//   KIT_KEY(name, DirectInput scan code, SDL scancode suffix)
//
// `kit::KEY_<name>` is the code the game reads (GetKeyboardState's byte index), "<name>" the
// key's name in the headless input script (any case), and SDL_SCANCODE_<suffix> the key the
// window backend reports as it. Adding a key is one line here: the enum, the script's names and
// the window backend's map all expand this list. Codes and scancodes must be unique (checked
// where the lists are built).
#pragma once

// clang-format off
#define KIT_ENUMERATE_KEYS(KIT_KEY) \
    KIT_KEY(ESCAPE,      0x01, ESCAPE) \
    KIT_KEY(1,           0x02, 1) \
    KIT_KEY(2,           0x03, 2) \
    KIT_KEY(3,           0x04, 3) \
    KIT_KEY(4,           0x05, 4) \
    KIT_KEY(5,           0x06, 5) \
    KIT_KEY(6,           0x07, 6) \
    KIT_KEY(7,           0x08, 7) \
    KIT_KEY(8,           0x09, 8) \
    KIT_KEY(9,           0x0A, 9) \
    KIT_KEY(0,           0x0B, 0) \
    KIT_KEY(MINUS,       0x0C, MINUS) \
    KIT_KEY(EQUALS,      0x0D, EQUALS) \
    KIT_KEY(BACK,        0x0E, BACKSPACE) \
    KIT_KEY(TAB,         0x0F, TAB) \
    KIT_KEY(Q,           0x10, Q) \
    KIT_KEY(W,           0x11, W) \
    KIT_KEY(E,           0x12, E) \
    KIT_KEY(R,           0x13, R) \
    KIT_KEY(T,           0x14, T) \
    KIT_KEY(Y,           0x15, Y) \
    KIT_KEY(U,           0x16, U) \
    KIT_KEY(I,           0x17, I) \
    KIT_KEY(O,           0x18, O) \
    KIT_KEY(P,           0x19, P) \
    KIT_KEY(LBRACKET,    0x1A, LEFTBRACKET) \
    KIT_KEY(RBRACKET,    0x1B, RIGHTBRACKET) \
    KIT_KEY(RETURN,      0x1C, RETURN) \
    KIT_KEY(LCONTROL,    0x1D, LCTRL) \
    KIT_KEY(A,           0x1E, A) \
    KIT_KEY(S,           0x1F, S) \
    KIT_KEY(D,           0x20, D) \
    KIT_KEY(F,           0x21, F) \
    KIT_KEY(G,           0x22, G) \
    KIT_KEY(H,           0x23, H) \
    KIT_KEY(J,           0x24, J) \
    KIT_KEY(K,           0x25, K) \
    KIT_KEY(L,           0x26, L) \
    KIT_KEY(SEMICOLON,   0x27, SEMICOLON) \
    KIT_KEY(APOSTROPHE,  0x28, APOSTROPHE) \
    KIT_KEY(GRAVE,       0x29, GRAVE) \
    KIT_KEY(LSHIFT,      0x2A, LSHIFT) \
    KIT_KEY(BACKSLASH,   0x2B, BACKSLASH) \
    KIT_KEY(Z,           0x2C, Z) \
    KIT_KEY(X,           0x2D, X) \
    KIT_KEY(C,           0x2E, C) \
    KIT_KEY(V,           0x2F, V) \
    KIT_KEY(B,           0x30, B) \
    KIT_KEY(N,           0x31, N) \
    KIT_KEY(M,           0x32, M) \
    KIT_KEY(COMMA,       0x33, COMMA) \
    KIT_KEY(PERIOD,      0x34, PERIOD) \
    KIT_KEY(SLASH,       0x35, SLASH) \
    KIT_KEY(RSHIFT,      0x36, RSHIFT) \
    KIT_KEY(MULTIPLY,    0x37, KP_MULTIPLY) \
    KIT_KEY(LALT,        0x38, LALT) \
    KIT_KEY(SPACE,       0x39, SPACE) \
    KIT_KEY(CAPSLOCK,    0x3A, CAPSLOCK) \
    KIT_KEY(F1,          0x3B, F1) \
    KIT_KEY(F2,          0x3C, F2) \
    KIT_KEY(F3,          0x3D, F3) \
    KIT_KEY(F4,          0x3E, F4) \
    KIT_KEY(F5,          0x3F, F5) \
    KIT_KEY(F6,          0x40, F6) \
    KIT_KEY(F7,          0x41, F7) \
    KIT_KEY(F8,          0x42, F8) \
    KIT_KEY(F9,          0x43, F9) \
    KIT_KEY(F10,         0x44, F10) \
    KIT_KEY(NUMLOCK,     0x45, NUMLOCKCLEAR) \
    KIT_KEY(SCROLL,      0x46, SCROLLLOCK) \
    KIT_KEY(NUMPAD7,     0x47, KP_7) \
    KIT_KEY(NUMPAD8,     0x48, KP_8) \
    KIT_KEY(NUMPAD9,     0x49, KP_9) \
    KIT_KEY(SUBTRACT,    0x4A, KP_MINUS) \
    KIT_KEY(NUMPAD4,     0x4B, KP_4) \
    KIT_KEY(NUMPAD5,     0x4C, KP_5) \
    KIT_KEY(NUMPAD6,     0x4D, KP_6) \
    KIT_KEY(ADD,         0x4E, KP_PLUS) \
    KIT_KEY(NUMPAD1,     0x4F, KP_1) \
    KIT_KEY(NUMPAD2,     0x50, KP_2) \
    KIT_KEY(NUMPAD3,     0x51, KP_3) \
    KIT_KEY(NUMPAD0,     0x52, KP_0) \
    KIT_KEY(DECIMAL,     0x53, KP_PERIOD) \
    KIT_KEY(F11,         0x57, F11) \
    KIT_KEY(F12,         0x58, F12) \
    KIT_KEY(NUMPADENTER, 0x9C, KP_ENTER) \
    KIT_KEY(RCONTROL,    0x9D, RCTRL) \
    KIT_KEY(DIVIDE,      0xB5, KP_DIVIDE) \
    KIT_KEY(SYSRQ,       0xB7, PRINTSCREEN) \
    KIT_KEY(RALT,        0xB8, RALT) \
    KIT_KEY(PAUSE,       0xC5, PAUSE) \
    KIT_KEY(HOME,        0xC7, HOME) \
    KIT_KEY(UP,          0xC8, UP) \
    KIT_KEY(PGUP,        0xC9, PAGEUP) \
    KIT_KEY(LEFT,        0xCB, LEFT) \
    KIT_KEY(RIGHT,       0xCD, RIGHT) \
    KIT_KEY(END,         0xCF, END) \
    KIT_KEY(DOWN,        0xD0, DOWN) \
    KIT_KEY(PGDN,        0xD1, PAGEDOWN) \
    KIT_KEY(INSERT,      0xD2, INSERT) \
    KIT_KEY(DELETE,      0xD3, DELETE) \
    KIT_KEY(LWIN,        0xDB, LGUI) \
    KIT_KEY(RWIN,        0xDC, RGUI) \
    KIT_KEY(APPS,        0xDD, APPLICATION)
// clang-format on

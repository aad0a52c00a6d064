// kit_keys.h: every key the kit knows, one line each. kit.h includes it; nothing else needs to.
//
//   KIT_KEY(name, DirectInput scan code, SDL scancode suffix, KeyboardEvent.code)
//
// `kit::KEY_<name>` is the code the game reads (GetKeyboardState's byte index), "<name>" the
// key's name in the headless input script (any case), and SDL_SCANCODE_<suffix> the key the
// window backend reports as it, and the browser's KeyboardEvent.code for it (the web backend).
// Adding a key is one line here: the enum, the script's names and the backends' maps all expand
// this list. Codes, scancodes and web codes must be unique (checked where the lists are built).
#pragma once

// clang-format off
#define KIT_ENUMERATE_KEYS(KIT_KEY) \
    KIT_KEY(ESCAPE,      0x01, ESCAPE,       "Escape") \
    KIT_KEY(1,           0x02, 1,            "Digit1") \
    KIT_KEY(2,           0x03, 2,            "Digit2") \
    KIT_KEY(3,           0x04, 3,            "Digit3") \
    KIT_KEY(4,           0x05, 4,            "Digit4") \
    KIT_KEY(5,           0x06, 5,            "Digit5") \
    KIT_KEY(6,           0x07, 6,            "Digit6") \
    KIT_KEY(7,           0x08, 7,            "Digit7") \
    KIT_KEY(8,           0x09, 8,            "Digit8") \
    KIT_KEY(9,           0x0A, 9,            "Digit9") \
    KIT_KEY(0,           0x0B, 0,            "Digit0") \
    KIT_KEY(MINUS,       0x0C, MINUS,        "Minus") \
    KIT_KEY(EQUALS,      0x0D, EQUALS,       "Equal") \
    KIT_KEY(BACK,        0x0E, BACKSPACE,    "Backspace") \
    KIT_KEY(TAB,         0x0F, TAB,          "Tab") \
    KIT_KEY(Q,           0x10, Q,            "KeyQ") \
    KIT_KEY(W,           0x11, W,            "KeyW") \
    KIT_KEY(E,           0x12, E,            "KeyE") \
    KIT_KEY(R,           0x13, R,            "KeyR") \
    KIT_KEY(T,           0x14, T,            "KeyT") \
    KIT_KEY(Y,           0x15, Y,            "KeyY") \
    KIT_KEY(U,           0x16, U,            "KeyU") \
    KIT_KEY(I,           0x17, I,            "KeyI") \
    KIT_KEY(O,           0x18, O,            "KeyO") \
    KIT_KEY(P,           0x19, P,            "KeyP") \
    KIT_KEY(LBRACKET,    0x1A, LEFTBRACKET,  "BracketLeft") \
    KIT_KEY(RBRACKET,    0x1B, RIGHTBRACKET, "BracketRight") \
    KIT_KEY(RETURN,      0x1C, RETURN,       "Enter") \
    KIT_KEY(LCONTROL,    0x1D, LCTRL,        "ControlLeft") \
    KIT_KEY(A,           0x1E, A,            "KeyA") \
    KIT_KEY(S,           0x1F, S,            "KeyS") \
    KIT_KEY(D,           0x20, D,            "KeyD") \
    KIT_KEY(F,           0x21, F,            "KeyF") \
    KIT_KEY(G,           0x22, G,            "KeyG") \
    KIT_KEY(H,           0x23, H,            "KeyH") \
    KIT_KEY(J,           0x24, J,            "KeyJ") \
    KIT_KEY(K,           0x25, K,            "KeyK") \
    KIT_KEY(L,           0x26, L,            "KeyL") \
    KIT_KEY(SEMICOLON,   0x27, SEMICOLON,    "Semicolon") \
    KIT_KEY(APOSTROPHE,  0x28, APOSTROPHE,   "Quote") \
    KIT_KEY(GRAVE,       0x29, GRAVE,        "Backquote") \
    KIT_KEY(LSHIFT,      0x2A, LSHIFT,       "ShiftLeft") \
    KIT_KEY(BACKSLASH,   0x2B, BACKSLASH,    "Backslash") \
    KIT_KEY(Z,           0x2C, Z,            "KeyZ") \
    KIT_KEY(X,           0x2D, X,            "KeyX") \
    KIT_KEY(C,           0x2E, C,            "KeyC") \
    KIT_KEY(V,           0x2F, V,            "KeyV") \
    KIT_KEY(B,           0x30, B,            "KeyB") \
    KIT_KEY(N,           0x31, N,            "KeyN") \
    KIT_KEY(M,           0x32, M,            "KeyM") \
    KIT_KEY(COMMA,       0x33, COMMA,        "Comma") \
    KIT_KEY(PERIOD,      0x34, PERIOD,       "Period") \
    KIT_KEY(SLASH,       0x35, SLASH,        "Slash") \
    KIT_KEY(RSHIFT,      0x36, RSHIFT,       "ShiftRight") \
    KIT_KEY(MULTIPLY,    0x37, KP_MULTIPLY,  "NumpadMultiply") \
    KIT_KEY(LALT,        0x38, LALT,         "AltLeft") \
    KIT_KEY(SPACE,       0x39, SPACE,        "Space") \
    KIT_KEY(CAPSLOCK,    0x3A, CAPSLOCK,     "CapsLock") \
    KIT_KEY(F1,          0x3B, F1,           "F1") \
    KIT_KEY(F2,          0x3C, F2,           "F2") \
    KIT_KEY(F3,          0x3D, F3,           "F3") \
    KIT_KEY(F4,          0x3E, F4,           "F4") \
    KIT_KEY(F5,          0x3F, F5,           "F5") \
    KIT_KEY(F6,          0x40, F6,           "F6") \
    KIT_KEY(F7,          0x41, F7,           "F7") \
    KIT_KEY(F8,          0x42, F8,           "F8") \
    KIT_KEY(F9,          0x43, F9,           "F9") \
    KIT_KEY(F10,         0x44, F10,          "F10") \
    KIT_KEY(NUMLOCK,     0x45, NUMLOCKCLEAR, "NumLock") \
    KIT_KEY(SCROLL,      0x46, SCROLLLOCK,   "ScrollLock") \
    KIT_KEY(NUMPAD7,     0x47, KP_7,         "Numpad7") \
    KIT_KEY(NUMPAD8,     0x48, KP_8,         "Numpad8") \
    KIT_KEY(NUMPAD9,     0x49, KP_9,         "Numpad9") \
    KIT_KEY(SUBTRACT,    0x4A, KP_MINUS,     "NumpadSubtract") \
    KIT_KEY(NUMPAD4,     0x4B, KP_4,         "Numpad4") \
    KIT_KEY(NUMPAD5,     0x4C, KP_5,         "Numpad5") \
    KIT_KEY(NUMPAD6,     0x4D, KP_6,         "Numpad6") \
    KIT_KEY(ADD,         0x4E, KP_PLUS,      "NumpadAdd") \
    KIT_KEY(NUMPAD1,     0x4F, KP_1,         "Numpad1") \
    KIT_KEY(NUMPAD2,     0x50, KP_2,         "Numpad2") \
    KIT_KEY(NUMPAD3,     0x51, KP_3,         "Numpad3") \
    KIT_KEY(NUMPAD0,     0x52, KP_0,         "Numpad0") \
    KIT_KEY(DECIMAL,     0x53, KP_PERIOD,    "NumpadDecimal") \
    KIT_KEY(F11,         0x57, F11,          "F11") \
    KIT_KEY(F12,         0x58, F12,          "F12") \
    KIT_KEY(NUMPADENTER, 0x9C, KP_ENTER,     "NumpadEnter") \
    KIT_KEY(RCONTROL,    0x9D, RCTRL,        "ControlRight") \
    KIT_KEY(DIVIDE,      0xB5, KP_DIVIDE,    "NumpadDivide") \
    KIT_KEY(SYSRQ,       0xB7, PRINTSCREEN,  "PrintScreen") \
    KIT_KEY(RALT,        0xB8, RALT,         "AltRight") \
    KIT_KEY(PAUSE,       0xC5, PAUSE,        "Pause") \
    KIT_KEY(HOME,        0xC7, HOME,         "Home") \
    KIT_KEY(UP,          0xC8, UP,           "ArrowUp") \
    KIT_KEY(PGUP,        0xC9, PAGEUP,       "PageUp") \
    KIT_KEY(LEFT,        0xCB, LEFT,         "ArrowLeft") \
    KIT_KEY(RIGHT,       0xCD, RIGHT,        "ArrowRight") \
    KIT_KEY(END,         0xCF, END,          "End") \
    KIT_KEY(DOWN,        0xD0, DOWN,         "ArrowDown") \
    KIT_KEY(PGDN,        0xD1, PAGEDOWN,     "PageDown") \
    KIT_KEY(INSERT,      0xD2, INSERT,       "Insert") \
    KIT_KEY(DELETE,      0xD3, DELETE,       "Delete") \
    KIT_KEY(LWIN,        0xDB, LGUI,         "MetaLeft") \
    KIT_KEY(RWIN,        0xDC, RGUI,         "MetaRight") \
    KIT_KEY(APPS,        0xDD, APPLICATION,  "ContextMenu")
// clang-format on

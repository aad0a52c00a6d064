// gamepad_buttons.h: the game controller's buttons on the game's keys, one line each, for every
// backend that reads controllers: the SDL backend (SDL's standard controller mapping) and the web
// backend (the Gamepad API's "standard" layout, by button index).
//
//   KIT_PAD_BUTTON(SDL_CONTROLLER_BUTTON_<suffix>, standard gamepad button index, kit::KEY_<suffix>)
//
// A button held on any controller holds its key; a button of no line presses nothing.
#pragma once

// clang-format off
#define KIT_ENUMERATE_PAD_BUTTONS(KIT_PAD_BUTTON) \
    KIT_PAD_BUTTON(A,             0,  UP)     /* bet the maximum, then pull the lever */ \
    KIT_PAD_BUTTON(X,             2,  LEFT)   /* stop the left reel */ \
    KIT_PAD_BUTTON(Y,             3,  DOWN)   /* stop the centre reel */ \
    KIT_PAD_BUTTON(B,             1,  RIGHT)  /* stop the right reel */ \
    KIT_PAD_BUTTON(LEFTSHOULDER,  4,  3)      /* bet the maximum */ \
    KIT_PAD_BUTTON(RIGHTSHOULDER, 5,  UP)     /* the lever */ \
    KIT_PAD_BUTTON(START,         9,  M)      /* open or close the menu */ \
    KIT_PAD_BUTTON(BACK,          8,  ESCAPE) /* close the menu; quit on the game screen */ \
    KIT_PAD_BUTTON(DPAD_UP,       12, UP)     /* the d-pad: the arrow keys (menu pages) */ \
    KIT_PAD_BUTTON(DPAD_DOWN,     13, DOWN) \
    KIT_PAD_BUTTON(DPAD_LEFT,     14, LEFT) \
    KIT_PAD_BUTTON(DPAD_RIGHT,    15, RIGHT)
// clang-format on

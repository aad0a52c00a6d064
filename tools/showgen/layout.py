"""Where everything sits on the 1920 x 1080 game screen.

The screen follows the touch layout of the game's input layer: the reel columns x 283-628,
629-974 and 975-1320 from y 318 down stop the reels; the bet buttons at x 103-256 (maximum bet
y 372-501, 2 y 524-653, 1 y 676-805); everything else left of x 1603 below y 318 pulls the lever;
the menu button at x 1611-1914, y 990-1063. The pictures, the effect script and the screenshots
all take their positions from here.
"""

W, H = 1920, 1080

# Reels: three symbols of 320 x 180 per window, 13 pixels inside each 346-pixel column.
SYM_W, SYM_H = 320, 180
REEL_COLUMNS = [(283, 628), (629, 974), (975, 1320)]
REEL_X = [296, 642, 988]
REEL_Y = 330
REEL_WINDOW = (283, 318, 1321, 882)     # x1, y1, x2, y2 of the whole reel window frame
ROW_Y = [REEL_Y + SYM_H // 2 + SYM_H * r for r in range(3)]  # centres of the three rows

# Bet buttons (x1, y1, x2, y2), exactly the touch regions.
BET_BUTTONS = {"max": (103, 372, 257, 502), "2": (103, 524, 257, 654), "1": (103, 676, 257, 806)}

# The bonus notice lamp, a big lantern bottom left.
NOTICE_LAMP = (52, 826, 260, 1066)

# Stop buttons under the reels (drawn only; the whole column is the touch region).
STOP_Y = (896, 952)
STOP_W = 210

# The panel under the stop buttons: credit, bet lamps, payout.
INFO_PANEL = (283, 962, 1321, 1068)
CREDIT_WINDOW = (306, 978, 500, 1058)     # two digits
PAYOUT_WINDOW = (1104, 978, 1298, 1058)   # two digits
NUM_LABEL_W = 84                          # label left of the digits
NUM_DIGIT_W, NUM_DIGIT_H, NUM_STEP = 48, 72, 50


def num_digits_pos(window):
    """Top left of the first of the two digits in a credit or payout window."""
    x1, y1, x2, y2 = window
    return x1 + NUM_LABEL_W + 8, y1 + 4


INFO_LAMPS = [("1", 540), ("2", 624), ("3", 708), ("START", 818), ("REPLAY", 960)]  # label, centre x
INFO_LAMP_Y = (990, 1046)

# The lever, right of the reels.
LEVER_KNOB = (1470, 560)
LEVER_BASE = (1380, 700, 1560, 960)

# Data counter on the right, menu button below it.
DATA_PANEL = (1611, 318, 1915, 980)
MENU_BUTTON = (1611, 990, 1915, 1064)

# Top panel with the logo and, during a bonus, its counters.
TOP_PANEL = (16, 12, 1904, 300)

# Digit cells of the number sheet.
DIGIT_W, DIGIT_H = 56, 96

# Pay lines: (row of reel 0, row of reel 1, row of reel 2).
LINES = {"top": (0, 0, 0), "middle": (1, 1, 1), "bottom": (2, 2, 2), "down": (0, 1, 2), "up": (2, 1, 0)}
# The lines of each bet in the order of their bits in "payoutLine".
BET_LINES = {1: ["middle"], 2: ["top", "middle", "bottom"], 3: ["top", "middle", "bottom", "down", "up"]}
# Line markers beside the reel window: (line, row on the left, row on the right, bet that opens it)
LINE_MARKERS = [("top", 0, 0, 2), ("middle", 1, 1, 1), ("bottom", 2, 2, 2), ("down", 0, 2, 3), ("up", 2, 0, 3)]
MARKER_LEFT_X = 262
MARKER_RIGHT_X = 1322
MARKER_W, MARKER_H = 20, 40
MARKER_DIAG_DY = 46   # diagonal markers sit this far beyond the top and bottom row markers

# Data counter rows: (label, y of the digits' top)
DATA_ROWS_Y = 360


def marker_y(line, side):
    """Top of the marker of `line` on side 0 (left) or 1 (right)."""
    for name, rl, rr, _ in LINE_MARKERS:
        if name == line:
            row = rl if side == 0 else rr
            y = ROW_Y[row] - MARKER_H // 2
            if name in ("down", "up"):
                y += -MARKER_DIAG_DY if row == 0 else MARKER_DIAG_DY
            return y
    raise KeyError(line)

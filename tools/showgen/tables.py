"""Text files of the show: font data files, the licence text, the reach-pattern collection, the
bonus-type table and the how-to list."""
import os

SYMBOLS = ["red lantern", "firework", "wind chime", "goldfish", "candy apple", "wave", "moon"]
LANTERN, FIREWORK, CHIME, GOLDFISH, APPLE, WAVE, MOON = range(7)

FONTS = {
    # file name: (comment, family, size, edge)
    "systemFont.font": ("The loading screen's font: IPA Gothic, 32 pixels, no edge", "IPAGothic", 32, 0),
    "menuTitleFont.font": ("Menu page titles: IPA Gothic, 38 pixels, a 2-pixel outline", "IPAGothic", 38, 2),
    "menuDataFont.font": ("Small menu text (licence lines 21 pixels apart): IPA Gothic, 18 pixels", "IPAGothic", 18, 0),
    "menuDataFontMid.font": ("Larger menu text (bonus-history rows 50 pixels apart): IPA Gothic, 27 pixels",
                             "IPAGothic", 27, 0),
}


def font_file(name):
    comment, family, size, edge = FONTS[name]
    return "// %s\nfont,%s\nsize,%d\nedge,%d\n" % (comment, family, size, edge)


def read_strips(machine_dir):
    strips = {}
    with open(os.path.join(machine_dir, "data/slot/strips.csv"), encoding="utf-8") as f:
        for line in f:
            parts = [p.strip() for p in line.split("//")[0].split(",")]
            if parts and parts[0] == "#strip":
                strips[int(parts[1])] = [int(p) for p in parts[2:] if p != ""]
    return [strips[k] for k in sorted(strips)]


# ------------------------------------------------------------------------------------------
# Reach-pattern collection
# ------------------------------------------------------------------------------------------
def R():
    return ("R",)


def H():
    return ("H",)


def rows(top=None, mid=None, bot=None):
    """Allowed symbol per row (None: any); a tuple ('not', s) allows every symbol but s."""
    return ("*", [top, mid, bot])


def pos(n):
    return ("pos", n)


def E(name, reels, bet=3, mode=0, left_first=False, ng=True, hint=False):
    return {"name": name, "reels": reels, "bet": bet, "mode": mode, "left_first": left_first, "ng": ng, "hint": hint}


def line_rows(line, sym):
    out = []
    for r in line:
        pattern = [None, None, None]
        pattern[r] = sym
        out.append(rows(*pattern))
    return out


def reach(line, sym, spinning=2):
    reels = line_rows(line, sym)
    reels[spinning] = R()
    return reels


TOP, MID, BOT, DOWN, UP = (0, 0, 0), (1, 1, 1), (2, 2, 2), (0, 1, 2), (2, 1, 0)

COLLECTION = [
    E("LANTERN REACH MIDDLE", reach(MID, LANTERN), hint=True),
    E("LANTERN REACH TOP", reach(TOP, LANTERN)),
    E("LANTERN REACH BOTTOM", reach(BOT, LANTERN)),
    E("LANTERN REACH FALLING", reach(DOWN, LANTERN)),
    E("LANTERN REACH RISING", reach(UP, LANTERN)),
    E("LANTERN REACH FROM RIGHT", reach(MID, LANTERN, spinning=0)),
    E("FIREWORK REACH MIDDLE", reach(MID, FIREWORK), hint=True),
    E("FIREWORK REACH TOP", reach(TOP, FIREWORK)),
    E("FIREWORK REACH BOTTOM", reach(BOT, FIREWORK)),
    E("FIREWORK REACH FALLING", reach(DOWN, FIREWORK)),
    E("FIREWORK REACH RISING", reach(UP, FIREWORK)),
    E("GOLDFISH REACH MIDDLE", reach(MID, GOLDFISH)),
    # A bonus line-up itself starts a game mode, and wins of a game that changes the mode are not
    # collected, so the bonus entries are the reaches of the other stop orders.
    E("LANTERN REACH, MIDDLE LAST", reach(MID, LANTERN, spinning=1), hint=True),
    E("LANTERN SLOPE FROM RIGHT", reach(DOWN, LANTERN, spinning=0)),
    E("FIREWORK REACH, MIDDLE LAST", reach(MID, FIREWORK, spinning=1), hint=True),
    E("FIREWORK RISE FROM RIGHT", reach(UP, FIREWORK, spinning=0)),
    E("GOLDFISH IN THE MIDDLE", line_rows(MID, GOLDFISH), ng=False),
    E("GOLDFISH ON TOP", line_rows(TOP, GOLDFISH), ng=False),
    E("CHIMES ON THE SLOPE", line_rows(DOWN, CHIME), ng=False),
    E("APPLE ON TOP, LEFT FIRST", [rows(APPLE, None, None), H(), H()], left_first=True, ng=False),
    E("APPLE IN THE MIDDLE", [rows(None, APPLE, None), H(), H()], left_first=True, ng=False),
    E("FULL MOON NIGHT", line_rows(MID, MOON)),
    E("LANTERN, FIREWORK, LANTERN", [rows(None, LANTERN, None), rows(None, FIREWORK, None), rows(None, LANTERN, None)]),
    E("THE TIDE TURNS", [rows(None, CHIME, None), rows(None, CHIME, None), rows(None, WAVE, None)], ng=False),
    E("START OF THE STRIPS", [pos(0), pos(0), pos(0)]),
    E("NO WAVE IN SIGHT", [rows(("not", WAVE), ("not", WAVE), ("not", WAVE))] * 3),
    E("JAC-IN REACH", reach(MID, WAVE), mode=1, ng=False, hint=True),
    E("REG: WAVE AND CHIMES", [rows(None, WAVE, None), rows(None, CHIME, None), rows(None, CHIME, None)],
      bet=1, mode=2, ng=False),
    E("JAC: WAVE AND CHIMES", [rows(None, WAVE, None), rows(None, CHIME, None), rows(None, CHIME, None)],
      bet=1, mode=3, ng=False),
]

# Flags during which an entry without "T" in its NG column does not count: the plain miss.
HAZURE_NG = [0]


def _mask(pattern):
    if pattern is None:
        return "*"
    if isinstance(pattern, tuple) and pattern[0] == "not":
        return str(-(1 << pattern[1]))
    return str(1 << pattern)


def collection_csv(list_index, secret_index, secret_rect, pic_rects):
    out = ["// Lantern Tide: the reach-pattern collection (written by tools/make_machine_show.py).",
           "// #colle,<picture x>,<y>,<width>,<height>,<left reel first>,<counts on a miss>,<bet>,<game mode>,",
           "//   <hint>, then per reel: R spinning | H stopped | * and three row masks (bit k = symbol k) | a stop position",
           "// Symbols: 0 red lantern, 1 firework, 2 wind chime, 3 goldfish, 4 candy apple, 5 wave, 6 moon.",
           "#reelNum,3",
           "#listImg,%d" % list_index,
           "#secretImg,%d,%d,%d,%d,%d" % ((secret_index,) + tuple(secret_rect)),
           "#HazureNG," + ",".join(str(f) for f in HAZURE_NG)]
    for k, e in enumerate(COLLECTION):
        cols = ["#colle"] + [str(v) for v in pic_rects[k]]
        cols += ["T" if e["left_first"] else "F", "T" if e["ng"] else "F", str(e["bet"]), str(e["mode"]),
                 "T" if e["hint"] else "F"]
        for pattern in e["reels"]:
            if pattern[0] == "R":
                cols += ["R", "", "", ""]
            elif pattern[0] == "H":
                cols += ["H", "", "", ""]
            elif pattern[0] == "pos":
                cols += [str(pattern[1]), "", "", ""]
            else:
                cols += ["*"] + [_mask(s) for s in pattern[1]]
        out.append("// %d: %s" % (k + 1, e["name"].lower()))
        out.append(",".join(cols))
    return "\n".join(out) + "\n"


def picture_cells(entry, strips):
    """What the entry's picture shows, reel by reel: 'spin', or three rows of symbol or 'any'."""
    out = []
    for r, pattern in enumerate(entry["reels"]):
        if pattern[0] == "R":
            out.append("spin")
        elif pattern[0] == "H":
            out.append(["any", "any", "any"])
        elif pattern[0] == "pos":
            s = strips[r]
            out.append([s[(pattern[1] + i) % len(s)] for i in range(3)])
        else:
            out.append([("any" if v is None or isinstance(v, tuple) else v) for v in pattern[1]])
    return out


# ------------------------------------------------------------------------------------------
# Bonus types and how-to list
# ------------------------------------------------------------------------------------------
def bonus_type_csv(icon_index, icon_w, icon_h):
    lines = ["// Lantern Tide: icons of the bonus history (written by tools/make_machine_show.py).",
             "// #bonusType,<bonus type = payout effect of the starting win>,<picture>,<x>,<y>,<width>,<height>",
             "// 8 BIG, 7 REG, 6 JAC-in, 5 JAC (the payout effects of data/slot/cast.csv)"]
    for k, bonus_type in enumerate((8, 7, 6, 5)):
        lines.append("#bonusType,%d,%d,%d,0,%d,%d" % (bonus_type, icon_index, k * icon_w, icon_w, icon_h))
    return "\n".join(lines) + "\n"


def howto_csv(indices):
    lines = ["// Lantern Tide: the pictures of the how-to-play page, in order (written by tools/make_machine_show.py)."]
    lines += ["#howto,%d" % i for i in indices]
    return "\n".join(lines) + "\n"


# ------------------------------------------------------------------------------------------
# Licence text
# ------------------------------------------------------------------------------------------
ZLIB = """This software is provided 'as-is', without any express or implied
warranty. In no event will the authors be held liable for any damages
arising from the use of this software.

Permission is granted to anyone to use this software for any purpose,
including commercial applications, and to alter it and redistribute it
freely, subject to the following restrictions:

1. The origin of this software must not be misrepresented; you must not
   claim that you wrote the original software. If you use this software
   in a product, an acknowledgment in the product documentation would be
   appreciated but is not required.
2. Altered source versions must be plainly marked as such, and must not be
   misrepresented as being the original software.
3. This notice may not be removed or altered from any source distribution."""

FONTCONFIG = """Permission to use, copy, modify, distribute, and sell this software and its
documentation for any purpose is hereby granted without fee, provided that
the above copyright notice appear in all copies and that both that copyright
notice and this permission notice appear in supporting documentation, and
that the name of the author(s) not be used in advertising or publicity
pertaining to distribution of the software without specific, written prior
permission. The authors make no representations about the suitability of
this software for any purpose. It is provided "as is" without express or
implied warranty.

THE AUTHOR(S) DISCLAIMS ALL WARRANTIES WITH REGARD TO THIS SOFTWARE,
INCLUDING ALL IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS, IN NO
EVENT SHALL THE AUTHOR(S) BE LIABLE FOR ANY SPECIAL, INDIRECT OR
CONSEQUENTIAL DAMAGES OR ANY DAMAGES WHATSOEVER RESULTING FROM LOSS OF USE,
DATA OR PROFITS, WHETHER IN AN ACTION OF CONTRACT, NEGLIGENCE OR OTHER
TORTIOUS ACTION, ARISING OUT OF OR IN CONNECTION WITH THE USE OR
PERFORMANCE OF THIS SOFTWARE."""


# The Credits / Licenses page around the program's own licence.
CREDITS_BEFORE = [
    "LANTERN TIDE  -  pachislot simulator",
    "Credits and licences. Up / Down scroll this page, Left / Right change the page.",
    "",
    "CREDITS",
    "Program, machine rules, pictures, sounds, music and texts: the pachislot simulator",
    "authors. All pictures and sounds of the machine are original, drawn and synthesised",
    "by tools/make_machine_show.py. The program uses the libraries and the font below.",
    "",
    "================================================================================",
    "THE PROGRAM AND THE MACHINE  -  MIT License",
    "================================================================================",
]
CREDITS_AFTER = [
    "",
    "================================================================================",
    "SDL2 (Simple DirectMedia Layer)  -  zlib License",
    "================================================================================",
    "Window, input and sound output.",
    "Copyright (C) 1997-2023 Sam Lantinga <slouken@libsdl.org>",
    "",
    ZLIB,
    "",
    "================================================================================",
    "SDL2_image  -  zlib License",
    "================================================================================",
    "Loading of the PNG pictures.",
    "Copyright (C) 1997-2023 Sam Lantinga <slouken@libsdl.org>",
    "",
    "Distributed under the same zlib License as SDL2 (text above). SDL2_image uses libpng",
    "(libpng License), zlib (zlib License, Copyright (C) 1995-2022 Jean-loup Gailly and",
    "Mark Adler) and libjpeg-turbo (IJG License and BSD-style licences): this software is",
    "based in part on the work of the Independent JPEG Group.",
    "",
    "================================================================================",
    "FreeType  -  The FreeType Project License (FTL)",
    "================================================================================",
    "Drawing of the menu text.",
    "Portions of this software are copyright (C) 2023 The FreeType Project",
    "(www.freetype.org). All rights reserved.",
    "",
    "Summary of the FTL: FreeType may be used, modified and distributed, also in commercial",
    "products, free of charge, provided that the use of FreeType is acknowledged in the",
    "documentation of the product (the line above does so) and that modified versions are",
    "not misrepresented as the original. FreeType comes without any warranty; its authors",
    "and copyright holders are not liable for any damage from its use. FreeType is offered",
    "under a choice of the FTL or the GNU GPL version 2; this program uses it under the FTL.",
    "",
    "================================================================================",
    "Fontconfig  -  MIT-style licence",
    "================================================================================",
    "Finding the installed fonts.",
    "Copyright (C) 2000, 2001, 2002, 2003, 2004, 2006, 2007 Keith Packard",
    "Copyright (C) 2005 Patrick Lam",
    "Copyright (C) 2008, 2009 Red Hat, Inc.",
    "Copyright (C) 2008 Danilo Segan",
    "Copyright (C) 2012 Google, Inc.",
    "",
    FONTCONFIG,
    "",
    "Fontconfig uses the Expat XML parser (MIT License, Copyright (C) 1998-2000 Thai Open",
    "Source Software Center Ltd and Clark Cooper, Copyright (C) 2001-2022 Expat maintainers).",
    "",
    "================================================================================",
    "libsndfile  -  GNU Lesser General Public License, version 2.1 or later",
    "================================================================================",
    "Reading of the sound files.",
    "Copyright (C) 1999-2023 Erik de Castro Lopo and the libsndfile contributors.",
    "",
    "libsndfile is free software: you can redistribute it and/or modify it under the terms",
    "of the GNU Lesser General Public License as published by the Free Software Foundation,",
    "either version 2.1 of the License, or (at your option) any later version. It is",
    "distributed in the hope that it will be useful, but WITHOUT ANY WARRANTY; without even",
    "the implied warranty of MERCHANTABILITY or FITNESS FOR A PARTICULAR PURPOSE.",
    "This program links libsndfile as an unmodified shared library from Debian, so it can",
    "be replaced by any compatible version; its source is available from the libsndfile",
    "project and from Debian (package libsndfile1). The full licence text is in",
    "/usr/share/common-licenses/LGPL-2.1 on Debian systems.",
    "libsndfile in turn uses libogg, libvorbis, libFLAC and libopus (BSD-style licences,",
    "Copyright (C) Xiph.Org Foundation and others), and mpg123 and LAME (GNU LGPL).",
    "",
    "================================================================================",
    "IPAGothic font  -  IPA Font License Agreement v1.0",
    "================================================================================",
    "The menu text and the loading screen. Copyright (C) Information-technology Promotion",
    "Agency, Japan (IPA). The font is not part of this program: it is the IPAGothic font",
    "installed from Debian's package fonts-ipafont-gothic, used as it is.",
    "",
    "Summary of the IPA Font License Agreement v1.0: the licensed font may be used, copied",
    "and redistributed, also embedded in documents and programs, free of charge. Derived",
    "fonts must be released under this same agreement and must not carry the names of the",
    "original font. Whoever redistributes the font or a derived font must include the",
    "agreement with it. The font is provided without any warranty, and IPA is not liable",
    "for any damage from its use. The full agreement comes with the Debian package, in",
    "/usr/share/doc/fonts-ipafont-gothic/copyright.",
    "",
    "When IPAGothic is missing, the program draws its text with Noto Sans CJK (package",
    "fonts-noto-cjk, Copyright (C) 2014-2021 Adobe, SIL Open Font License 1.1), a font",
    "that may be used, changed and redistributed with programs, but not sold by itself.",
    "",
    "Thank you for playing.",
]


def licence_text(our_licence):
    """The Credits / Licenses page: 20 lines per step, 28 on screen, each at most 90 characters."""
    parts = CREDITS_BEFORE + [our_licence.rstrip("\n")] + CREDITS_AFTER
    text = "\n".join(parts) + "\n"
    for line in text.split("\n"):
        assert len(line) <= 92, line
    return text

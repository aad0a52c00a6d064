#!/usr/bin/env python3
"""Writes the show of the bundled machine, Lantern Tide: every picture, sound, font data file,
table and the effect script, from code, the same bytes on every run (Python 3 standard library
only; about a minute and a half).

    python3 tools/make_machine_show.py [MACHINE_DIR] [--only GROUP ...] [--launch-list]

MACHINE_DIR defaults to machine/ beside tools/. GROUP is one of: reels, cabinet, effects, menu,
sounds, text (default: all), or one file of the show (data/img/lamps.png). --launch-list prints
the launch-list and system-data lines the show needs and exits; --help and --version print this
text and the project's version. Exit codes: 0 written, 1 a file could not be read or written,
2 a wrong command line.

Written, relative to MACHINE_DIR:
  data/img/      symbols (the reel symbols, 320 x 180 each, in the layout data/slot/reel.csv names),
                 the cabinet (bg_normal) and the top panels of the bonuses (top_big, top_reg,
                 top_jac), the seven-segment digits, the lit lamps, glows and pay-line beams,
                 banners, the firework burst animation, the light sweep, the drum shading, the
                 glass, and the colour maps (cmaps, a pixel picture)
  data/menu/     the menu panel, the stop- and bonus-history backings, the reels for the menu,
                 the bonus-type icons, four how-to-play pages and the collection pictures
  data/snd/      bet, lever, reel start, three reel stops, reach, chance, coin, replay, bonus
                 notice, two fanfares, the end of a bonus, and the BIG and REG music (looping
                 after a drum intro)
  data/font/     systemFont, menuTitleFont, menuDataFont, menuDataFontMid
  data/show/     effect.csv, collection.csv, bonusType.csv, howto.csv, license.txt

The effect script and the tables refer to files by their IndexNo in
data/launchData/gameMain.act, which is read to find them; files missing from it are reported
(with the lines to append) and numbered as if appended in the order below.
"""
import functools
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from showgen import LAUNCH_LIST, art_cabinet, art_fx, art_menu, art_symbols, layout, script, sounds, tables  # noqa: E402
from showgen.raster import Canvas  # noqa: E402

# (variable name in the effect script or key, launch-list type, background load, path, sound keep mode)
ENTRIES = [
    ("pSymbols", 0, 1, "data/img/symbols.png"),
    ("pBg", 0, 1, "data/img/bg_normal.png"),
    ("pTopBig", 0, 1, "data/img/top_big.png"),
    ("pTopReg", 0, 1, "data/img/top_reg.png"),
    ("pTopJac", 0, 1, "data/img/top_jac.png"),
    ("pDigits", 0, 1, "data/img/digits.png"),
    ("pLamps", 0, 1, "data/img/lamps.png"),
    ("pGlows", 0, 1, "data/img/glows.png"),
    ("pBanners", 0, 1, "data/img/banners.png"),
    ("pBurst", 0, 1, "data/img/burst.png"),
    ("pLight", 0, 1, "data/img/light.png"),
    ("pShade", 0, 1, "data/img/shade.png"),
    ("pGlass", 0, 1, "data/img/glass.png"),
    ("pCmaps", 6, 0, "data/img/cmaps.png"),
    ("sBet", 1, 1, "data/snd/bet.wav", 0),
    ("sLever", 1, 1, "data/snd/lever.wav", 0),
    ("sReelStart", 1, 1, "data/snd/reelstart.wav", 0),
    ("sStop1", 1, 1, "data/snd/stop1.wav", 0),
    ("sStop2", 1, 1, "data/snd/stop2.wav", 0),
    ("sStop3", 1, 1, "data/snd/stop3.wav", 0),
    ("sReach", 1, 1, "data/snd/reach.wav", 0),
    ("sChance", 1, 1, "data/snd/chance.wav", 0),
    ("sCoin", 1, 1, "data/snd/coin.wav", 0),
    ("sReplay", 1, 1, "data/snd/replay.wav", 0),
    ("sNotice", 1, 1, "data/snd/notice.wav", 0),
    ("sFanfareBig", 1, 1, "data/snd/fanfare_big.wav", 0),
    ("sFanfareReg", 1, 1, "data/snd/fanfare_reg.wav", 0),
    ("sBonusEnd", 1, 1, "data/snd/bonus_end.wav", 0),
    ("sMusicBig", 1, 1, "data/snd/music_big.wav", 0),
    ("sMusicReg", 1, 1, "data/snd/music_reg.wav", 0),
    ("effect", 3, 0, "data/show/effect.csv"),
    ("collection", 3, 0, "data/show/collection.csv"),
    ("MenuBonusType", 3, 0, "data/show/bonusType.csv"),
    ("howtoList", 3, 0, "data/show/howto.csv"),
    ("license", 3, 0, "data/show/license.txt"),
    ("menuBase", 0, 1, "data/menu/menuBase.png"),
    ("ReelHistoryBase", 0, 1, "data/menu/reelHistoryBase.png"),
    ("BonusHistoryBase", 0, 1, "data/menu/bonusHistoryBase.png"),
    ("ReelForMenu", 0, 1, "data/menu/reelForMenu.png"),
    ("bonusIcons", 0, 1, "data/menu/bonusIcons.png"),
    ("howto1", 0, 1, "data/menu/howto1.png"),
    ("howto2", 0, 1, "data/menu/howto2.png"),
    ("howto3", 0, 1, "data/menu/howto3.png"),
    ("howto4", 0, 1, "data/menu/howto4.png"),
    ("collectionList", 0, 1, "data/menu/collection.png"),
    ("menuTitleFont", 7, 0, "data/font/menuTitleFont.font"),
    ("menuDataFont", 7, 0, "data/font/menuDataFont.font"),
    ("menuDataFontMid", 7, 0, "data/font/menuDataFontMid.font"),
]
SYSDATA = ["effect", "collection", "menuBase", "menuTitleFont", "menuDataFont", "menuDataFontMid", "license",
           "howtoList", "ReelHistoryBase", "BonusHistoryBase", "ReelForMenu", "MenuBonusType"]
GROUPS = ["reels", "cabinet", "effects", "menu", "sounds", "text"]
SOUND_FILES = [e[3][len("data/snd/"):] for e in ENTRIES if e[3].startswith("data/snd/")]


def read_launch_list(machine):
    path = os.path.join(machine, LAUNCH_LIST)
    paths = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            cols = line.rstrip("\r\n").split(",")
            if cols and cols[0] == "#MainFile" and len(cols) >= 4:
                paths.append(cols[3])
    return paths


def index_numbers(machine, quiet=False):
    paths = read_launch_list(machine)
    res = {}
    missing = []
    for e in ENTRIES:
        if e[3] in paths:
            res[e[0]] = paths.index(e[3])
        else:
            missing.append(e)
    next_index = len(paths)
    for e in missing:
        res[e[0]] = next_index
        next_index += 1
    if missing and not quiet:
        print("warning: %d files are not in the launch list yet; append these lines to "
              "%s:" % (len(missing), LAUNCH_LIST), file=sys.stderr)
        for line in launch_lines(missing):
            print("  " + line, file=sys.stderr)
    return res


def launch_lines(entries):
    out = []
    for e in entries:
        if e[1] == 1:
            out.append("#MainFile,%d,%d,%s,%d" % (e[1], e[2], e[3], e[4]))
        else:
            out.append("#MainFile,%d,%d,%s" % (e[1], e[2], e[3]))
    return out


class Parts:
    """What several outputs are made from, each made once, when first needed."""

    def __init__(self, machine, here):
        self.machine = machine
        self.here = here

    @functools.cached_property
    def res(self):
        return index_numbers(self.machine)

    @functools.cached_property
    def strips(self):
        return tables.read_strips(self.machine)

    @functools.cached_property
    def cells(self):
        return [art_symbols.symbol_cell(k) for k in range(7)]

    @functools.cached_property
    def bg(self):
        return art_cabinet.background("normal")

    @functools.cached_property
    def howto(self):
        return art_menu.howto_pages(self.bg, self.cells, None)

    @functools.cached_property
    def lamps(self):
        return art_cabinet.lamp_sheet()

    @functools.cached_property
    def glows(self):
        return art_cabinet.glow_sheet()

    @functools.cached_property
    def banners(self):
        return art_fx.banner_sheet()

    @functools.cached_property
    def cmaps(self):
        return art_fx.colour_maps()

    @functools.cached_property
    def tracks(self):
        """(file name, Track, loop start in ms or None) of every sound."""
        return [make() for make in sounds.ALL]

    @functools.cached_property
    def loops(self):
        keys = {"bet.wav": "sBet", "music_big.wav": "sMusicBig", "music_reg.wav": "sMusicReg"}
        return {keys.get(name): loop for name, track, loop in self.tracks if loop is not None}


# The collection pictures sit in one sheet, eight a row, the secret picture after them.
COLLECTION_PER_ROW = 8


def collection_rect(k):
    per_row = COLLECTION_PER_ROW
    return ((k % per_row) * art_menu.COLLE_W, (k // per_row) * art_menu.COLLE_H, art_menu.COLLE_W, art_menu.COLLE_H)


def collection_sheet(p):
    slot = len(tables.COLLECTION)
    minis = art_menu.mini_cells(p.cells)
    rows = (slot + COLLECTION_PER_ROW) // COLLECTION_PER_ROW
    sheet = Canvas(COLLECTION_PER_ROW * art_menu.COLLE_W, rows * art_menu.COLLE_H, (0, 0, 0), 0.0)
    for k, entry in enumerate(tables.COLLECTION):
        pattern = {"name": entry["name"], "reels": tables.picture_cells(entry, p.strips)}
        sheet.blit(art_menu.collection_picture(pattern, minis), *collection_rect(k)[:2])
    sheet.blit(art_menu.secret_picture(), *collection_rect(slot)[:2])
    return sheet


# (group, file, channels, the picture from the Parts), in the order they are written.
PICTURES = [
    ("reels", "data/img/symbols.png", 3, lambda p: art_symbols.symbol_sheet(p.cells)),
    ("cabinet", "data/img/bg_normal.png", 3, lambda p: p.bg),
] + [("cabinet", "data/img/top_%s.png" % theme, 3, lambda p, theme=theme: art_cabinet.top_scene(theme))
     for theme in ("big", "reg", "jac")] + [
    ("cabinet", "data/img/digits.png", 3, lambda p: art_cabinet.digit_sheet()),
    ("cabinet", "data/img/lamps.png", 4, lambda p: p.lamps[0].crop(0, 0, 1000, 490)),
    ("cabinet", "data/img/glows.png", 3, lambda p: p.glows[0]),
    ("cabinet", "data/img/shade.png", 3, lambda p: art_cabinet.reel_shade()),
    ("cabinet", "data/img/glass.png", 3, lambda p: art_cabinet.reel_glass()),
    ("effects", "data/img/banners.png", 3, lambda p: p.banners[0]),
    ("effects", "data/img/burst.png", 3, lambda p: art_fx.burst_sheet()),
    ("effects", "data/img/light.png", 3, lambda p: art_fx.light_sweep()),
    ("effects", "data/img/cmaps.png", 3, lambda p: p.cmaps[0]),
    ("menu", "data/menu/menuBase.png", 4, lambda p: art_menu.menu_base()),
    ("menu", "data/menu/reelHistoryBase.png", 4, lambda p: art_menu.reel_history_base()),
    ("menu", "data/menu/bonusHistoryBase.png", 4, lambda p: art_menu.bonus_history_base()),
    ("menu", "data/menu/reelForMenu.png", 3,
     lambda p: art_menu.reel_for_menu(art_menu.menu_symbol_cells(p.cells), p.strips)),
    ("menu", "data/menu/bonusIcons.png", 4, lambda p: art_menu.bonus_icons()),
] + [("menu", "data/menu/howto%d.png" % (k + 1), 4, lambda p, k=k: p.howto[k]) for k in range(4)] + [
    ("menu", "data/menu/collection.png", 4, collection_sheet),
]


def effect_script(p):
    script_res = {k: v for k, v in p.res.items() if k[0] in "ps" and k[1].isupper()}
    return script.build(script_res, p.loops, p.lamps[1], p.glows[1], p.banners[1], p.cmaps[1])


def licence(p):
    with open(os.path.join(p.here, "..", "LICENSE"), encoding="utf-8") as f:
        return tables.licence_text(f.read())


def collection_table(p):
    res = p.res
    return tables.collection_csv(res["collectionList"], res["collectionList"], collection_rect(len(tables.COLLECTION)),
                                 [collection_rect(k) for k in range(len(tables.COLLECTION))])


# (file, its text from the Parts), in the order they are written (the "text" group).
TEXTS = [("data/font/" + name, lambda p, name=name: tables.font_file(name)) for name in tables.FONTS] + [
    ("data/show/license.txt", licence),
    ("data/show/collection.csv", collection_table),
    ("data/show/bonusType.csv", lambda p: tables.bonus_type_csv(p.res["bonusIcons"], art_menu.ICON_W, art_menu.ICON_H)),
    ("data/show/howto.csv", lambda p: tables.howto_csv([p.res["howto%d" % k] for k in range(1, 5)])),
    ("data/show/effect.csv", effect_script),
]


def write_text(machine, rel, text):
    path = os.path.join(machine, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def write_pictures(p, wanted):
    for group, rel, channels, make in PICTURES:
        if wanted(group, rel):
            make(p).save(os.path.join(p.machine, rel), channels)
            print("  " + rel, flush=True)


def write_sounds(p, wanted):
    for name, track, loop in p.tracks:
        if wanted("sounds", "data/snd/" + name):
            track.save(os.path.join(p.machine, "data/snd", name), sounds.PEAK_DB[name])
            print("  data/snd/" + name, flush=True)


def write_texts(p, wanted):
    written = [rel for rel, make in TEXTS if wanted("text", rel)]
    for rel, make in TEXTS:
        if rel in written:
            write_text(p.machine, rel, make(p))
    if written:
        print("  data/font/*.font, data/show/*" if len(written) == len(TEXTS) else "  " + ", ".join(written),
              flush=True)


OPTIONS = ("--only", "--launch-list", "--help", "--version")


def usage_error(text):
    print("make_machine_show.py: error: %s" % text, file=sys.stderr)
    sys.exit(2)


def project_version(here):
    with open(os.path.join(here, "..", "CMakeLists.txt"), encoding="utf-8") as f:
        match = re.search(r"project\(\w+ VERSION ([0-9.]+)", f.read())
    return match.group(1) if match else "unknown"


def parse_args(argv):
    """(machine folder, the groups and files asked for, --launch-list)."""
    for a in argv:
        if a.startswith("--") and a not in OPTIONS:
            usage_error("unknown option %s (--help lists them)" % a)
    args = [a for a in argv if not a.startswith("--")]
    only = []
    if "--only" in argv:
        i = argv.index("--only")
        only = [a for a in argv[i + 1:] if not a.startswith("--")]
        args = [a for a in args if a not in only]
    here = os.path.dirname(os.path.abspath(__file__))
    machine = args[0] if args else os.path.join(here, "..", "machine")
    files = ([rel for _, rel, _, _ in PICTURES] + ["data/snd/" + name for name in SOUND_FILES]
             + [rel for rel, _ in TEXTS])
    for g in only:
        if g not in GROUPS and g not in files:
            usage_error("unknown group %r (one of %s, or a file the show has)" % (g, ", ".join(GROUPS)))
    return machine, only, "--launch-list" in argv


def print_launch_list(machine):
    print("\n".join(launch_lines(ENTRIES)))
    res = index_numbers(machine, quiet=True)
    for key in SYSDATA:
        print("#sysData,%s,%d" % (key, res[key]))


def main(argv):
    if "--help" in argv:
        print(__doc__.strip())
        return 0
    if "--version" in argv:
        print("make_machine_show.py %s" % project_version(os.path.dirname(os.path.abspath(__file__))))
        return 0
    machine, only, launch_list = parse_args(argv)
    if launch_list:
        print_launch_list(machine)
        return 0
    p = Parts(machine, os.path.dirname(os.path.abspath(__file__)))
    p.res  # the launch list's warning first

    def wanted(group, rel):
        return not only or group in only or rel in only

    write_pictures(p, wanted)
    write_sounds(p, wanted)
    write_texts(p, wanted)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env python3
"""Writes the show of the bundled machine, Lantern Tide: every picture, sound, font data file,
table and the effect script, from code, the same bytes on every run (Python 3 standard library
only; about three minutes).

    python3 tools/make_machine_show.py [MACHINE_DIR] [--only GROUP ...] [--launch-list]

MACHINE_DIR defaults to machine/ beside tools/. GROUP is one of: reels, cabinet, effects, menu,
sounds, text (default: all). --launch-list prints the launch-list and system-data lines the show
needs and exits.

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
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from showgen import art_cabinet, art_fx, art_menu, art_symbols, layout, script, sounds, tables  # noqa: E402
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


def read_launch_list(machine):
    path = os.path.join(machine, "data/launchData/gameMain.act")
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
              "data/launchData/gameMain.act:" % len(missing), file=sys.stderr)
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


def write_text(machine, rel, text):
    path = os.path.join(machine, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def save(machine, rel, canvas, channels):
    canvas.save(os.path.join(machine, rel), channels)
    print("  " + rel, flush=True)


def main(argv):
    args = [a for a in argv if not a.startswith("--")]
    only = []
    if "--only" in argv:
        i = argv.index("--only")
        only = [a for a in argv[i + 1:] if not a.startswith("--")]
        args = [a for a in args if a not in only]
    here = os.path.dirname(os.path.abspath(__file__))
    machine = args[0] if args else os.path.join(here, "..", "machine")
    if "--launch-list" in argv:
        print("\n".join(launch_lines(ENTRIES)))
        res = index_numbers(machine, quiet=True)
        for key in SYSDATA:
            print("#sysData,%s,%d" % (key, res[key]))
        return 0
    groups = only or GROUPS
    for g in groups:
        if g not in GROUPS:
            sys.exit("unknown group %r (one of %s)" % (g, ", ".join(GROUPS)))
    res = index_numbers(machine)
    strips = tables.read_strips(machine)

    cells = [art_symbols.symbol_cell(k) for k in range(7)]
    if "reels" in groups:
        save(machine, "data/img/symbols.png", art_symbols.symbol_sheet(cells), 3)

    lamp_canvas, lamp_rects = art_cabinet.lamp_sheet()
    glow_canvas, glow_rects = art_cabinet.glow_sheet()
    banner_canvas, banner_rects = art_fx.banner_sheet()
    cmap_canvas, cmaps = art_fx.colour_maps()
    bg = None
    if "cabinet" in groups or "menu" in groups:
        bg = art_cabinet.background("normal")
    if "cabinet" in groups:
        save(machine, "data/img/bg_normal.png", bg, 3)
        for theme in ("big", "reg", "jac"):
            save(machine, "data/img/top_%s.png" % theme, art_cabinet.top_scene(theme), 3)
        save(machine, "data/img/digits.png", art_cabinet.digit_sheet(), 3)
        save(machine, "data/img/lamps.png", lamp_canvas.crop(0, 0, 1000, 490), 4)
        save(machine, "data/img/glows.png", glow_canvas, 3)
        save(machine, "data/img/shade.png", art_cabinet.reel_shade(), 3)
        save(machine, "data/img/glass.png", art_cabinet.reel_glass(), 3)
    if "effects" in groups:
        save(machine, "data/img/banners.png", banner_canvas, 3)
        save(machine, "data/img/burst.png", art_fx.burst_sheet(), 3)
        save(machine, "data/img/light.png", art_fx.light_sweep(), 3)
        save(machine, "data/img/cmaps.png", cmap_canvas, 3)

    per_row = 8
    pic_rects = []
    for k in range(len(tables.COLLECTION)):
        pic_rects.append(((k % per_row) * art_menu.COLLE_W, (k // per_row) * art_menu.COLLE_H,
                          art_menu.COLLE_W, art_menu.COLLE_H))
    slot = len(tables.COLLECTION)
    secret_rect = ((slot % per_row) * art_menu.COLLE_W, (slot // per_row) * art_menu.COLLE_H,
                   art_menu.COLLE_W, art_menu.COLLE_H)
    if "menu" in groups:
        save(machine, "data/menu/menuBase.png", art_menu.menu_base(), 4)
        save(machine, "data/menu/reelHistoryBase.png", art_menu.reel_history_base(), 4)
        save(machine, "data/menu/bonusHistoryBase.png", art_menu.bonus_history_base(), 4)
        save(machine, "data/menu/reelForMenu.png",
             art_menu.reel_for_menu(art_menu.menu_symbol_cells(cells), strips), 3)
        save(machine, "data/menu/bonusIcons.png", art_menu.bonus_icons(), 4)
        for k, page in enumerate(art_menu.howto_pages(bg, cells, None)):
            save(machine, "data/menu/howto%d.png" % (k + 1), page, 4)
        minis = art_menu.mini_cells(cells)
        rows = (slot + per_row) // per_row
        sheet = Canvas(per_row * art_menu.COLLE_W, rows * art_menu.COLLE_H, (0, 0, 0), 0.0)
        for k, entry in enumerate(tables.COLLECTION):
            pattern = {"name": entry["name"], "reels": tables.picture_cells(entry, strips)}
            sheet.blit(art_menu.collection_picture(pattern, minis), pic_rects[k][0], pic_rects[k][1])
        sheet.blit(art_menu.secret_picture(), secret_rect[0], secret_rect[1])
        save(machine, "data/menu/collection.png", sheet, 4)

    loops = {}
    for make in sounds.ALL:
        name, track, loop = make()
        key = {"bet.wav": "sBet", "music_big.wav": "sMusicBig", "music_reg.wav": "sMusicReg"}.get(name)
        if loop is not None:
            loops[key] = loop
        if "sounds" in groups:
            track.save(os.path.join(machine, "data/snd", name))
            print("  data/snd/" + name, flush=True)

    if "text" in groups:
        for name in tables.FONTS:
            write_text(machine, "data/font/" + name, tables.font_file(name))
        with open(os.path.join(here, "..", "LICENSE"), encoding="utf-8") as f:
            ours = f.read()
        write_text(machine, "data/show/license.txt", tables.licence_text(ours))
        write_text(machine, "data/show/collection.csv",
                   tables.collection_csv(res["collectionList"], res["collectionList"], secret_rect, pic_rects))
        write_text(machine, "data/show/bonusType.csv", tables.bonus_type_csv(res["bonusIcons"], art_menu.ICON_W, art_menu.ICON_H))
        write_text(machine, "data/show/howto.csv", tables.howto_csv([res["howto%d" % k] for k in range(1, 5)]))
        script_res = {k: v for k, v in res.items() if k[0] in "ps" and k[1].isupper()}
        write_text(machine, "data/show/effect.csv",
                   script.build(script_res, loops, lamp_rects, glow_rects, banner_rects, cmaps))
        print("  data/font/*.font, data/show/*", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

#!/usr/bin/env bash
# The Debian package as a player gets it: unpacked into a temporary root (dpkg-deb -x, no root
# needed), its programs find the installed machine from their own folder, the headless driver
# plays a game of it from an empty folder, and every file the game writes lands in the player's
# data folder, with an empty log, and nothing in the installed tree. pachislot-new makes a machine
# from the installed template, which checks clean and plays. The programs speak the player's
# language from the package's translations.
#   tests/package/installed_game.sh BUILD_DIR
set -euo pipefail

. "$(dirname "$0")/package_common.sh"

dpkg-deb -x "$deb" "$tmp/root"
usr=$tmp/root/usr
for f in games/pachislot games/pachislot-headless games/pachislot-check games/pachislot-control-compiler \
         games/pachislot-par games/pachislot-payout-sim games/pachislot-strip-writer games/pachislot-new \
         share/pachislot/machines/lantern-tide/data/launchData/gameMain.act \
         share/pachislot/template/data/launchData/gameMain.act share/man/man1/pachislot-new.1.gz \
         share/applications/io.github.pachislot.pachislot.desktop \
         share/metainfo/io.github.pachislot.pachislot.metainfo.xml share/icons/hicolor/48x48/apps/pachislot.png \
         share/icons/hicolor/256x256/apps/pachislot.png share/man/man6/pachislot.6.gz \
         share/man/man1/pachislot-headless.1.gz share/locale/ja/LC_MESSAGES/pachislot.mo \
         share/doc/pachislot/README.md share/doc/pachislot/copyright share/doc/pachislot/changelog.gz; do
    [ -e "$usr/$f" ] || fail "the package has no /usr/$f"
done
# The installed README's links into docs/ name files the package holds beside it.
for f in $(grep -o '](docs/[^)#]*' "$usr/share/doc/pachislot/README.md" | cut -c3-); do
    [ -e "$usr/share/doc/pachislot/$f" ] || fail "the installed README links to $f, which the package lacks"
done
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libsdl2-image-2.0-0 libarchive13 libsndfile1 libfreetype6 libfontconfig1 fonts-ipafont-gothic; do
    [[ $depends == *"$d"* ]] || fail "Depends lacks $d: $depends"
done

export HOME=$tmp/home XDG_DATA_HOME=$tmp/xdg
mkdir -p "$HOME" "$tmp/play"
cd "$tmp/play"

"$usr/games/pachislot" --list > "$tmp/list.txt"
grep -Eq "^lantern-tide +installed +$usr/share/pachislot/machines/lantern-tide$" "$tmp/list.txt" ||
    fail "pachislot --list: $(cat "$tmp/list.txt")"

# The program finds the package's translations from its own folder.
english=$(LC_ALL=C.UTF-8 LANGUAGE= "$usr/games/pachislot" --help | head -n 1)
japanese=$(LC_ALL=C.UTF-8 LANGUAGE=ja "$usr/games/pachislot" --help | head -n 1)
[ "$english" != "$japanese" ] || fail "pachislot --help under LANGUAGE=ja is not translated: $japanese"

# One game at the maximum bet, then the next bet phase (the save is written when it starts).
cat > "$tmp/input.txt" <<'SCRIPT'
60 press 3
+30 press UP
+60 press LEFT
+20 press DOWN
+20 press RIGHT
SCRIPT
"$usr/games/pachislot-headless" --frames 420 --seed 7 --input "$tmp/input.txt" ||
    fail "pachislot-headless ended with $?"

data=$XDG_DATA_HOME/pachislot/lantern-tide
[ -f "$data/log.txt" ] || fail "no log.txt in $data"
[ ! -s "$data/log.txt" ] || fail "the log is not empty: $(cat "$data/log.txt")"
[ -s "$data/playData.sav" ] || fail "no playData.sav in $data"
[ -z "$(ls -A "$tmp/play")" ] || fail "files written in the working directory: $(ls -A "$tmp/play")"

# A new machine from the installed template, outside the installed tree.
mine=$tmp/authoring/harbour
"$usr/games/pachislot-new" "$mine" "Harbour Lights" > "$tmp/new.txt" || fail "pachislot-new ended with $?"
grep -q "made from $usr/share/pachislot/template" "$tmp/new.txt" ||
    fail "pachislot-new did not copy the installed template: $(cat "$tmp/new.txt")"
grep -qx "#machineName,Harbour Lights" "$mine/data/sysData.csv" || fail "the new machine is not named"
"$usr/games/pachislot-check" "$mine" > "$tmp/check.txt" || fail "the new machine does not check: $(cat "$tmp/check.txt")"
"$usr/games/pachislot-headless" --machine "$mine" --frames 420 --seed 7 --input "$tmp/input.txt" ||
    fail "pachislot-headless on the new machine ended with $?"
[ -f "$mine/log.txt" ] && [ ! -s "$mine/log.txt" ] || fail "the new machine's log is missing or not empty"
[ -s "$mine/playData.sav" ] || fail "no game of the new machine was played"
written=$(find "$tmp/root" -newer "$tmp/input.txt" -type f)
[ -z "$written" ] || fail "files written into the installed tree: $written"
echo "ok: $(basename "$deb") plays; play data in $data; pachislot-new makes a machine that plays"

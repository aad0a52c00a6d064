#!/usr/bin/env bash
# The package's AppStream data and menu entry as a software centre and a desktop read them:
# unpacked from the .deb, the metainfo file validates (appstreamcli, without network; any issue
# but a pedantic hint fails) together with the tree it describes (the desktop file its launchable
# names), the desktop file validates (desktop-file-validate), and the program and the icon it
# names are in the package. Skips (exit 77) when appstreamcli or desktop-file-validate is missing.
#   tests/package/metainfo_valid.sh BUILD_DIR
set -euo pipefail

for tool in appstreamcli desktop-file-validate; do
    command -v "$tool" >/dev/null || { echo "$tool is not installed (scripts/install-deps): skipped"; exit 77; }
done
. "$(dirname "$0")/package_common.sh"

dpkg-deb -x "$deb" "$tmp/root"
id=io.github.pachislot.pachislot
metainfo=$tmp/root/usr/share/metainfo/$id.metainfo.xml
desktop=$tmp/root/usr/share/applications/$id.desktop
[ -f "$metainfo" ] || fail "the package has no /usr/share/metainfo/$id.metainfo.xml"
[ -f "$desktop" ] || fail "the package has no /usr/share/applications/$id.desktop"

appstreamcli validate --no-net --strict --pedantic "$metainfo" || fail "appstreamcli validate: $metainfo"
appstreamcli validate-tree --no-net --strict --pedantic "$tmp/root" || fail "appstreamcli validate-tree"
# desktop-file-validate fails on errors; its warnings and hints fail here too.
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"

exec=$(sed -n 's/^Exec=//p' "$desktop")
[[ $exec == /usr/games/pachislot ]] || fail "the menu entry starts \"$exec\", not /usr/games/pachislot"
[ -x "$tmp/root$exec" ] || fail "the menu entry's program $exec is not in the package"
icon=$(sed -n 's/^Icon=//p' "$desktop")
ls "$tmp/root/usr/share/icons/hicolor/"*/apps/"$icon.png" >/dev/null 2>&1 || fail "no icon $icon in the package"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fail "the metainfo does not launch $id.desktop"
echo "ok: $id.metainfo.xml and $id.desktop of $(basename "$deb") validate"

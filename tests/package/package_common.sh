# Sourced by the package tests with the build folder as $1: $deb is the newest pachislot_*.deb
# there (the test fails without one), $tmp a scratch folder removed on exit, fail() ends the test.
deb=$(ls -t "$1"/pachislot_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { echo "no pachislot_*.deb in $1: run cpack (make package) first"; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

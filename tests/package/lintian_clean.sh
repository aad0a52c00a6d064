#!/usr/bin/env bash
# The Debian package passes lintian: any error (E:) or warning (W:) fails, and is printed. The
# informational tags (I:, lintian -I) are printed and pass. Skips (exit 77) without lintian.
#   tests/package/lintian_clean.sh BUILD_DIR
set -euo pipefail

command -v lintian >/dev/null || { echo "lintian is not installed (scripts/install-deps): skipped"; exit 77; }
. "$(dirname "$0")/package_common.sh"

# Lintian leaves a cache file of its own in the temporary folder: it gets the test's scratch folder.
# Lintian's own exit code depends on its --fail-on default; the tags decide here.
report=$(TMPDIR="$tmp" lintian --display-info --fail-on none "$deb" 2>&1) || {
    echo "lintian did not run: $report"; exit 1; }
found=$(grep -E '^[EW]: ' <<<"$report" || true)
if [ -n "$found" ]; then
    echo "FAIL: lintian reports on $(basename "$deb"):"
    echo "$found"
    exit 1
fi
grep -E '^I: ' <<<"$report" || true
echo "ok: $(basename "$deb") has no lintian error or warning"

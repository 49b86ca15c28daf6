#!/usr/bin/env bash
# The browser test as CTest runs it: builds the program with Emscripten into WEB_DIR (from the
# same sources), then drives it in headless Chromium (web_test.mjs), comparing its picture
# with the desktop program's. Exits 77 (skipped) when the browser tools are not installed;
# scripts/install-deps.sh test installs them.
#     tests/web/run.sh SOURCE_DIR WEB_DIR DESKTOP_PROGRAM
set -eu
source_dir=$1
web_dir=$2
desktop=$3
here=$(cd "$(dirname "$0")" && pwd)

missing=()
command -v emcmake >/dev/null 2>&1 || missing+=("emscripten")
[ -x "${SPLINE_CHROMIUM:-/usr/bin/chromium}" ] || missing+=("chromium")
command -v node >/dev/null 2>&1 || missing+=("node")
[ -d "$here/node_modules/puppeteer-core" ] || missing+=("the test's npm packages (npm ci in tests/web)")
if [ "${#missing[@]}" -gt 0 ]; then
    echo "browser test skipped: missing ${missing[*]} (scripts/install-deps.sh test installs them)"
    exit 77
fi

# The same build as make web, through the same rule.
make -s --no-print-directory -C "$source_dir" web-build WEB_BUILD_DIR="$web_dir" WERROR="${SPLINE_WERROR:-OFF}" >/dev/null
exec node "$here/web_test.mjs" "$web_dir" "$desktop"

#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR with cpack, unpacks it into a scratch root, checks
# what it holds (the program, a valid desktop entry with its icon, the copyright file, a
# manual page that renders without warnings, dependencies that name the runtime libraries), then starts the installed program under Xvfb and checks its window.
# Exits 77 (skipped) only when a tool it needs is not installed.
#     tests/package_test.sh BUILD_DIR PYTHON SMOKE_SCRIPT
set -u
build=$1
python=$2
smoke=$3

for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed; scripts/install-deps.sh test installs it"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

(cd "$build" && cpack -G DEB -B "$work/out") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; fail "cpack -G DEB did not build a package"; }
package=$(find "$work/out" -maxdepth 1 -name 'spline_*.deb' | head -n 1)
[ -n "$package" ] || fail "cpack wrote no spline_*.deb: $(ls "$work/out")"

root=$work/root
dpkg-deb -x "$package" "$root" || fail "dpkg-deb could not unpack $package"
for file in usr/bin/spline usr/share/applications/spline.desktop \
            usr/share/icons/hicolor/scalable/apps/spline.svg usr/share/doc/spline/README.md \
            usr/share/doc/spline/copyright usr/share/man/man1/spline.1.gz; do
    [ -e "$root/$file" ] || fail "the package does not install /$file"
done
[ -x "$root/usr/bin/spline" ] || fail "/usr/bin/spline is not executable"

desktop=$root/usr/share/applications/spline.desktop
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
grep -qx 'Exec=spline' "$desktop" || fail "the desktop entry does not start spline"
grep -qx 'Icon=spline' "$desktop" || fail "the desktop entry names no spline icon"

grep -q '^Copyright: ' "$root/usr/share/doc/spline/copyright" ||
    fail "the copyright file names no copyright holder"
if command -v man >/dev/null 2>&1; then
    page=$(MANROFFOPT=-ww man --warnings -l "$root/usr/share/man/man1/spline.1.gz" 2>"$work/man.err")
    [ -s "$work/man.err" ] && fail "the manual page renders with warnings: $(head -c 300 "$work/man.err")"
    for section in NAME SYNOPSIS DESCRIPTION MOUSE MENU KEYS OUTPUT 'EXIT STATUS' ENVIRONMENT; do
        echo "$page" | grep -q "^$section" || fail "the manual page has no $section section"
    done
fi

depends=$(dpkg-deb -f "$package" Depends)
for library in libglut libglu libc6 'libstdc\+\+'; do
    echo "$depends" | grep -Eq "(^|[ ,|])$library" ||
        fail "Depends names no $library package: $depends"
done
echo "package $(basename "$package"), Depends: $depends"

# The installed program itself, started from the scratch root, opens its window.
"$python" "$smoke" "$root/usr/bin/spline"

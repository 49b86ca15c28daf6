#!/usr/bin/env bash
# `make run` keeps the build's chatter off standard output: run with no display, so the program
# itself does not start, its standard output must be empty, while standard error carries the
# build's lines and the word that there is no display. The build goes to a scratch directory.
# Then `make install` from that same fresh build into a scratch prefix installs every file, and
# the README's uninstall (the install manifest through `xargs rm -f`) leaves none behind.
#     tests/make_run_test.sh SOURCE_DIR
set -u
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# As a user runs it from a shell: not as a sub-make of whatever started this test.
(cd "$source_dir" && env -u DISPLAY -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make run BUILD_DIR="$work/build" >"$work/out" 2>"$work/err")
status=$?
[ "$status" -ne 0 ] || fail "make run with no display exited 0"
grep -q "no display found" "$work/err" || fail "standard error does not say there is no display: $(tail -n 5 "$work/err")"
grep -q "spline" "$work/err" || fail "the build's lines are not on standard error"
[ -x "$work/build/spline" ] || fail "make run built no program"
if [ -s "$work/out" ]; then
    fail "standard output carries the build's chatter: $(head -n 5 "$work/out")"
fi
echo "make run: standard output empty, $(wc -l <"$work/err") lines on standard error"

# As the README has it: make install, then the manifest removes what it installed.
prefix=$work/prefix
(cd "$source_dir" && env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make install BUILD_DIR="$work/build" PREFIX="$prefix" \
    >"$work/install.out" 2>&1) || fail "make install stopped: $(tail -n 5 "$work/install.out")"
for file in bin/spline share/applications/spline.desktop share/icons/hicolor/scalable/apps/spline.svg \
            share/doc/spline/README.md share/doc/spline/copyright share/man/man1/spline.1.gz; do
    [ -e "$prefix/$file" ] || fail "make install did not install $file"
done
[ -s "$work/build/install_manifest.txt" ] || fail "make install wrote no install manifest"
xargs rm -f <"$work/build/install_manifest.txt"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "the README's uninstall left files behind: $left"
echo "make install then uninstall: every file installed and removed"

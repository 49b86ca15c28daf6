#!/usr/bin/env bash
# `make run` keeps the build's chatter off standard output: run with no display, so the program
# itself does not start, its standard output must be empty, while standard error carries the
# build's lines and the word that there is no display. It runs on the build directory the tests
# were built in, as a user's `make run` after `make test` does, so it compiles nothing again.
# Then `make install` from that same build into a scratch prefix installs every file, and the
# documented uninstall (the install manifest through `xargs rm -f`) leaves none behind.
#     tests/make_run_test.sh SOURCE_DIR BUILD_DIR WERROR
set -u
source_dir=$1
build=$2
werror=$3
work=$(mktemp -d)
# The build's own install manifest (a user's earlier `make install`) is put back afterwards.
manifest=$build/install_manifest.txt
[ -e "$manifest" ] && cp -p "$manifest" "$work/manifest.kept"
restore() {
    if [ -e "$work/manifest.kept" ]; then cp -p "$work/manifest.kept" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$work"
}
trap restore EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}

# What the build directory was set up with stays so: the other tests run from it meanwhile.
settings() {
    grep -E '^(SPLINE_[A-Z_]+|CMAKE_BUILD_TYPE|CMAKE_CXX_COMPILER):' "$build/CMakeCache.txt"
}
settings >"$work/settings.before"

# As a user runs it from a shell: not as a sub-make of whatever started this test.
(cd "$source_dir" && env -u DISPLAY -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make run BUILD_DIR="$build" WERROR="$werror" >"$work/out" 2>"$work/err")
status=$?
[ "$status" -ne 0 ] || fail "make run with no display exited 0"
grep -q "no display found" "$work/err" || fail "standard error does not say there is no display: $(tail -n 5 "$work/err")"
grep -q "spline" "$work/err" || fail "the build's lines are not on standard error"
[ -x "$build/spline" ] || fail "make run left no program"
if grep -Eq "Building CXX|Linking CXX" "$work/err"; then
    fail "make run compiled again what the tests' build already has: $(grep -E 'Building|Linking' "$work/err" | head -n 3)"
fi
if [ -s "$work/out" ]; then
    fail "standard output carries the build's chatter: $(head -n 5 "$work/out")"
fi
settings | diff "$work/settings.before" - >"$work/settings.diff" ||
    fail "make run set the tests' build up differently: $(cat "$work/settings.diff")"
echo "make run: standard output empty, $(wc -l <"$work/err") lines on standard error"

# As docs/BUILDING.md has it: make install, then the manifest removes what it installed.
prefix=$work/prefix
(cd "$source_dir" && env -u MAKELEVEL -u MAKEFLAGS -u MFLAGS make install BUILD_DIR="$build" WERROR="$werror" PREFIX="$prefix" \
    >"$work/install.out" 2>&1) || fail "make install stopped: $(tail -n 5 "$work/install.out")"
for file in bin/spline share/applications/spline.desktop share/icons/hicolor/scalable/apps/spline.svg \
            share/doc/spline/README.md share/doc/spline/docs/MANUAL.md share/doc/spline/copyright \
            share/man/man1/spline.1.gz; do
    [ -e "$prefix/$file" ] || fail "make install did not install $file"
done
if grep -Eq "Building CXX|Linking CXX" "$work/install.out"; then
    fail "make install compiled again what the tests' build already has"
fi
[ -s "$manifest" ] || fail "make install wrote no install manifest"
xargs rm -f <"$manifest"
left=$(find "$prefix" -type f -o -type l)
[ -z "$left" ] || fail "the documented uninstall left files behind: $left"
echo "make install then uninstall: every file installed and removed"

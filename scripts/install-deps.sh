#!/usr/bin/env bash
# Installs the packages the project needs that are not installed yet, with the system's own
# package manager: apt (Debian, Ubuntu), dnf (Fedora), pacman (Arch), zypper (openSUSE) or
# Homebrew (macOS).
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh web    what the browser build needs (make web: Emscripten)
#   scripts/install-deps.sh test   what building and running needs, plus what the tests need
#                                  (compilers, GoogleTest, an X server and X tools for the tests
#                                  of the real window, Emscripten, Chromium and the browser
#                                  test's npm packages)
# Runs the package manager as root, or through sudo when it is available (Homebrew as the
# user); otherwise it prints the exact command to run and stops. Only apt is tried here day
# to day; the package names for the others are written from their distributions' lists.
set -eu

usage() {
    echo "usage: $0 [run|web|test]" >&2
    exit 2
}
what=${1:-run}
case "$what" in run | web | test) ;; *) usage ;; esac
here=$(cd "$(dirname "$0")" && pwd)

# The first package manager found on PATH, in this order.
manager=""
for candidate in apt-get dnf pacman zypper brew; do
    if command -v "$candidate" >/dev/null 2>&1; then
        manager=$candidate
        break
    fi
done

case "$manager" in
apt-get)
    run_packages=(cmake make g++ freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri nlohmann-json3-dev)
    test_packages=(clang libclang-rt-14-dev liblapack-dev valgrind libgtest-dev libbenchmark-dev librsvg2-bin
                   xvfb xauth python3 python3-xlib python3-pil dpkg-dev desktop-file-utils man-db twm)
    web_packages=(cmake make emscripten nlohmann-json3-dev)
    browser_packages=(chromium fonts-dejavu-core)
    node_packages=(nodejs npm) ;;
dnf)
    run_packages=(cmake make gcc-c++ freeglut-devel mesa-libGLU-devel mesa-dri-drivers json-devel)
    test_packages=(clang compiler-rt lapack-devel valgrind gtest-devel google-benchmark-devel librsvg2-tools
                   xorg-x11-server-Xvfb xauth python3 python3-xlib python3-pillow desktop-file-utils)
    # Fedora has no Emscripten package: the browser build and its test need it from upstream.
    web_packages=(cmake make json-devel)
    browser_packages=(chromium dejavu-sans-mono-fonts)
    node_packages=(nodejs npm) ;;
pacman)
    run_packages=(cmake make gcc freeglut glu mesa nlohmann-json)
    test_packages=(clang compiler-rt lapack valgrind gtest benchmark librsvg xorg-server-xvfb
                   xorg-xauth python python-xlib python-pillow desktop-file-utils)
    web_packages=(cmake make emscripten nlohmann-json)
    browser_packages=(chromium ttf-dejavu)
    node_packages=(nodejs npm) ;;
zypper)
    run_packages=(cmake make gcc-c++ freeglut-devel glu-devel Mesa-dri nlohmann_json-devel)
    test_packages=(clang llvm-compiler-rt lapack-devel valgrind gtest benchmark-devel rsvg-convert
                   xorg-x11-server-Xvfb xauth python3 python3-python-xlib python3-Pillow desktop-file-utils)
    web_packages=(cmake make emscripten nlohmann_json-devel)
    browser_packages=(chromium dejavu-fonts)
    node_packages=(nodejs npm) ;;
brew)
    # macOS ships OpenGL, GLU and GLUT as system frameworks. The tests of the real window need
    # an X server and X tools, which macOS does not have; the other tests build and run.
    run_packages=(cmake nlohmann-json)
    test_packages=(googletest google-benchmark lapack librsvg)
    # Chromium comes as an application outside Homebrew's formulae: the browser test looks
    # for it at SPLINE_CHROMIUM.
    web_packages=(cmake emscripten nlohmann-json)
    browser_packages=()
    node_packages=(node) ;;
*)
    echo "No known package manager (apt-get, dnf, pacman, zypper or brew) was found." >&2
    echo "Install CMake, a C++17 compiler, and the OpenGL, GLU and freeglut development files." >&2
    exit 1 ;;
esac

case "$what" in
run) wanted=("${run_packages[@]}") ;;
web) wanted=("${web_packages[@]}") ;;
test) wanted=("${run_packages[@]}" "${test_packages[@]}" "${web_packages[@]}")
      [ "${#browser_packages[@]}" -gt 0 ] && wanted+=("${browser_packages[@]}") ;;
esac
# Node and npm from the system only where the machine has none of its own.
if [ "$what" = test ] && ! command -v npm >/dev/null 2>&1; then
    wanted+=("${node_packages[@]}")
fi

# The browser test's npm packages, exactly as package-lock.json pins them, when they are not
# there yet or the lock changed since.
install_npm_packages() {
    [ "$what" = test ] || return 0
    local dir="$here/../tests/web"
    if ! command -v npm >/dev/null 2>&1; then
        echo "npm is not installed: the browser test will be skipped" >&2
        return 0
    fi
    if [ ! -d "$dir/node_modules/puppeteer-core" ] || [ "$dir/package-lock.json" -nt "$dir/node_modules/.package-lock.json" ]; then
        echo "Installing the browser test's npm packages"
        (cd "$dir" && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
    fi
}

is_installed() {
    case "$manager" in
    apt-get) dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed" ;;
    dnf | zypper) rpm -q --whatprovides "$1" >/dev/null 2>&1 ;;
    pacman) pacman -Q "$1" >/dev/null 2>&1 ;;
    brew) brew list --versions "$1" >/dev/null 2>&1 ;;
    esac
}

missing=()
for package in "${wanted[@]}"; do
    case " ${missing[*]:-} " in *" $package "*) continue ;; esac  # named by two lists
    is_installed "$package" || missing+=("$package")
done
if [ "${#missing[@]}" -eq 0 ]; then
    install_npm_packages
    exit 0
fi

refresh=""
case "$manager" in
apt-get) refresh="apt-get update -qq"
         install=(apt-get install -y -qq --no-install-recommends) ;;
dnf) install=(dnf install -y) ;;
pacman) install=(pacman -S --needed --noconfirm) ;;
zypper) install=(zypper --non-interactive install) ;;
brew) install=(brew install) ;;
esac

# (Plain strings, not arrays, for the optional parts: macOS's bash 3 rejects an empty array
# under set -u.)
if [ "$manager" = brew ] || [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root=sudo
else
    echo "Missing packages: ${missing[*]}" >&2
    echo "Install them as root: ${install[*]} ${missing[*]}" >&2
    exit 1
fi

echo "Installing with $manager: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
if [ -n "$refresh" ]; then
    $as_root $refresh
fi
$as_root "${install[@]}" "${missing[@]}" >/dev/null
install_npm_packages

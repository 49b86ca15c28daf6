#!/usr/bin/env bash
# Installs the packages the project needs that are not installed yet, with the system's own
# package manager: apt (Debian, Ubuntu), dnf (Fedora), pacman (Arch), zypper (openSUSE) or
# Homebrew (macOS).
#   scripts/install-deps.sh run    what building and running the program needs
#   scripts/install-deps.sh test   that, plus what the tests need (compilers, GoogleTest,
#                                  an X server and X tools for the tests of the real window)
# Runs the package manager as root, or through sudo when it is available (Homebrew as the
# user); otherwise it prints the exact command to run and stops. Only apt is tried here day
# to day; the package names for the others are written from their distributions' lists.
set -eu

usage() {
    echo "usage: $0 [run|test]" >&2
    exit 2
}
what=${1:-run}
case "$what" in run | test) ;; *) usage ;; esac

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
    run_packages=(cmake make g++ freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri)
    test_packages=(clang libclang-rt-14-dev liblapack-dev valgrind libgtest-dev libbenchmark-dev
                   xvfb xauth python3 python3-xlib python3-pil dpkg-dev desktop-file-utils man-db twm) ;;
dnf)
    run_packages=(cmake make gcc-c++ freeglut-devel mesa-libGLU-devel mesa-dri-drivers)
    test_packages=(clang compiler-rt lapack-devel valgrind gtest-devel google-benchmark-devel
                   xorg-x11-server-Xvfb xauth python3 python3-xlib python3-pillow desktop-file-utils) ;;
pacman)
    run_packages=(cmake make gcc freeglut glu mesa)
    test_packages=(clang compiler-rt lapack valgrind gtest benchmark xorg-server-xvfb
                   xorg-xauth python python-xlib python-pillow desktop-file-utils) ;;
zypper)
    run_packages=(cmake make gcc-c++ freeglut-devel glu-devel Mesa-dri)
    test_packages=(clang llvm-compiler-rt lapack-devel valgrind gtest benchmark-devel
                   xorg-x11-server-Xvfb xauth python3 python3-python-xlib python3-Pillow desktop-file-utils) ;;
brew)
    # macOS ships OpenGL, GLU and GLUT as system frameworks. The tests of the real window need
    # an X server and X tools, which macOS does not have; the other tests build and run.
    run_packages=(cmake)
    test_packages=(googletest google-benchmark lapack) ;;
*)
    echo "No known package manager (apt-get, dnf, pacman, zypper or brew) was found." >&2
    echo "Install CMake, a C++17 compiler, and the OpenGL, GLU and freeglut development files." >&2
    exit 1 ;;
esac

wanted=("${run_packages[@]}")
[ "$what" = test ] && wanted+=("${test_packages[@]}")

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
    is_installed "$package" || missing+=("$package")
done
[ "${#missing[@]}" -eq 0 ] && exit 0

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

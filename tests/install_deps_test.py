"""scripts/install-deps.sh against stand-in package managers: for each system it must pick the
manager found on PATH, ask it which packages are installed, and install the missing ones with
the exact command and package names for that system, or print that command when it cannot
become root. The stand-ins only record how they were called; nothing is installed.

    python3 tests/install_deps_test.py
"""

import os
import shutil
import subprocess
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "install-deps.sh")

RUN_PACKAGES = {
    "apt-get": "cmake make g++ freeglut3-dev libglu1-mesa-dev libgl1-mesa-dri nlohmann-json3-dev",
    "dnf": "cmake make gcc-c++ freeglut-devel mesa-libGLU-devel mesa-dri-drivers json-devel",
    "pacman": "cmake make gcc freeglut glu mesa nlohmann-json",
    "zypper": "cmake make gcc-c++ freeglut-devel glu-devel Mesa-dri nlohmann_json-devel",
    "brew": "cmake nlohmann-json",
}
INSTALL_COMMAND = {
    "apt-get": "apt-get install -y -qq --no-install-recommends",
    "dnf": "dnf install -y",
    "pacman": "pacman -S --needed --noconfirm",
    "zypper": "zypper --non-interactive install",
    "brew": "brew install",
}
# The command each manager's "is it installed?" question goes through.
QUERY_TOOL = {"apt-get": "dpkg-query", "dnf": "rpm", "zypper": "rpm", "pacman": "pacman", "brew": "brew"}

# A stand-in records its name and arguments; asked whether a package is installed, it says
# yes only for the packages named in $INSTALLED.
STAND_IN = """#!/bin/sh
echo "$(basename "$0") $*" >> "$CALLS"
case " $* " in
*" -W "*|*" -q "*|*" -Q "*|*" list "*)
    for wanted in $INSTALLED; do
        case " $* " in *" $wanted "*) echo "install ok installed"; exit 0 ;; esac
    done
    exit 1 ;;
esac
exit 0
"""
SUDO = """#!/bin/sh
echo "sudo $*" >> "$CALLS"
exec "$@"
"""


class InstallDepsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="install-deps-test-")

    def tearDown(self):
        shutil.rmtree(self.dir)

    @staticmethod
    def tool(bin_dir, name, text):
        path = os.path.join(bin_dir, name)
        with open(path, "w") as out:
            out.write(text)
        os.chmod(path, 0o755)

    def run_script(self, managers, uid=0, sudo=False, installed="", what="run"):
        """Runs the script with only the given stand-ins on PATH, in a sandbox of its own."""
        sandbox = tempfile.mkdtemp(dir=self.dir)
        bin_dir = os.path.join(sandbox, "bin")
        os.mkdir(bin_dir)
        # The few ordinary tools the script uses; nothing else from the real PATH.
        for name in ("grep", "basename"):
            os.symlink(shutil.which(name), os.path.join(bin_dir, name))
        for manager in managers:
            self.tool(bin_dir, manager, STAND_IN)
            self.tool(bin_dir, QUERY_TOOL[manager], STAND_IN)
        self.tool(bin_dir, "id", "#!/bin/sh\necho %d\n" % uid)
        if sudo:
            self.tool(bin_dir, "sudo", SUDO)
        calls_path = os.path.join(sandbox, "calls")
        env = {"PATH": bin_dir, "CALLS": calls_path, "INSTALLED": installed}
        done = subprocess.run(["/bin/bash", SCRIPT, what], env=env, capture_output=True, text=True, timeout=60)
        calls = open(calls_path).read().splitlines() if os.path.exists(calls_path) else []
        return done, calls

    def installs(self, calls):
        return [c for c in calls if any(c.startswith(command) or c.startswith("sudo " + command)
                                        for command in INSTALL_COMMAND.values())]

    def test_each_system_installs_with_its_own_manager_and_names(self):
        for manager in RUN_PACKAGES:
            with self.subTest(manager=manager):
                done, calls = self.run_script([manager])
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(self.installs(calls), ["%s %s" % (INSTALL_COMMAND[manager], RUN_PACKAGES[manager])])
                self.assertTrue(any(c.startswith(QUERY_TOOL[manager]) for c in calls),
                                "%s: the script never asked what is installed" % manager)

    def test_apt_refreshes_its_lists_before_installing(self):
        _, calls = self.run_script(["apt-get"])
        self.assertEqual([c for c in calls if c.startswith("apt-get")],
                         ["apt-get update -qq", "apt-get install -y -qq --no-install-recommends " + RUN_PACKAGES["apt-get"]])

    def test_the_first_manager_in_order_wins(self):
        cases = [(["dnf", "apt-get"], "apt-get"), (["zypper", "pacman"], "pacman"), (["brew", "zypper"], "zypper")]
        for managers, chosen in cases:
            with self.subTest(managers=managers):
                _, calls = self.run_script(managers)
                self.assertEqual(self.installs(calls), ["%s %s" % (INSTALL_COMMAND[chosen], RUN_PACKAGES[chosen])])

    def test_only_missing_packages_are_installed(self):
        _, calls = self.run_script(["dnf"], installed="cmake make freeglut-devel")
        self.assertEqual(self.installs(calls), ["dnf install -y gcc-c++ mesa-libGLU-devel mesa-dri-drivers json-devel"])

    def test_nothing_missing_installs_nothing(self):
        done, calls = self.run_script(["pacman"], installed=RUN_PACKAGES["pacman"])
        self.assertEqual(done.returncode, 0)
        self.assertEqual(self.installs(calls), [])

    def test_test_packages_come_on_top_of_the_run_packages(self):
        _, calls = self.run_script(["apt-get"], what="test")
        installed = self.installs(calls)[0].split()
        for package in RUN_PACKAGES["apt-get"].split() + ["xvfb", "python3-xlib", "libgtest-dev", "clang", "librsvg2-bin"]:
            self.assertIn(package, installed)

    def test_the_browser_build_and_its_test_bring_their_own_packages(self):
        _, calls = self.run_script(["apt-get"], what="web")
        self.assertEqual(self.installs(calls), ["apt-get install -y -qq --no-install-recommends cmake make emscripten nlohmann-json3-dev"])
        # The machine has no npm of its own here: the system's comes with the test packages.
        done, calls = self.run_script(["apt-get"], what="test")
        self.assertEqual(done.returncode, 0, done.stderr)
        installed = self.installs(calls)[0].split()
        for package in ["emscripten", "chromium", "fonts-dejavu-core", "nodejs", "npm"]:
            self.assertIn(package, installed)
        self.assertIn("npm is not installed", done.stderr)

    def test_not_root_uses_sudo_or_prints_the_exact_command(self):
        done, calls = self.run_script(["zypper"], uid=1000, sudo=True)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertIn("sudo zypper --non-interactive install " + RUN_PACKAGES["zypper"], calls)

        done, calls = self.run_script(["dnf"], uid=1000)
        self.assertEqual(done.returncode, 1)
        self.assertEqual(self.installs(calls), [])
        self.assertIn("Install them as root: dnf install -y " + RUN_PACKAGES["dnf"], done.stderr)

    def test_homebrew_installs_as_the_user(self):
        _, calls = self.run_script(["brew"], uid=501)
        self.assertEqual(self.installs(calls), ["brew install cmake nlohmann-json"])

    def test_no_known_manager_says_so(self):
        done, calls = self.run_script([])
        self.assertEqual(done.returncode, 1)
        self.assertIn("No known package manager", done.stderr)

    def test_an_unknown_argument_is_refused(self):
        done, _ = self.run_script(["apt-get"], what="everything")
        self.assertEqual(done.returncode, 2)
        self.assertIn("usage", done.stderr)


if __name__ == "__main__":
    unittest.main(verbosity=2)

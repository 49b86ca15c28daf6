# Thin wrapper around CMake: `make run` builds and starts the program, `make test` builds and
# runs every test. Both install missing Debian packages first (scripts/install-deps.sh).

BUILD_DIR ?= build
SANITIZE_BUILD_DIR ?= build-sanitize
# WERROR=ON turns compiler warnings into errors (CI sets it).
WERROR ?= OFF
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Debian's python3, which has the X and image libraries the tests of the real window use.
PYTHON ?= $(shell test -x /usr/bin/python3 && echo /usr/bin/python3 || echo python3)

CONFIGURE = cmake -S . -DCMAKE_BUILD_TYPE=Release -DSPLINE_WERROR=$(WERROR)

.PHONY: all build run test check test-stress matrix package install clean deps-run deps-test \
        screenshots storm fuzz sanitize-build bench web web-build web-serve deps-web

all: build

deps-run:
	@scripts/install-deps.sh run

deps-test:
	@scripts/install-deps.sh test

deps-web:
	@scripts/install-deps.sh web

# A new build directory is set up for the program alone (no test libraries needed); one that
# `make test` already set up keeps its tests, so switching between the two compiles nothing
# again.
build: deps-run
	$(CONFIGURE) -B $(BUILD_DIR) $(if $(wildcard $(BUILD_DIR)/CMakeCache.txt),,-DSPLINE_BUILD_TESTS=OFF)
	cmake --build $(BUILD_DIR) --target spline -j $(JOBS)

# The build's own chatter goes to standard error, so the program's standard output carries its
# barycentric lines alone (make run | tee weights.txt).
run:
	@$(MAKE) --no-print-directory build 1>&2
	@scripts/run.sh $(BUILD_DIR)/spline

# The same program for the browser, built by Emscripten into a static folder any web server
# can host (index.html, page.js, spline.js, spline.wasm); web-serve serves it on 127.0.0.1.
WEB_BUILD_DIR ?= build-web
# Debian's Emscripten finds its own Node modules there when the machine's node is not Debian's.
WEB_ENV = NODE_PATH=$${NODE_PATH:-/usr/share/nodejs}
web: deps-web
	@$(MAKE) --no-print-directory web-build

# The browser build alone, with what it needs already installed (the browser test and the
# benchmark build through it too).
web-build:
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DSPLINE_WERROR=$(WERROR)
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

# PORT=... serves on that port; without it, 8080 or the next free one.
PORT ?= 0
web-serve: web
	node scripts/serve.mjs $(WEB_BUILD_DIR) $(PORT)

# Every test twice: a Release build with the default compiler, then a clang build with
# AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, where any report fails,
# which also runs the fuzzers for a bounded number of inputs. Building with both compilers
# keeps the code warning-free under each.
test: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitize-build
	cd $(SANITIZE_BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# The quick loop while editing: everything that needs neither an X server nor a second build
# (unit tests, the event storms at their CI size, the solver against LAPACK).
check: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) --target check_programs -j $(JOBS)
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS) -L '^(unit|storm|lapack)$$'

# The tests of the real window RUNS times in a row (default 30) while two busy loops load both
# cores: a count of failures and the wall time at the end.
RUNS ?= 30
test-stress: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)
	scripts/test-stress.sh $(BUILD_DIR) $(RUNS)

# Every documented build option alone and in the documented combinations, with g++ and with
# clang, warnings as errors (scripts/build-matrix.sh says how long it takes).
matrix: deps-test
	scripts/build-matrix.sh

# A Debian package of the program in $(BUILD_DIR) (cpack), and installing under PREFIX.
PREFIX ?= /usr/local
package: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=OFF
	cmake --build $(BUILD_DIR) --target spline -j $(JOBS)
	cd $(BUILD_DIR) && cpack -G DEB

# Builds everything it installs (the program and the manual page) before installing it.
install: build
	cmake --build $(BUILD_DIR) -j $(JOBS)
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

sanitize-build:
	cmake -S . -B $(SANITIZE_BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSPLINE_WERROR=$(WERROR) \
	  -DSPLINE_BUILD_TESTS=ON -DSPLINE_SANITIZE=ON -DSPLINE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(SANITIZE_BUILD_DIR) -j $(JOBS)

# The fuzzers for FUZZ_SECONDS each (default 5 minutes), keeping what they find in the
# sanitizer build's fuzz-work directory.
FUZZ_SECONDS ?= 300
# Every fuzzer of tests/fuzz/fuzzers.txt, each with its own longest input, as the tests run them.
fuzz: deps-test sanitize-build
	grep '^fuzz_' tests/fuzz/fuzzers.txt | while read -r target runs max_len; do \
	  corpus=$${target#fuzz_}; work=$(SANITIZE_BUILD_DIR)/tests/fuzz-work/$$target; \
	  $(SANITIZE_BUILD_DIR)/tests/$$target -max_total_time=$(FUZZ_SECONDS) -max_len=$$max_len \
	    -artifact_prefix=$$work-found/ $$work tests/fuzz/corpus/$$corpus || exit 1; \
	done

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_BUILD_DIR) $(DEFAULT_ALLOCATOR_BUILD_DIR) build-matrix

# The README's pictures, taken from the real program under Xvfb.
screenshots: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) --target spline facts_json -j $(JOBS)
	SPLINE_FACTS=$(BUILD_DIR)/facts.json $(PYTHON) tests/e2e/screenshots.py $(BUILD_DIR)/spline docs/images

# A long event storm with a new seed (or SEED=...), EVENTS events (default 5 million).
EVENTS ?= 5000000
storm: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) --target storm_long -j $(JOBS)
	$(BUILD_DIR)/tests/storm_long $(EVENTS) $(SEED)

# Benchmarks: the frame, the curve and the query beside their floors, and the real program
# measured from outside (also built without the allocator setting, in
# $(DEFAULT_ALLOCATOR_BUILD_DIR)), ROUNDS times (default 5); JSON files and a table in
# $(BUILD_DIR)/bench-results (a private Xvfb is started when no display is set).
DEFAULT_ALLOCATOR_BUILD_DIR ?= build-default-allocator
bench: deps-test
	$(CONFIGURE) -B $(BUILD_DIR) -DSPLINE_BUILD_TESTS=ON
	cmake --build $(BUILD_DIR) --target spline frame_bench paths_bench swap_counter facts_json -j $(JOBS)
	$(CONFIGURE) -B $(DEFAULT_ALLOCATOR_BUILD_DIR) -DSPLINE_BUILD_TESTS=OFF -DSPLINE_KEEP_FREED_MEMORY=OFF
	cmake --build $(DEFAULT_ALLOCATOR_BUILD_DIR) --target spline -j $(JOBS)
	@$(MAKE) --no-print-directory web-build WERROR=OFF >/dev/null
	PYTHON=$(PYTHON) WEB_BUILD_DIR=$(WEB_BUILD_DIR) bench/run.sh $(BUILD_DIR) $(BUILD_DIR)/bench-results $(DEFAULT_ALLOCATOR_BUILD_DIR)

# SPDX-FileCopyrightText: 2026 The Krambol developers
# SPDX-License-Identifier: MIT
# The two commands a newcomer needs: `make run` and `make test`. Each installs what is missing
# for it (scripts/install-deps) and builds only what it runs.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# cmake --build runs make below this one, which would name every directory it enters.
MAKEFLAGS += --no-print-directory
# Every time stamp a build writes (the package's files, Qt's resources) is the commit's, so
# that the same commit builds the same bytes (scripts/check-reproducible), from git or from its
# tarball.
SOURCE_DATE_EPOCH ?= $(shell scripts/source-date-epoch 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif

.PHONY: all deps configure build run test test-sanitize fuzz bench package clean

all: build

deps:
	@scripts/install-deps run

# Both switches are set each time, as one folder serves every target: the benchmarks need
# Google Benchmark, the tests Qt's private headers, the game neither.
configure = cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKRAMBOL_BENCH=$(1) \
  -DBUILD_TESTING=$(2) $(CMAKE_FLAGS) >/dev/null

configure: deps
	@$(call configure,OFF,OFF)

# The game alone.
build: configure
	@cmake --build $(BUILD) -j $(JOBS) --target krambol

# The window needs a display; without one Qt's own message would suggest reinstalling.
run: have-display build
	./$(BUILD)/krambol

.PHONY: have-display
have-display:
	@[ -n "$$DISPLAY$$WAYLAND_DISPLAY$$QT_QPA_PLATFORM" ] || { echo "make run: no display" \
	  "(DISPLAY and WAYLAND_DISPLAY are unset); on a virtual screen instead:" \
	  "scripts/install-deps headless && xvfb-run -a make run" >&2; exit 1; }

test:
	@scripts/install-deps test
	@$(call configure,OFF,ON)
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Debian package $(BUILD)/krambol_<version>_<arch>.deb: the game stripped, its menu entry,
# icons, AppStream entry, manual page and copyright, run dependencies found from the binary.
# cpack gives the archive's members modes from the umask: 022 makes them the same for everyone.
package: build
	@scripts/install-deps package
	@cd $(BUILD) && umask 022 && cpack -G DEB

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer, in its own folder.
SANITIZE_FLAGS = -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer
test-sanitize:
	@scripts/install-deps test
	@cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKRAMBOL_BENCH=OFF -DBUILD_TESTING=ON \
	  "-DCMAKE_CXX_FLAGS=$(SANITIZE_FLAGS)" "-DCMAKE_EXE_LINKER_FLAGS=$(SANITIZE_FLAGS)" \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && QT_QPA_PLATFORM=offscreen \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The layout reader and the whole window under libFuzzer, half of FUZZ_SECONDS each (at least
# a second: libFuzzer takes 0 for no limit); new inputs go to build-fuzz/corpus and
# build-fuzz/window-corpus, the committed seeds in tests/fuzz stay as they are. A window input
# that takes 10 s (a read that blocks) is a fault, and its reproducer goes to build-fuzz/ (each
# input runs in a folder of its own, so the path must be absolute). Leaks are not looked for
# there, as Qt's caches that grow with the first windows would have half the inputs scanned.
FUZZ_SECONDS ?= 60
HALF_FUZZ_SECONDS = $(shell expr \( $(FUZZ_SECONDS) + 1 \) / 2)
fuzz:
	@scripts/install-deps fuzz
	@cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKRAMBOL_FUZZ=ON -DKRAMBOL_BENCH=OFF -DBUILD_TESTING=ON \
	  "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all" \
	  $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target layout_fuzzer window_fuzzer
	@mkdir -p build-fuzz/corpus build-fuzz/window-corpus
	./build-fuzz/tests/fuzz/layout_fuzzer -max_total_time=$(HALF_FUZZ_SECONDS) \
	  -print_final_stats=1 build-fuzz/corpus tests/fuzz/corpus
	./build-fuzz/tests/fuzz/window_fuzzer -max_total_time=$(HALF_FUZZ_SECONDS) -timeout=10 \
	  -detect_leaks=0 -artifact_prefix=$(CURDIR)/build-fuzz/ -print_final_stats=1 \
	  build-fuzz/window-corpus tests/fuzz/window-corpus

# Every benchmark in bench/ (about two minutes); bench/README.md tells what each measures.
bench:
	@scripts/install-deps bench
	@$(call configure,ON,OFF)
	@cmake --build $(BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/paint_bench
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/ai_bench --summary
	QT_QPA_PLATFORM=offscreen ./$(BUILD)/bench/handler_bench
	./$(BUILD)/bench/storage_bench
	bench/compare-startup $(BUILD)

# The game for 64-bit Windows, cross-built with MinGW into build-windows/: the program, its
# tests, a zip and an installer. Qt for Windows is built once (3½ minutes on 6 cores, 10½ on 2)
# into ~/.cache/krambol/; README.md, "Building for Windows", tells more.
.PHONY: windows test-windows
windows:
	@JOBS=$(JOBS) scripts/windows

# The same, then every test of the suite under Wine.
test-windows:
	@JOBS=$(JOBS) scripts/windows --test

# Every folder the targets above and CI (.ci/run) build in; the Windows build's Qt, cached in
# ~/.cache/krambol for every clone, stays.
clean:
	rm -rf $(BUILD) build-sanitize build-fuzz build-windows build-ci

# Each target installs the Debian packages it needs, then builds in a folder
# of its own, which no other target configures:
#   build-release/  make run: the optimised program, as users run and install it
#   build/          make test, make test-desktop: the programs and their tests, with the sanitizers
#   build-unity-off/  make test-long: every file compiled alone, unoptimised, without the sanitizers
#   build-package/  make package: the Debian package, from an optimised build
#   build-bench/    make bench, make bench-check    build-fuzz/  make fuzz
#   build-windows/  make windows: the Windows zip, cross-built; make test-windows
JOBS := $(shell nproc)
TEST_CONFIG := -DBUILD_TESTING=ON -DVARNEL_SANITIZE=ON
# The package's test builds it in a folder of the test build's own.
PACKAGE_DIR ?= build-package

CONFIGURE := scripts/configure.sh
# Tests with these labels have targets of their own: make test is the quick loop.
SLOW_LABELS := package|desktop|long

.PHONY: run test test-long unity-off test-package test-desktop package bench bench-check fuzz screenshot windows test-windows

run:
	scripts/install-deps.sh run
	$(CONFIGURE) build-release -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build build-release -j$(JOBS)
	build-release/ui/varnel

test:
	scripts/install-deps.sh test
	$(CONFIGURE) build $(TEST_CONFIG)
	cmake --build build -j$(JOBS)
	ctest --test-dir build --output-on-failure -j$(JOBS) -LE '$(SLOW_LABELS)'

# The tests that the quick loop leaves to CI for their time: every one of
# the 65,536 words written and read in each format, and the window's
# commands. CTest builds the commands' own test program first. Then the
# build with each file compiled alone.
test-long:
	scripts/install-deps.sh test
	$(CONFIGURE) build $(TEST_CONFIG)
	cmake --build build -j$(JOBS)
	ctest --test-dir build --output-on-failure -j$(JOBS) -L long
	$(MAKE) unity-off

# Every target of make test's build and the benchmarks, each file compiled
# alone rather than with the rest of its target: a file that misses an
# include, or a name that two files of a target both define, fails here.
# Built only, not run; long_window_tests is left out of the build's own targets.
unity-off:
	scripts/install-deps.sh test
	$(CONFIGURE) build-unity-off -DCMAKE_UNITY_BUILD=OFF -DBUILD_TESTING=ON -DVARNEL_BENCH=ON
	cmake --build build-unity-off -j$(JOBS) --target all long_window_tests

# The Debian package built as make package builds it, in a folder of the test
# build's own, checked, unpacked and started.
test-package:
	scripts/install-deps.sh test
	$(CONFIGURE) build $(TEST_CONFIG)
	cmake --build build -j$(JOBS) --target x_window
	ctest --test-dir build --output-on-failure -L package

# The tests that need more of a desktop than make test's: a screen reader's
# AT-SPI bus, the font setting of qt6ct, and the clipboard read with xclip
# beside the art view. They use make test's build.
test-desktop:
	scripts/install-deps.sh desktop
	$(CONFIGURE) build $(TEST_CONFIG)
	cmake --build build -j$(JOBS)
	ctest --test-dir build --output-on-failure -j$(JOBS) -L desktop

# Built with Debian's own compiler and hardening flags; lintian must find no
# error. The umask gives the package's folders Debian's permissions, whatever the
# builder's own umask.
package:
	scripts/install-deps.sh package
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	eval "$$(dpkg-buildflags --export=sh)"; \
	CXXFLAGS="$$CPPFLAGS $$CXXFLAGS"; \
	$(CONFIGURE) "$(PACKAGE_DIR)" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
	cmake --build "$(PACKAGE_DIR)" -j$(JOBS)
	rm -f "$(PACKAGE_DIR)"/varnel_*.deb
	cd "$(PACKAGE_DIR)" && umask 022 && cpack -G DEB
	@# lintian leaves scratch files behind; they go in the build folder, not in /tmp.
	rm -rf "$(PACKAGE_DIR)/lintian-tmp" && mkdir "$(PACKAGE_DIR)/lintian-tmp"
	cd "$(PACKAGE_DIR)" && TMPDIR="$$PWD/lintian-tmp" lintian --fail-on error --info varnel_*.deb

# The README's screenshots, taken in a real X server with the test build: at
# the default font, and at 20 points set with qt6ct.
screenshot:
	scripts/install-deps.sh desktop
	$(CONFIGURE) build $(TEST_CONFIG)
	cmake --build build -j$(JOBS) --target varnel x_window
	mkdir -p docs
	scripts/screenshot.sh build/ui/varnel build/tests/ui/x_window docs/screenshot.png
	scripts/screenshot.sh build/ui/varnel build/tests/ui/x_window docs/screenshot-20pt.png 20

# Benchmarks want an optimised build without sanitizers.
BENCHMARKS := varnel_bench varnel_ui_bench varnel_cli_bench
bench: build-bench-programs
	for b in $(BENCHMARKS); do \
		build-bench/bench/$$b --benchmark_repetitions=10 --benchmark_report_aggregates_only=true || exit 1; \
	done

# Each benchmark run once, so that none of them stops building or running;
# no time is asserted.
bench-check: build-bench-programs
	for b in $(BENCHMARKS); do build-bench/bench/$$b --benchmark_min_time=0 || exit 1; done

.PHONY: build-bench-programs
build-bench-programs:
	scripts/install-deps.sh test
	$(CONFIGURE) build-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVARNEL_BENCH=ON
	cmake --build build-bench -j$(JOBS) --target $(BENCHMARKS)

# Runs the import's fuzz target for FUZZ_SECONDS, starting from the palette files the tests use,
# each written into build-fuzz/seeds behind the byte that picks its name's ending. What the
# fuzzer finds goes to build-fuzz/corpus. Inputs may grow past the 4 KiB that a JASC file is read to.
FUZZ_SECONDS ?= 60
fuzz:
	scripts/install-deps.sh fuzz
	CXX=clang++ $(CONFIGURE) build-fuzz -DVARNEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build build-fuzz -j$(JOBS)
	rm -rf build-fuzz/seeds
	build-fuzz/fuzz/palette_files_fuzz_seeds tests/palette_files/fixtures build-fuzz/seeds
	mkdir -p build-fuzz/corpus
	build-fuzz/fuzz/palette_files_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -print_final_stats=1 \
		build-fuzz/corpus build-fuzz/seeds

# The Windows zip, cross-built with MinGW. Qt, libpng and GoogleTest for
# Windows are built from Debian's sources once, into ~/.cache/varnel.
windows:
	scripts/install-deps.sh windows
	JOBS=$(JOBS) scripts/windows-build.sh build-windows

# Its tests under wine, in a wine prefix of build-windows/ (never ~/.wine).
test-windows: windows
	JOBS=$(JOBS) scripts/windows-test.sh build-windows

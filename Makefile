# Each target installs the Debian packages it needs, then builds in build/.
BUILD := build
JOBS := $(shell nproc)

.PHONY: run test bench fuzz screenshot

run:
	scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j$(JOBS) --target varnel
	$(BUILD)/ui/varnel

test:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DVARNEL_SANITIZE=ON
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# The README's screenshot, taken in a real X server.
screenshot:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j$(JOBS) --target varnel x_window
	mkdir -p docs
	scripts/screenshot.sh $(BUILD)/ui/varnel $(BUILD)/tests/ui/x_window docs/screenshot.png

# Benchmarks want an optimised build without sanitizers, so they have their own.
bench:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD)-bench -j$(JOBS) --target varnel_bench varnel_ui_bench varnel_cli_bench
	$(BUILD)-bench/bench/varnel_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	$(BUILD)-bench/bench/varnel_ui_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true
	$(BUILD)-bench/bench/varnel_cli_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

# Runs the import's fuzz target for FUZZ_SECONDS, starting from the palette files the tests use.
# Inputs may grow past the 4 KiB that a JASC file is read to.
FUZZ_SECONDS ?= 60
fuzz:
	scripts/install-deps.sh fuzz
	CXX=clang++ cmake -S . -B $(BUILD)-fuzz -DVARNEL_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD)-fuzz -j$(JOBS)
	mkdir -p $(BUILD)-fuzz/corpus
	$(BUILD)-fuzz/fuzz/import_fuzz -max_total_time=$(FUZZ_SECONDS) -max_len=8192 -print_final_stats=1 \
		$(BUILD)-fuzz/corpus tests/import/fixtures

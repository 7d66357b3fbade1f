# Each target installs the Debian packages it needs, then builds in build/.
BUILD := build
JOBS := $(shell nproc)

.PHONY: run test bench

run:
	scripts/install-deps.sh run
	cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF
	@echo "The window is not built yet: nothing to run."

test:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DVARNEL_SANITIZE=ON
	cmake --build $(BUILD) -j$(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS)

# Benchmarks want an optimised build without sanitizers, so they have their own.
bench:
	scripts/install-deps.sh test
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON
	cmake --build $(BUILD)-bench -j$(JOBS) --target varnel_bench
	$(BUILD)-bench/bench/varnel_bench --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

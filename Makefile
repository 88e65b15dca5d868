# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR    ?= build
SANITIZE_DIR ?= build-sanitize
JOBS         ?= $(shell nproc)
CMAKE_FLAGS  ?=

.PHONY: all deps build build-sanitize run test test-plain test-sanitize test-aarch64 lint fuzz clean

all: build

deps:
	bash scripts/install-deps

$(BUILD_DIR)/CMakeCache.txt:
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS)

$(SANITIZE_DIR)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DTRAZEL_SANITIZE=ON $(CMAKE_FLAGS)

build-sanitize: deps $(SANITIZE_DIR)/CMakeCache.txt
	cmake --build $(SANITIZE_DIR) -j $(JOBS)

# Only what it runs: the window and the tool beside it, not the tests.
run: deps $(BUILD_DIR)/CMakeCache.txt
	cmake --build $(BUILD_DIR) -j $(JOBS) --target trazel trazel-trace
	bash scripts/run-trazel $(BUILD_DIR)/app/trazel

test: test-plain test-sanitize test-aarch64

test-plain: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

test-sanitize: build-sanitize
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# clang-format and clang-tidy over the sources, with the plain build's compile commands; see
# scripts/lint, .clang-format and .clang-tidy.
lint: build
	JOBS=$(JOBS) bash scripts/lint $(BUILD_DIR)

# The engine, its tests and trazel-trace built for 64-bit ARM and run under qemu-user; the
# tool's output must be the x86 build's, byte for byte.
AARCH64_DIR ?= build-aarch64
test-aarch64: build
	AARCH64_BUILD_DIR=$(AARCH64_DIR) JOBS=$(JOBS) bash scripts/test-aarch64 $(BUILD_DIR)

# The Debian package of the plain build: $(BUILD_DIR)/trazel_<version>_<architecture>.deb.
.PHONY: package package-test
package: build
	cd $(BUILD_DIR) && cpack -G DEB

package-test: build
	bash scripts/test-package $(BUILD_DIR)

# Benchmarks in a Release build of their own, then the peak memory of loading a large picture in
# the window; see bench/README.md.
BENCH_DIR ?= build-bench
.PHONY: bench
bench: deps
	cmake -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DTRAZEL_BENCH=ON -DTRAZEL_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_DIR) -j $(JOBS) --target trazel_bench trazel_bench_picture trazel_window_load
	$(BENCH_DIR)/bench/trazel_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	xvfb-run -a -s "-screen 0 1920x1200x24" env QT_QPA_PLATFORM=xcb $(BENCH_DIR)/bench/trazel_bench \
	  --benchmark_filter='Trace/(window|engine_job)' --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
	bash scripts/bench-memory $(BENCH_DIR)

# Coverage-guided fuzzing, FUZZ_SECONDS (default 60) per target; see scripts/fuzz.
fuzz: deps
	bash scripts/fuzz

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(AARCH64_DIR)

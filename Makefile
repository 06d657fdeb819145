# The two commands of the README, and a few more. CMake holds the build; this file only calls it.
#   make run    install what is missing, build optimized, start the program
#   make test   install what is missing, build with AddressSanitizer and UBSan, run every test
#               (the thread tests once more under ThreadSanitizer, built in $(BUILD)/sanitize/tsan)
#   make bench  optimized build of the benchmarks, then run them
#   make fuzz   build the libFuzzer targets with clang

BUILD ?= build
JOBS ?= $(shell nproc)
RELEASE_DIR := $(BUILD)/release
TEST_DIR := $(BUILD)/sanitize
BENCH_DIR := $(BUILD)/bench
FUZZ_DIR := $(BUILD)/fuzz
GENERATOR := -G Ninja

.PHONY: deps build run test bench fuzz clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(RELEASE_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQUARZEL_TESTS=OFF
	cmake --build $(RELEASE_DIR) --parallel $(JOBS)

run: build
	$(RELEASE_DIR)/src/app/quarzel $(ARGS)

test: deps
	cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARZEL_SANITIZE=ON \
		-DQUARZEL_TSAN_JOBS=$(JOBS)
	cmake --build $(TEST_DIR) --parallel $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure --parallel $(JOBS)

bench: deps
	cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQUARZEL_TESTS=OFF -DQUARZEL_BENCHMARKS=ON
	cmake --build $(BENCH_DIR) --parallel $(JOBS)
	@set -e; for program in $(BENCH_DIR)/bench/*_bench; do echo "== $$program"; $$program $(BENCH_ARGS); done

fuzz: deps
	cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARZEL_TESTS=OFF \
		-DQUARZEL_FUZZERS=ON -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_DIR) --parallel $(JOBS)

clean:
	rm -rf $(BUILD)

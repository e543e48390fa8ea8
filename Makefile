# ShelfPack: `make play` sets up and starts the game, `make test` sets up and runs the whole suite.
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan
RELEASE_BUILD ?= build-release
CMAKE_FLAGS ?=
FUZZ_TIME ?= 60
FUZZ_TARGETS ?=

.PHONY: deps play test test-debug test-asan bench fuzz format clean

deps:
	@bash scripts/install-deps.sh

play: deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHELFPACK_TESTS=OFF -DSHELFPACK_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) --target shelfpack -j $(JOBS)
	./$(RELEASE_BUILD)/apps/shelfpack $(ARGS)

test: deps
	$(MAKE) --no-print-directory test-debug
	$(MAKE) --no-print-directory test-asan

test-debug:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHELFPACK_WERROR=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSHELFPACK_WERROR=ON -DSHELFPACK_SANITIZE=ON \
		-DSHELFPACK_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -LE gl
	# Programs that draw through the software GL driver (label gl) run without the leak check: the driver's worker
	# threads can crash the checker's own tracer at exit, after the test has passed. Every other program is checked.
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --output-on-failure -j $(JOBS) -L gl

bench: deps
	cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DSHELFPACK_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(RELEASE_BUILD) -j $(JOBS)
	@set -e; for b in $(RELEASE_BUILD)/bench/bench_*; do echo "== $$b"; $$b; done
	@echo "== bench/startup.sh"; bash bench/startup.sh $(RELEASE_BUILD)/apps/shelfpack

# Rewrites every tracked C++ file in the house style (.clang-format); the suite checks it.
format:
	@bash scripts/check-format.sh --fix

# Each fuzz target in turn for FUZZ_TIME seconds (clang, libFuzzer): make fuzz FUZZ_TIME=300 FUZZ_TARGETS=Prefab
fuzz: deps
	JOBS=$(JOBS) bash scripts/fuzz.sh $(FUZZ_TIME) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(RELEASE_BUILD) build-fuzz

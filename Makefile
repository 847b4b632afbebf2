# Two commands matter: `make play` and `make test`. Both install missing system packages first.
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: deps build play test test-asan bench fuzz clean

deps:
	@tools/install-deps.sh

# The game alone: no GoogleTest or Google Benchmark needed.
play:
	@tools/install-deps.sh --play
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYLANES_TESTS=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS) --target skylanes
	@tools/play.sh

# The game, its tests and benchmarks, with warnings as errors.
build: deps
	@cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DSKYLANES_TESTS=ON -DSKYLANES_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build -j $(JOBS)

test: build
	@tools/run-tests.sh build

test-asan: deps
	@cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSKYLANES_SANITIZE=ON -DSKYLANES_WERROR=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build build-asan -j $(JOBS)
	@tools/run-tests.sh build-asan

bench: build
	@tools/run-benchmarks.sh build

fuzz:
	@tools/install-deps.sh --fuzz
	@tools/fuzz.sh

clean:
	rm -rf build build-asan build-fuzz

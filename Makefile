# Catnip Cascade: `make run` to play, `make test` to run every test, `make bench` for benchmarks.
# Each target first installs the Debian packages the build needs.

PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsqlite3-dev libfontconfig-dev fonts-dejavu-core nlohmann-json3-dev \
            libgtest-dev libgmock-dev libbenchmark-dev
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test bench deps release asan clean

deps:
	@./tools/install-deps.sh $(PACKAGES)

release: deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target catnip-cascade autoplay

run: release
	./build/release/catnip-cascade $(ARGS)

asan: deps
	@cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DCATNIP_SANITIZE=ON >/dev/null
	@cmake --build build/asan -j $(JOBS)

test: asan
	cd build/asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: release
	@cmake --build build/release -j $(JOBS) --target catnip-bench
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/release/catnip-bench $(ARGS)

clean:
	rm -rf build

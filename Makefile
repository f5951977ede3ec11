# Catnip Cascade: `make run` to play, `make test` to run every test, `make bench` for benchmarks.
# `make web` builds the game for the browser into build/web/. Each target first installs the
# Debian packages the build needs.

PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev \
            libsqlite3-dev libfontconfig-dev fonts-dejavu-core nlohmann-json3-dev \
            libgtest-dev libgmock-dev libbenchmark-dev
# The browser build's: emcc, the source packages' tools, and the browser of the browser test.
WEB_PACKAGES := emscripten dpkg-dev tcl8.6 chromium python3 nodejs
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ARGS ?=

.PHONY: run test bench deps release asan web web-deps clean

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

# The library build is kept in build/web-deps; the game is built in build/web-build. Its sounds
# are those the desktop build renders.
web-deps:
	@./tools/install-deps.sh $(PACKAGES) $(WEB_PACKAGES)
	@JOBS=$(JOBS) ./tools/web/build-deps.sh build/web-deps

web: web-deps
	@cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target game_sounds
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build/web-build -DCMAKE_BUILD_TYPE=Release \
	  -DCATNIP_TESTS=OFF -DCATNIP_BENCH=OFF >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build/web-build -j $(JOBS) --target catnip-cascade
	@command -v npm >/dev/null || ./tools/install-deps.sh npm
	@cd tests/web && npm ci --no-audit --no-fund --silent

# The browser test joins the tests when the page has been built.
test: asan web
	@cmake -S . -B build/asan -DCATNIP_WEB_PAGE=$(CURDIR)/build/web >/dev/null
	cd build/asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: release
	@cmake --build build/release -j $(JOBS) --target catnip-bench
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/release/catnip-bench $(ARGS)

clean:
	rm -rf build

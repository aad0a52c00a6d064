# Thin wrapper around CMake. Each target installs the missing Debian packages first.
BUILD ?= build
JOBS ?= $(shell nproc)

SANITIZE_BUILD ?= build-sanitize

.PHONY: run test test-sanitize bench build deps clean fuzz soak package web web-test

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run-game $(BUILD)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The Debian package, build/pachislot_<version>_<arch>.deb (cmake/install.cmake says what it holds).
package: build
	@cd $(BUILD) && cpack -G DEB

# The whole suite again, built with clang under AddressSanitizer and UndefinedBehaviorSanitizer
# (any finding fails the test). The header check already ran in the GCC build.
test-sanitize:
	@scripts/install-deps --sanitize
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DSANITIZE=address,undefined -DPACHISLOT_HEADER_CHECK=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)

bench:
	@scripts/install-deps --bench
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b" --benchmark_min_time=0.2 || true; done

# libFuzzer targets (clang, ASan + UBSan) in build-fuzz/, each run FUZZ_SECONDS (default 60).
# Not part of `make test`.
fuzz:
	@scripts/install-deps --sanitize
	@cmake -S . -B build-fuzz -DPACHISLOT_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target fuzz-targets
	@scripts/fuzz build-fuzz

# About 90 minutes of play of the bundled machine headless, memory sampled (scripts/soak).
soak: build
	@scripts/soak $(BUILD)

# The game in a web page (build-web/: index.html, pachislot.js, .wasm, .data), built with Debian's
# emscripten against the libraries scripts/web-sysroot builds once from Debian's sources (kept in
# /var/cache/pachislot/web-sysroot/). docs/web.md says how to host it.
WEB_BUILD ?= build-web
web:
	@scripts/install-deps --web
	@scripts/web-sysroot && sysroot="$$(scripts/web-sysroot --print)" && export NODE_PATH=/usr/share/nodejs && \
	  emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DPACHISLOT_WEB_SYSROOT="$$sysroot" >/dev/null && \
	  cmake --build $(WEB_BUILD) -j $(JOBS)

# The browser build against the native one: a scripted session of the bundled machine through
# scripts/web-play and through pachislot-headless (scripts/web-test says what must agree).
web-test: web build
	@scripts/web-test $(BUILD) $(WEB_BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz $(WEB_BUILD)

# Two commands for a new user on a fresh Debian machine (as root):
#   make run   - install what is missing, build, start the emulator window
#   make test  - install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test asan bench fuzz fuzz-coverage clean web web-run install package

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DD328_HEADLESS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./d328

test: build web
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs the programs, pictures, manual pages, docs, examples and the menu
# entry under PREFIX (DESTDIR, when given, is put before it).
PREFIX ?= /usr/local
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# The Debian package build/package/d328_<version>_<arch>.deb (CPack, from the
# release build), checked by lintian when it is installed: errors fail.
package: build
	cmake --build $(BUILD) --target package
	if command -v lintian >/dev/null; then lintian --fail-on error $(BUILD)/package/d328_*.deb; fi

# The page: the machine compiled to WebAssembly with emscripten into
# build-web/ (its pictures and example tapes come from the native build).
# Debian's emscripten finds its acorn module only through NODE_PATH.
WEB_BUILD ?= build-web
export NODE_PATH := /usr/share/nodejs
web: build web/node_modules/.package-lock.json
	emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DD328_NATIVE_BUILD=$(abspath $(BUILD))
	cmake --build $(WEB_BUILD) -j $(JOBS)

# The page's build tools and modules (esbuild, the editor), at the versions
# of web/package-lock.json; their install scripts are not run.
web/node_modules/.package-lock.json: web/package.json web/package-lock.json
	cd web && npm ci --ignore-scripts --no-audit --no-fund
	touch $@

# Serves the page on 127.0.0.1 with the cross-origin isolation headers it needs.
WEB_PORT ?= 8328
web-run: web
	@echo "The D3-28 page: http://127.0.0.1:$(WEB_PORT)/"
	./scripts/serve-web.py $(WEB_BUILD) $(WEB_PORT)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer; the
# unit cases run in four processes rather than one process each.
asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DD328_SANITIZE=ON -DD328_HEADLESS=OFF -DD328_TEST_SHARDS=4
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# Coverage-guided fuzzing with clang and libFuzzer: every target of tests/fuzz
# runs FUZZ_SECONDS (default 60) from its seed corpus; new inputs are kept in
# build-fuzz/fuzz-corpus, crashes in build-fuzz/fuzz-findings. FUZZ_MERGE=1
# merges the minimised new inputs into tests/fuzz/corpus; FUZZ_TARGETS picks
# some targets only.
FUZZ_SECONDS ?= 60
FUZZ_MERGE ?= 0
FUZZ_TARGETS ?=
fuzz:
	./scripts/install-deps.sh --fuzz
	cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DD328_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	./scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_MERGE) $(FUZZ_TARGETS)

# Line coverage of src/ (without the shells) by the fuzz targets over their
# seeds and the inputs kept in build-fuzz/fuzz-corpus: a table by folder
# (clang's source-based coverage, built in build-cov).
fuzz-coverage:
	./scripts/install-deps.sh --fuzz
	./scripts/fuzz-coverage.sh build-cov $(JOBS)

# The benchmarks; the interpreter's figures again as best of interleaved
# rounds, with their ratios; the runner's host instructions per emulated
# instruction (skipped without valgrind); then the window's speed under Xvfb (skipped when
# Xvfb or xdotool are missing).
bench: build
	cd $(BUILD) && ./d328-bench
	./bench/interpreter_speed.sh $(BUILD)
	./bench/host_instructions.sh $(BUILD) || [ $$? = 77 ]
	./bench/window_speed.sh $(BUILD) || [ $$? = 77 ]

clean:
	rm -rf $(BUILD) build-asan build-fuzz build-cov build-headless $(WEB_BUILD)

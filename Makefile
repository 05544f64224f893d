# Two commands for a new user on a fresh Debian machine (as root):
#   make run   - install what is missing, build, start the emulator window
#   make test  - install what is missing, build, run every test
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: deps build run test asan bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=Release -DD328_HEADLESS=OFF
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./d328

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DD328_SANITIZE=ON -DD328_HEADLESS=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

# The interpreter's benchmarks, then the window's speed under Xvfb (skipped
# when Xvfb or xdotool are missing).
bench: build
	cd $(BUILD) && ./d328-bench
	./bench/window_speed.sh $(BUILD) || [ $$? = 77 ]

clean:
	rm -rf $(BUILD) build-asan

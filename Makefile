# The set-up commands: `make play`, `make edit` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan

.PHONY: play edit test deps build build-asan unit asan window bench data

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMILTAFONE_SANITIZE=ON > /dev/null
	cmake --build $(ASAN_BUILD) -j $(JOBS)

play: build
	cd data && ../$(BUILD)/miltafone

# The stage editor on the game's own stages: what it writes there is what `make play` plays.
edit: build
	cd data && ../$(BUILD)/miltafone --editor Stage

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

window: build
	tests/window/run-window-tests $(BUILD)

test: unit asan window

bench: build
	MF_SOURCE_DIR=$(CURDIR) $(BUILD)/miltafone_bench

data: build
	$(BUILD)/miltafone-assets data
	$(BUILD)/miltafone-stages data

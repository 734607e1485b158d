# The set-up commands: `make play`, `make edit` and `make test`. Everything else is for developers.
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz

.PHONY: play edit test deps build build-asan unit asan window bench data build-fuzz fuzz fuzz-check soak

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

# libFuzzer targets (fuzz/): clang, ASan and UBSan, a build directory of their own.
build-fuzz: deps
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMILTAFONE_FUZZ=ON > /dev/null
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target stage_reader_fuzz text_files_fuzz end_text_fuzz save_file_fuzz \
	  png_fuzz jpeg_fuzz scanner_fuzz editor_folder_fuzz

# About ten minutes on 8 cores: every target its full budget of executions.
fuzz: build-fuzz
	BUILD_FUZZ=$(FUZZ_BUILD) scripts/run-fuzz long

# Every target over its corpus and a short run of fresh inputs.
fuzz-check: build-fuzz
	BUILD_FUZZ=$(FUZZ_BUILD) scripts/run-fuzz check

# A minute of random play of the whole game under ASan and UBSan.
soak: build-asan
	ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 $(ASAN_BUILD)/miltafone-run --data data --soak 60 --seed 1

test: unit asan window fuzz-check soak

bench: build
	MF_SOURCE_DIR=$(CURDIR) $(BUILD)/miltafone_bench

data: build
	$(BUILD)/miltafone-assets data
	$(BUILD)/miltafone-stages data

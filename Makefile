# The set-up commands: `make play`, `make edit` and `make test`. Everything else is for developers.
# JOBS sets how many compilers run at once (all cores by default).
JOBS ?= $(shell nproc)
BUILD := build
ASAN_BUILD := build-asan
FUZZ_BUILD := build-fuzz
# The build's own make runs say nothing of the directories they enter.
MAKEFLAGS += --no-print-directory

.PHONY: play edit test deps game build build-asan unit asan window bench data build-fuzz fuzz fuzz-check soak

# The package check runs once, and again only when its list changes; `make deps` runs it at any time.
DEPS_STAMP := $(BUILD)/.packages-checked

deps:
	@scripts/install-deps
	@mkdir -p $(BUILD) && touch $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps
	@scripts/install-deps
	@mkdir -p $(BUILD) && touch $@

# Configured once, when the build directory has no mark of a configure that succeeded; after that the
# build runs cmake itself whenever a CMakeLists.txt changes.
configure = cmake -S . -B $(1) $(2) > /dev/null && touch $(1)/.configured

$(BUILD)/.configured: | $(DEPS_STAMP)
	$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)

$(ASAN_BUILD)/.configured: | $(DEPS_STAMP)
	$(call configure,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DMILTAFONE_SANITIZE=ON)

$(FUZZ_BUILD)/.configured: | $(DEPS_STAMP)
	CC=clang-14 CXX=clang++-14 $(call configure,$(FUZZ_BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMILTAFONE_FUZZ=ON)

# The game, its runner and its data generators: what play needs, without the tests and benchmarks.
game: $(BUILD)/.configured
	@cmake --build $(BUILD) -j $(JOBS) --target game

# Everything: the game, the tools, every test and benchmark.
build: $(BUILD)/.configured
	cmake --build $(BUILD) -j $(JOBS)

build-asan: $(ASAN_BUILD)/.configured
	cmake --build $(ASAN_BUILD) -j $(JOBS)

play: game
	cd data && ../$(BUILD)/miltafone

# The stage editor on the game's own stages: what it writes there is what `make play` plays.
edit: game
	cd data && ../$(BUILD)/miltafone --editor Stage

unit: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan: build-asan
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

window: build
	tests/window/run-window-tests $(BUILD)

# libFuzzer targets (fuzz/): clang, ASan and UBSan, a build directory of their own.
build-fuzz: $(FUZZ_BUILD)/.configured
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target stage_reader_fuzz text_files_fuzz end_text_fuzz save_file_fuzz \
	  png_fuzz jpeg_fuzz sound_decode_fuzz scanner_fuzz editor_folder_fuzz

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

data: game
	$(BUILD)/miltafone-assets data
	$(BUILD)/miltafone-stages data

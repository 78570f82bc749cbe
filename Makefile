# Thin driver over CMake: `make run` builds in Release and starts the program,
# `make test` builds and runs every test with ctest.
BUILD    ?= build
TYPE     ?= Release
PREFIX   ?= /usr/local
JOBS     ?= $(shell nproc 2>/dev/null || echo 2)
RUNDIR   ?= run
CMAKE_ARGS ?=
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build program run test bench fuzz tsan install uninstall clean

all: build

deps:
	@./cmake/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# Only what the program needs: itself, its help file and its shell completion.
program: configure
	@cmake --build $(BUILD) -j $(JOBS) --target orvantis orv_helpfile orv_completion

# The program keeps its data files in the current directory, so it runs in a folder of its own.
run: program
	@mkdir -p $(RUNDIR)
	@cd $(RUNDIR) && $(abspath $(BUILD))/src/orvantis $(ARGS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/orvantis-bench
	@bench/whole_process.sh $(BUILD)/src/orvantis
	@bench/many_loans.sh $(BUILD)/src/orvantis

# Builds the fuzz targets with clang and runs each for FUZZ_SECONDS over its seeds; new
# inputs go to a scratch folder, so the seed corpora stay as committed.
FUZZ_SECONDS ?= 30
FUZZ_BUILD   ?= build-fuzz
fuzz:
	@./cmake/ensure-deps.sh fuzz
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON -DORV_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target orv_fuzz_all
	@./cmake/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The loan arithmetic's tests under ThreadSanitizer: its value functions are computed in
# several threads at once there, and any data race fails the run. So are the runs over
# many loans, whose rows are computed on several threads.
TSAN_BUILD ?= build-tsan
TSAN_RUN = TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_TSAN=ON -DORV_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target orv_loan_tests orv_batch_tests
	@$(TSAN_RUN) $(TSAN_BUILD)/tests/orv_loan_tests --gtest_brief=1
	@$(TSAN_RUN) $(TSAN_BUILD)/tests/orv_batch_tests --gtest_brief=1 \
	  --gtest_filter='OrderedPipeline*:ManyLoans*:LineReader*'

# The prefix is taken at install time, so changing it rebuilds nothing. Both honour
# DESTDIR; uninstall removes what install put in place and the directories it created.
DESTDIR ?=
install: program
	@./cmake/install.sh install $(BUILD) "$(DESTDIR)" $(PREFIX)

uninstall:
	@./cmake/install.sh uninstall $(BUILD) "$(DESTDIR)" $(PREFIX)

clean:
	@rm -rf $(BUILD)

# The sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer, clang) and the
# libFuzzer targets, both in one build folder. `make sanitizer-test` (a stage of `make
# test`) runs the unit and screen tests there and the e2e tests labelled `sanitized`
# (random bytes and keys, signals); `make fuzz-test` (the next stage) every fuzz target
# for FUZZ_TIME seconds; `make fuzz` the targets for FUZZ_LONG_TIME seconds each on a
# kept corpus.
ASAN_BUILD ?= $(BUILD)-asan
FUZZ_TIME ?= 30
FUZZ_LONG_TIME ?= 900

# The first report ends the process with a status that no end of the program has.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:exitcode=86:check_initialization_order=1:detect_stack_use_after_return=1:strict_string_checks=1 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=87

.PHONY: asan-build sanitizer-test tsan-test fuzz-test fuzz

asan-build: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-O1 -DVORTELAN_SANITIZE=ON -DVORTELAN_FUZZ=ON -DVORTELAN_WERROR=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

sanitizer-test: asan-build
	@$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L '^(unit|screen)$$'
	@$(SANITIZER_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L '^sanitized$$'

fuzz-test: asan-build
	@$(SANITIZER_ENV) bash fuzz/run.sh $(ASAN_BUILD) $(FUZZ_TIME) $(JOBS)

fuzz: asan-build
	@$(SANITIZER_ENV) bash fuzz/run.sh $(ASAN_BUILD) $(FUZZ_LONG_TIME) $(JOBS) keep

# ThreadSanitizer on the check's shared workers: the pool, the checks and check all that
# share it (fakes of nec2c, so it stays short). A stage of `make test`.
TSAN_BUILD ?= $(BUILD)-tsan
TSAN_TESTS = JobSlots.*:RunCheck.*:CheckAll*

tsan-test: setup
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
	  -DCMAKE_CXX_FLAGS=-O1 -DVORTELAN_TSAN=ON -DVORTELAN_WERROR=ON >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target check_engine_unit_tests
	@TSAN_OPTIONS=halt_on_error=1:exitcode=88 ./$(TSAN_BUILD)/tests/check_engine_unit_tests \
	  --gtest_filter='$(TSAN_TESTS)' --gtest_brief=1

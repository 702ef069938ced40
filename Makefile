# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= Release
CMAKE_FLAGS ?=
# The tests' builds stop at any warning; a user's `make run` does not, so that a newer
# compiler's new warning never keeps the program from building.
TEST_CMAKE_FLAGS = $(CMAKE_FLAGS) -DVORTELAN_WERROR=ON
JOBS ?= $(shell nproc)

.PHONY: run test build program setup setup-run configure configure-run clean ctest

# `make test` runs its stages one after the other in this order, and stops at the first
# that fails: the native tests, the other architectures under emulation, the sanitizer
# build's tests, the check's workers under ThreadSanitizer, the fuzz targets. Each stage
# is a target of its own (mk/*.mk).
TEST_STAGES = ctest cross-test sanitizer-test tsan-test fuzz-test

# `make run` needs only the run list of scripts/packages; everything else the test list.
setup-run:
	@bash scripts/setup.sh run

setup:
	@bash scripts/setup.sh run test

configure-run: setup-run
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DBUILD_TESTING=OFF \
	  $(CMAKE_FLAGS) >/dev/null

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) -DBUILD_TESTING=ON \
	  $(TEST_CMAKE_FLAGS) >/dev/null

program: configure-run
	@cmake --build $(BUILD) -j $(JOBS) --target vortelan

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: program
	@$(BUILD)/vortelan

test:
	@for stage in $(TEST_STAGES); do $(MAKE) --no-print-directory $$stage || exit 1; done

ctest: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

-include mk/*.mk

# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= Release
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DVORTELAN_WERROR=ON
endif
JOBS ?= $(shell nproc)

.PHONY: run test build program setup setup-run configure configure-run clean

# Further targets and test stages live in mk/*.mk; `test` runs ctest first, then
# each stage that a file there adds with its own `test::` rule.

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
	  $(CMAKE_FLAGS) >/dev/null

program: configure-run
	@cmake --build $(BUILD) -j $(JOBS) --target vortelan

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: program
	@$(BUILD)/vortelan

test:: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

-include mk/*.mk

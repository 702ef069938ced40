# The two commands of the README: `make run` and `make test`.
BUILD ?= build
TYPE ?= Release
CMAKE_FLAGS ?=
ifneq ($(CI),)
CMAKE_FLAGS += -DVORTELAN_WERROR=ON
endif
JOBS ?= $(shell nproc)

.PHONY: run test build setup configure clean

# Further targets and test stages live in mk/*.mk; `test` runs ctest first, then
# each stage that a file there adds with its own `test::` rule.

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(TYPE) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@./$(BUILD)/vortelan

test:: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD)

-include mk/*.mk

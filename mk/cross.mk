# `make cross-test`: the program built for arm64 and armhf with Debian's cross
# compilers and tested under qemu-user, the tours' frames compared with this machine's
# (scripts/cross_test.sh). Part of `make test`. CROSS_ARCHS picks the architectures.
CROSS_ARCHS ?= arm64 armhf

.PHONY: cross-test setup-cross

setup-cross:
	@bash scripts/setup.sh run cross

cross-test: setup-cross build
	@CMAKE_FLAGS="$(TEST_CMAKE_FLAGS)" bash scripts/cross_test.sh $(BUILD) $(JOBS) $(CROSS_ARCHS)

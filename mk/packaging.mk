# `make install PREFIX=/usr/local` (DESTDIR honoured) and `make package` (the .deb in $(BUILD)).
# `make package DEB_ARCH=arm64` (or armhf) builds the program with that architecture's
# cross compiler in $(BUILD)-$(DEB_ARCH) and packages it there.
PREFIX ?= /usr/local
NATIVE_DEB_ARCH := $(shell dpkg --print-architecture 2>/dev/null)
DEB_ARCH ?= $(NATIVE_DEB_ARCH)
DEB_TRIPLET_arm64 = aarch64-linux-gnu
DEB_TRIPLET_armhf = arm-linux-gnueabihf

.PHONY: install package

# Neither needs the tests: they build the program alone.
install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

ifeq ($(DEB_ARCH),$(NATIVE_DEB_ARCH))
PACKAGE_BUILD = $(BUILD)
package: program
else
PACKAGE_BUILD = $(BUILD)-$(DEB_ARCH)
package: setup-cross
	@test -n "$(DEB_TRIPLET_$(DEB_ARCH))" || \
	  { echo "make package: no cross toolchain for DEB_ARCH=$(DEB_ARCH) (arm64, armhf)" >&2; exit 2; }
	@cmake -S . -B $(PACKAGE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchains/$(DEB_TRIPLET_$(DEB_ARCH)).cmake \
	  -DBUILD_TESTING=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target vortelan
endif
	@bash scripts/setup.sh package
	@cd $(PACKAGE_BUILD) && DEB_HOST_ARCH=$(DEB_ARCH) cpack -G DEB -B "$(abspath $(PACKAGE_BUILD))" >/dev/null
	@ls $(PACKAGE_BUILD)/vortelan_*_$(DEB_ARCH).deb

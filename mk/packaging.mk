# `make install PREFIX=/usr/local` (DESTDIR honoured) and `make package` (the .deb in $(BUILD)).
PREFIX ?= /usr/local

.PHONY: install package

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cd $(BUILD) && cpack -G DEB -B "$(abspath $(BUILD))" >/dev/null
	@ls $(BUILD)/vortelan_*.deb

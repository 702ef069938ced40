# `make install PREFIX=/usr/local` (DESTDIR honoured) and `make package` (the .deb in $(BUILD)).
PREFIX ?= /usr/local

.PHONY: install package

# Neither needs the tests: they build the program alone.
install: program
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: program
	@bash scripts/setup.sh package
	@cd $(BUILD) && cpack -G DEB -B "$(abspath $(BUILD))" >/dev/null
	@ls $(BUILD)/vortelan_*.deb

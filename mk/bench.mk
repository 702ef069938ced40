# `make bench`: the program beside a reference build whose waits poll without sleeping.
.PHONY: bench
bench: build
	@cmake -S . -B $(BUILD)-busy-poll -G Ninja -DCMAKE_BUILD_TYPE=Release -DVORTELAN_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS=-DVORTELAN_BUSY_POLL >/dev/null
	@cmake --build $(BUILD)-busy-poll -j $(JOBS) --target vortelan
	@cmake --build $(BUILD) -j $(JOBS) --target vortelan_bench
	@./$(BUILD)/vortelan_bench ./$(BUILD)/vortelan ./$(BUILD)-busy-poll/vortelan bench/results.json
	@cmake --build $(BUILD) -j $(JOBS) --target check_bench
	@./$(BUILD)/check_bench ./$(BUILD)/vortelan bench/check_results.json
	@cmake --build $(BUILD) -j $(JOBS) --target check_all_bench
	-@./$(BUILD)/check_all_bench ./$(BUILD)/vortelan bench/check_all_results.json

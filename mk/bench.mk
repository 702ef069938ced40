# `make bench`: the program beside its reference (vortelan_busy_poll), the same program
# made with a terminal whose waits poll without sleeping.
.PHONY: bench
bench: build
	@cmake --build $(BUILD) -j $(JOBS) --target vortelan_bench vortelan_busy_poll
	@./$(BUILD)/vortelan_bench ./$(BUILD)/vortelan ./$(BUILD)/vortelan_busy_poll bench/results.json
	@cmake --build $(BUILD) -j $(JOBS) --target check_bench
	@./$(BUILD)/check_bench ./$(BUILD)/vortelan bench/check_results.json
	@taskset -c 0,1 ./$(BUILD)/check_bench ./$(BUILD)/vortelan bench/check_results_2_cores.json
	@python3 bench/count_evaluations.py ./$(BUILD)/vortelan bench/evaluations.json
	@cmake --build $(BUILD) -j $(JOBS) --target check_all_bench
	@./$(BUILD)/check_all_bench ./$(BUILD)/vortelan bench/check_all_results.json
	@python3 bench/optimise_bench.py ./$(BUILD)/vortelan bench/optimise_results.json

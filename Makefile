# Everything starts here: `make run` to play, `make test` to check. Both install what is missing first.
.PHONY: deps build test run bench clean

deps:
	@tools/install-deps

build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default

test: build
	@ctest --preset default
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize

run: build
	@echo "The game window is not built yet: only the rules engine and its tests exist so far."

# Medians of ten runs of each benchmark of the rules, with the engine's memory (engine_bytes).
bench: build
	@build/bench/doublonix-bench --benchmark_repetitions=10 --benchmark_display_aggregates_only=true

clean:
	rm -rf build

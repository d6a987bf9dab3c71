# Everything starts here: `make run` to play, `make test` to check. Both install what is missing first.
.PHONY: deps build test run clean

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
	@build/app/doublonix

clean:
	rm -rf build

# Everything starts here: `make run` to play, `make test` to check. Both install what is missing first:
# playing needs only the build set of packages, the tests add their own set.
.PHONY: deps test-deps build build-with-tests test run package package-check bench bench-app clean fuzz test-release \
	fuzz-corpus soak windows test-windows bench-windows web run-web web-test-deps test-web bench-web release \
	release-check screenshots

# Every time that a build writes (in archives, packages, compressed files, Qt's resources) is the release's:
# the latest commit's, or the one a source tarball carries.
export SOURCE_DATE_EPOCH := $(shell tools/source-date-epoch)

deps:
	@tools/install-deps build

test-deps:
	@tools/install-deps build test

# A first configure leaves the tests out, so that building the game needs only the build set; once
# `make test` has turned them on they stay on in build/.
testing = $(if $(wildcard build/CMakeCache.txt),,-DBUILD_TESTING=OFF)

build: deps
	@cmake --preset default $(testing) >/dev/null
	@cmake --build --preset default

build-with-tests: test-deps
	@$(MAKE) --no-print-directory build testing=-DBUILD_TESTING=ON

test: build-with-tests
	@ctest --preset default
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize
	@ctest --preset sanitize
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=45 RECORD_FUZZ_SECONDS=10
	@$(MAKE) --no-print-directory test-web

run: build
	@build/app/doublonix

# Start-up time and memory against the smallest Qt Widgets program, and the tick rhythm, under Xvfb.
bench-app: build-with-tests
	@bench/app_bench.sh build/app/doublonix build/bench/doublonix-baseline

# A .deb in build/package/, for `apt install ./build/package/doublonix_*.deb`, from a build of its own that
# installs under /usr with the program in /usr/games.
package: deps
	@cmake --preset package >/dev/null
	@cmake --build --preset package
	@cd build/package && cpack

# Checks that .deb with lintian, then installs it into a fresh minimal Debian of this machine's release
# (debootstrap, as root) and starts the game there.
package-check: test-deps package
	@tools/check-package.sh build/package/doublonix_$$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/package/CMakeCache.txt)_amd64.deb

# This checkout's HEAD built and tested again inside a minimal Debian of RELEASE (Debian 13's by default),
# made once per machine in ~/.cache/doublonix: the build, the default tests and the web tests.
RELEASE ?= trixie
test-release: test-deps
	@tools/test-release $(RELEASE)

# The engine fuzzer for FUZZ_SECONDS, then the record decoder's for RECORD_FUZZ_SECONDS. Each starts from
# its seed corpus, which it only reads; what they find goes to build/fuzz/found (and found-records) and a
# failing input to build/fuzz/crashes.
FUZZ_SECONDS ?= 180
RECORD_FUZZ_SECONDS ?= 60
fuzzer := build/fuzz/tests/fuzz/engine_fuzzer
seed_corpus := tests/fuzz/corpus
record_fuzzer := build/fuzz/tests/fuzz/record_fuzzer
record_corpus := tests/fuzz/record_corpus

fuzz: test-deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@mkdir -p build/fuzz/found build/fuzz/found-records build/fuzz/crashes
	@$(fuzzer) -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 -artifact_prefix=build/fuzz/crashes/ \
		build/fuzz/found $(seed_corpus)
	@$(record_fuzzer) -max_total_time=$(RECORD_FUZZ_SECONDS) -print_final_stats=1 \
		-artifact_prefix=build/fuzz/crashes/ build/fuzz/found-records $(record_corpus)

# Rebuilds the engine's seed corpus as the fewest scripts that reach every branch the corpus and the finds
# reach: libFuzzer merges them into a new folder, which then takes the corpus's place.
fuzz-corpus: test-deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz
	@rm -rf build/fuzz/corpus-merged && mkdir -p build/fuzz/corpus-merged build/fuzz/found build/fuzz/crashes
	@$(fuzzer) -merge=1 -artifact_prefix=build/fuzz/crashes/ build/fuzz/corpus-merged $(seed_corpus) build/fuzz/found
	@rm -rf $(seed_corpus) && mv build/fuzz/corpus-merged $(seed_corpus)
	@echo "make fuzz-corpus: $$(ls $(seed_corpus) | wc -l) scripts in $(seed_corpus)"

# SOAK_TICKS of play with each player kind of doublonix-sim, the rules checked after every operation, the
# figures of memory printed and the run failed if memory does not stay flat.
SOAK_TICKS ?= 1000000

soak: build-with-tests
	@build/tests/soak/doublonix-soak $(SOAK_TICKS)

# Medians of ten runs of each benchmark of the rules, with the engine's memory (engine_bytes), then of the
# check of the worst codes that a record may hold.
bench: build-with-tests
	@build/bench/doublonix-bench --benchmark_repetitions=10 --benchmark_display_aggregates_only=true
	@build/bench/doublonix-record-bench --benchmark_repetitions=10 --benchmark_display_aggregates_only=true

# The Windows build, cross-compiled here: Doublonix.exe, doublonix-sim.exe, the setup program and the portable
# zip in build/windows/ (a zip's times are local times: written as UTC's, whatever the builder's zone). The
# first run on a machine also builds the static Qt for Windows into ~/.cache/doublonix (which `make clean`
# keeps); see INSTALL.md. The machine's own paths come from tools/machine-paths.sh, which names what is
# missing.
windows:
	@tools/build-windows-qt --check-release
	@tools/install-deps build test windows
	@qt=$$(tools/build-windows-qt) && paths=$$(tools/machine-paths.sh --cmake-args) && \
		cmake --preset windows -DDOUBLONIX_WINDOWS_QT=$$qt $$paths >/dev/null
	@cmake --build --preset windows
	@cd build/windows && TZ=UTC cpack >/dev/null && ls Doublonix.exe doublonix-sim.exe Doublonix-*-setup.exe Doublonix-*-portable.zip

# The Windows build's tests under Wine, with no display of its own: the engine, simulation and window tests,
# doublonix-sim.exe's bytes against the native tool's, and the setup program through a whole game.
test-windows: windows
	@tools/test-windows

# bench-app's start-up and memory measures for Doublonix.exe under Wine, against the same one-label program.
bench-windows: windows
	@bench/app_bench.sh build/windows/Doublonix.exe build/windows/bench/doublonix-baseline.exe

# What package-lock.json pins: the bundler of the page's scripts, and what the page's tests and benchmark
# drive the browsers with.
npm_tools = [ node_modules/.package-lock.json -nt package-lock.json ] || npm ci --no-audit --no-fund --no-update-notifier --loglevel=error

# The web page: the static site in build/web/, which any static web server can serve as it is, with the
# Brotli and gzip copies of its files beside them.
web:
	@tools/install-deps build web
	@$(npm_tools)
	@cmake --preset web >/dev/null
	@cmake --build --preset web
	@rm -rf build/web && cmake --install build/wasm >/dev/null
	@echo "make web: the site is in build/web/"

# Serves build/web/ on 127.0.0.1, each file's compressed copy to the browsers that accept it, and prints its
# address; Ctrl+C ends it.
WEB_PORT ?= 8000
run-web: web
	@node web/serve.mjs build/web $(WEB_PORT)

web-test-deps:
	@tools/install-deps build test web
	@$(npm_tools)

# The web build's tests: the WebAssembly engine against the native one, then the page in Chromium.
test-web: web-test-deps build-with-tests web
	@ctest --preset web

# The page's weight, its first paint against a one-canvas page on a desktop and its first paint and start
# of play on a slow phone over a poor mobile link, the spawn step in WebAssembly against the native
# benchmark, the clock's rhythm, the page's longest task while it checks and plays the worst codes on the
# slow phone, and the costs of a tick and a click there, in headless Chromium; then Lighthouse's scores.
bench-web: web-test-deps build-with-tests web
	@node bench/web_bench.mjs

# The pictures of doc/screenshots taken anew from the game window and the page as built now
# (tools/screenshots): a test of the native set and one of the web set say when a committed picture no longer
# shows what they show.
screenshots: web-test-deps build web
	@tools/screenshots --program build/app/doublonix --site build/web doc/screenshots
	@ls -l doc/screenshots/*.png

# Every file of a release of HEAD in build/release/, each built from the source tarball, with SHA256SUMS;
# RELEASE_PARTS picks some of deb, site and windows (all by default). See RELEASES.md.
RELEASE_PARTS ?= deb site windows
release:
	@tools/release $(RELEASE_PARTS)

# The release made twice from two fresh clones of HEAD, the second in another folder, umask, time zone,
# locale and day (reprotest), and the two compared: on a difference, diffoscope says where it lies.
release-check:
	@tools/install-deps build release
	@tools/release-check $(RELEASE_PARTS)

clean:
	rm -rf build

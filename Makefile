# The two entry points of the README: `make demo` and `make test`.
JOBS ?= $(shell nproc)
RELEASE := build/release
SANITIZE := build/sanitize

WEB := build/web

.PHONY: setup demo test release sanitize test-release test-sanitize web web-deps web-screenshot test-web bench bench-web fuzz clean

setup:
	bash scripts/setup.sh

release: setup
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS)

sanitize: setup
	cmake -S . -B $(SANITIZE) -DCMAKE_BUILD_TYPE=Debug -DTAMLOR_SANITIZE=ON -DTAMLOR_BENCH=OFF
	cmake --build $(SANITIZE) -j $(JOBS)

# `make demo DEMO_ARGS=--screenshot` renders the form to a PNG file even with a display;
# `make demo DEMO=quick` starts the Qt Quick form instead of the Widgets one. It builds only what
# the demos need (both forms), in the release tree.
DEMO ?= widgets
demo: setup
	cmake -S . -B $(RELEASE) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE) -j $(JOBS) --target tamlor_demo
	DEMO=$(DEMO) bash scripts/demo.sh $(RELEASE) $(DEMO_ARGS)

test-release: release
	cd $(RELEASE) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-sanitize: sanitize
	cd $(SANITIZE) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# The browser package (build/web/tamlor/) and the sample form beside it (build/web/demo/).
web: setup
	bash scripts/web.sh $(RELEASE) $(WEB) $(JOBS)

web-deps: setup
	bash scripts/web-deps.sh $(WEB)/node

# The README's picture of the sample form in the browser.
web-screenshot: web web-deps
	node web/tools/screenshot.mjs $(WEB) docs/tamlor-web-form.png

# The browser build's tests, once, in headless Chromium, and the browser fuzz target's short replay.
test-web: web web-deps
	node web/tests/run.mjs $(WEB)
	node web/fuzz/run.mjs $(WEB) 0

test: test-release test-sanitize test-web

# The coverage-guided fuzzers (clang's libFuzzer), outside the test suite, in the background:
# `make fuzz FUZZ_SECONDS=36000 FUZZ_TARGETS=saved_form`. See fuzz/README.md.
FUZZ_SECONDS ?= 3600
fuzz:
	bash scripts/fuzz.sh $(FUZZ_SECONDS) $(FUZZ_TARGETS)

bench: release bench-web
	$(RELEASE)/bench/tamlor_bench
	if [ -x $(RELEASE)/bench/tamlor_qt_bench ]; then QT_QPA_PLATFORM=offscreen $(RELEASE)/bench/tamlor_qt_bench; fi
	if [ -x $(RELEASE)/bench/tamlor_quick_bench ]; then QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software $(RELEASE)/bench/tamlor_quick_bench; fi

# The browser field against two npm mask libraries, in the same headless Chromium.
bench-web: web web-deps
	node web/bench/run.mjs $(WEB)

clean:
	rm -rf build

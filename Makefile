# The two everyday commands: `make play` and `make test`. Both install what is missing first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# the drive recorder of the release build runs this many drives at once
export JOBS
PLAY_ARGS ?=

.PHONY: setup play test bench lint asan tsan clean levelcheck web test-web bench-web

setup:
	@bash scripts/setup.sh

build/release/build.ninja: CMakeLists.txt CMakePresets.json | setup
	cmake --preset release

build/debug/build.ninja: CMakeLists.txt CMakePresets.json | setup
	cmake --preset debug

play: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target parkyard records -j $(JOBS)
	@bash scripts/play.sh build/release/app/parkyard $(PLAY_ARGS)

test: setup
	@cmake --preset debug >/dev/null
	@cmake --build --preset debug -j $(JOBS)
	@bash scripts/lint.sh || true
	@cd build/debug && ctest --output-on-failure -j $(JOBS)

asan: setup
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@cd build/asan && ctest --output-on-failure -j $(JOBS)

# The thread sanitizer over the code that hands work between threads: the services tests (the advert
# worker, the main-thread queue, the local networks), the engine's, and the AI car's (a record's parts
# read side by side). TSAN_TESTS widens the set.
TSAN_TESTS ?= test_platform_services test_platform_engine test_ai
tsan: setup
	@cmake --preset tsan >/dev/null
	@cmake --build --preset tsan --target $(TSAN_TESTS) -j $(JOBS)
	@for t in $(TSAN_TESTS); do \
		program=$$(find build/tsan/tests -name $$t -type f -perm -u+x | head -n 1); \
		echo "== $$t (thread sanitizer)"; \
		TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" $$program --gtest_brief=1 || exit 1; \
	done

bench: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)
	@bash scripts/bench.sh build/release/bench

# Every level of every mode driven by the autopilot, headless; fails when one does not park cleanly.
# Then the AI race of every level against each of its recorded drives; fails when one is lost.
# The browser build: one folder (build/web/site) for any static web server, made with Debian's
# emscripten from Debian's library sources. Then the same build driven in headless Chromium.
web:
	@bash scripts/setup.sh web
	@bash scripts/web-build.sh build/web/site

test-web: web
	@python3 tests/web/run_web_tests.py --site build/web/site --out build/web/test-output

# The browser's frame time on the busiest expert level against the desktop program's, both on Mesa's
# software rasteriser, and level 0 on a phone-sized page.
bench-web: web
	@cmake --build --preset release --target parkyard -j $(JOBS)
	@python3 tests/web/run_web_tests.py --site build/web/site --frame-bench 14 --native build/release/app/parkyard

levelcheck: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release --target levelcheck records -j $(JOBS)
	@build/release/tools/levelcheck/levelcheck --jobs $(JOBS)
	@build/release/tools/levelcheck/levelcheck --race --jobs $(JOBS)

lint:
	@bash scripts/lint.sh

clean:
	rm -rf build

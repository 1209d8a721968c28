# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
# Options for the game started by `make play`: make play ARGS="--data-dir /tmp/try"
ARGS ?=

.PHONY: deps play test test-asan test-tsan check-deps fuzz-smoke bench format validate soak \
        web web-serve web-test

deps:
	@sh tools/install-deps.sh

build/%/build.ninja: CMakeLists.txt CMakePresets.json
	cmake --preset $*

play: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target casebook
	./build/release/app/casebook $(ARGS)

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev

test-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan

# The whole suite under ThreadSanitizer: the painters, the read-ahead, the checkpoint worker,
# the screen warmup workers and the uploads run on threads of their own.
test-tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS)
	ctest --preset tsan

# Fails when the dev build compiled against a header from a Debian package that
# tools/debian-packages.txt neither names nor pulls in: a fresh machine could not build it.
check-deps: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	bash tools/check-debian-deps.sh build/dev

# Runs every fuzz target for 15 s, seeded with the test inputs; an input that runs over 10 s
# counts as a finding (a hang), like a crash.
fuzz-smoke: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)
	sh tools/run-fuzzers.sh build/fuzz 15

# A seeded random play of a million frames under AddressSanitizer and UBSan: taps on whatever
# is on top, back keys, the screens they lead to, with the invariants checked after every
# frame and resident memory flat once warm. The README has the figures of a run.
SOAK_FRAMES ?= 1000000
SOAK_SEED ?= 1
soak: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS) --target casebook
	./build/asan/app/casebook soak --frames $(SOAK_FRAMES) --seed $(SOAK_SEED)

# Every benchmark runs twice: on the cores this machine gives, and on two as a phone has.
bench: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)
	@over=""; for b in build/release/bench_*; do \
	    echo "== $${b##*/} on $$(nproc) cores"; $$b || over="$$over $${b##*/}"; \
	    echo "== $${b##*/} on two cores (taskset -c 0,1)"; \
	    taskset -c 0,1 $$b || over="$$over $${b##*/}(two cores)"; \
	done; \
	if [ -n "$$over" ]; then echo "over budget or failed:$$over"; exit 1; fi; echo "every benchmark within its budget"

format:
	find app engine dialogue services game tests bench fuzz tools -name '*.h' -o -name '*.cpp' \
	    2>/dev/null | xargs clang-format -i

# Checks every file of content/ as `casebook validate` does, for writers and artists.
validate: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS) --target casebook
	./build/dev/app/casebook validate content

# The game for a browser page in build/web (tools/web/build.sh): every library built from its
# Debian source package into ~/.cache/casebook-web, keyed by version.
web:
	JOBS=$(JOBS) bash tools/web/build.sh

# Serves build/web on http://127.0.0.1:8029/ (WEB_PORT=...).
WEB_PORT ?= 8029
web-serve:
	/usr/bin/python3 tools/web/serve.py build/web --port $(WEB_PORT)

# Plays the page in a headless Chromium with a phone's screen and touch (tools/web/test),
# against the dev build's pictures of the same states.
web-test:
	cmake --build --preset dev -j $(JOBS) --target casebook
	NODE_PATH=/usr/share/nodejs node tools/web/test/web-test.js

# SPDX-License-Identifier: GPL-2.0-or-later
# Thin wrapper over the CMake presets: `make run` and `make test` are all a new machine needs.
JOBS ?= $(shell nproc)
# The builds' own makes print CMake's progress, without make's "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps deps-deb deps-test run test check build release ci asan bench fuzz fuzz-check install uninstall \
        deb web serve-web clean

# Plain `make` builds the program and its display modules, without -Werror, so that a newer
# compiler cannot refuse it, and without the tests, so that it needs only the run packages.
all: release

# What a user's targets need, and what the developers' need besides (scripts/install-deps).
deps:
	./scripts/install-deps run
deps-deb:
	./scripts/install-deps deb
deps-test:
	./scripts/install-deps test

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build: release

run: release
	./build/release/traccia

# The CI and developer builds treat warnings as errors.
ci: deps-test
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)

asan: deps-test
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The page, build/web/: index.html, traccia.js and traccia.wasm, built with emscripten. The
# font generator runs on this machine, and the page's test compares it with the native
# program: both come from the ci build.
web: deps-test
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS) --target traccia_embed_fonts traccia traccia_real_digest
	cmake --preset web >/dev/null
	cmake --build --preset web -j $(JOBS)

# The page on this machine only: open http://127.0.0.1:$(PORT)/
PORT ?= 8000
serve-web: web
	python3 -m http.server --bind 127.0.0.1 --directory build/web $(PORT)

test: ci asan fuzz web
	ctest --preset ci -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	ctest --preset web -j $(JOBS)
	./scripts/fuzz-check

# The tests beside the code alone, in seconds, for the edit-and-test loop.
check: deps-test
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS) --target traccia_unit_tests
	ctest --preset ci -j $(JOBS) -L unit

# The benchmarks are built in the release folder, when asked for.
bench: deps-test
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS) --target traccia traccia_bench traccia_terminal_bench traccia_window_bench
	./build/release/traccia_bench
	./build/release/traccia_terminal_bench

fuzz: deps-test
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# make install PREFIX=DIR (default /usr/local; DESTDIR is honoured); make uninstall removes the
# files and the folders it made. Their list is kept outside the build folders, so that it
# survives make clean.
PREFIX ?= /usr/local
MANIFEST = build/installed-files.txt
install: release
	./scripts/install-tree install build/release $(PREFIX) $(MANIFEST)

uninstall:
	./scripts/install-tree uninstall $(MANIFEST)

# The Debian package, build/deb/traccia_VERSION-RELEASE_ARCH.deb, built by debian/rules
# (DEB_DIR=DIR elsewhere).
DEB_DIR ?= build/deb
deb: deps-deb
	./scripts/build-deb $(DEB_DIR) $(JOBS)

clean:
	find build -mindepth 1 -maxdepth 1 ! -name installed-files.txt -exec rm -rf {} + 2>/dev/null || true

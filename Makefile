# SPDX-License-Identifier: GPL-2.0-or-later
# Thin wrapper over the CMake presets: `make run` and `make test` are all a new machine needs.
JOBS ?= $(shell nproc)

.PHONY: all deps run test build release ci asan bench fuzz fuzz-check install uninstall deb web serve-web clean

# Plain `make` builds the program, without -Werror, so that a newer compiler cannot refuse it.
all: release

deps:
	./scripts/install-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build: release

run: release
	./build/release/traccia

# The CI and developer builds treat warnings as errors.
ci: deps
	cmake --preset ci >/dev/null
	cmake --build --preset ci -j $(JOBS)

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

# The page, build/web/: index.html, traccia.js and traccia.wasm, built with emscripten. The
# font generator runs on this machine, and the page's test compares it with the native
# program: both come from the ci build.
web: deps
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

bench: release
	./build/release/traccia_bench
	./build/release/traccia_terminal_bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

# make install PREFIX=DIR (default /usr/local; DESTDIR is honoured); make uninstall removes the same files.
PREFIX ?= /usr/local
install: release
	cmake --install build/release --prefix $(PREFIX)
	cp build/release/install_manifest.txt build/release/installed-files.txt

uninstall:
	@test -f build/release/installed-files.txt || { echo "traccia: nothing installed by make install"; exit 1; }
	sed 's|^|$(DESTDIR)|' build/release/installed-files.txt | xargs -d '\n' rm -f --
	rm build/release/installed-files.txt

# The Debian package, build/deb/traccia_VERSION-RELEASE_ARCH.deb.
deb: release
	cpack --config build/release/CPackConfig.cmake -B build/deb

clean:
	rm -rf build

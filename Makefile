# Thin wrapper over the CMake presets: `make run` and `make test` are all a new machine needs.
JOBS ?= $(shell nproc)

.PHONY: all deps run test build release ci asan bench fuzz fuzz-check clean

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

test: ci asan fuzz
	ctest --preset ci -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	./scripts/fuzz-check

bench: release
	./build/release/traccia_bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build

# Thin wrapper over the CMake presets: `make run` and `make test` are all a new machine needs.
JOBS ?= $(shell nproc)

.PHONY: deps run test build release asan bench fuzz clean

deps:
	./scripts/install-deps

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build: release

run: release
	./build/release/traccia

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

test: release asan
	ctest --preset release -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: release
	./build/release/traccia_bench

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

clean:
	rm -rf build

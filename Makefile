# A thin front over the CMake presets. Build settings go to CMake: make SETTINGS=-DVORN_VERSION=1821

PYTHON := /usr/bin/python3 -B
SOURCES = $(shell git ls-files '*.h' '*.cpp')
CORES := $(shell nproc)
FUZZ_SECONDS ?= 600

.NOTPARALLEL:
.PHONY: firmware host run serve-update test test-host test-system bench screenshots fuzz tidy format check-format packages clean

firmware: packages
	cmake --preset firmware $(SETTINGS)
	cmake --build --preset firmware

host: packages
	cmake --preset host $(SETTINGS)
	cmake --build --preset host
	ln -sf build/host/compile_commands.json .

run: firmware
	tools/vm --state build/machine $(VM)

# The machine on a private network whose update server offers CAPSULE as release 1900.
serve-update: firmware
	tools/serve-update $(CAPSULE) 1900 -- --state build/machine $(VM)

test: test-host test-system

test-host: host
	ctest --preset host --parallel $(CORES)

test-system: firmware
	cmake --build --preset firmware --target guests
	$(PYTHON) -m pytest --numprocesses $$((($(CORES) + 1) / 2)) tests/system tests/tools

# Speed figures, printed with their bounds. No test run includes them: a busy computer fails them.
bench: host firmware
	build/host/bench/forms_scaling
	$(PYTHON) tests/bench/setup_speed.py
	VORN_BENCH=1 $(PYTHON) -m pytest -s tests/system/test_net_client.py -k keeps_up_with_bare_tcp

# Every screen in every language, into build/screens/LANGUAGE/, taken from the current build by
# walking setup as a user would; `tools/screenshots --docs` takes the README's pictures.
screenshots: firmware
	tools/screenshots

fuzz: packages
	@tools/install-packages clang-19 libclang-rt-19-dev
	cmake --preset fuzz
	cmake --build --preset fuzz
	tests/fuzz/run $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The bug-finding checks of .clang-tidy over our own sources and tests, as the host build compiles
# them. A finding fails the run.
TIDY_CORES ?= $(shell echo $$(( $(CORES) < 6 ? $(CORES) : 6 )))
tidy: host
	@tools/install-packages clang-tidy-19
	run-clang-tidy-19 -quiet -p build/host -j $(TIDY_CORES) \
	  '^$(CURDIR)/(board|engine|gui|platform|update|tests/(fake|fuzz|support|unit))/|^$(CURDIR)/main\.cpp$$'

format: packages
	clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

packages:
	@tools/install-packages

clean:
	rm -rf build compile_commands.json

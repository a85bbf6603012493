# make test: install what is missing, build in build/, run every test.
# make run:  install what is missing, build, start the viewer (ARGS="..." for other arguments).

# The Debian packages the project needs, all of them, in this one place.
PACKAGES := build-essential cmake pkg-config \
	libgtest-dev libgmock-dev libbenchmark-dev libabsl-dev \
	clang libclang-rt-14-dev \
	libwxgtk3.2-dev libgl-dev libgl1-mesa-dri \
	xvfb xauth xdotool imagemagick python3 python3-pil time

BUILD := build
JOBS := $(shell nproc 2>/dev/null || echo 4)
ARGS ?= examples/mixed_cells.txt
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test run clean

all: build

# Installs only what dpkg does not list as installed; a complete machine asks no registry.
deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing Debian packages:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

run: build
	@tools/run_viewer.sh $(BUILD)/cubescope $(ARGS)

clean:
	rm -rf $(BUILD) build-asan build-fuzz

#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and
# builds into $QVE_BUILD_DIR (default: build). Extra CMake options come from $QVE_CMAKE_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config qt6-base-dev qt6-base-dev-tools
          qt6-webengine-dev libgl-dev libsqlite3-dev libssl-dev zlib1g-dev libbenchmark-dev xvfb xauth)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" </dev/null
fi

build="${QVE_BUILD_DIR:-build}"
# Qt's automatic moc does not notice a header that appears after it last ran (a pull or
# merge adding a Q_OBJECT class ends in missing vtables), so its output is dropped
# whenever the set of headers changed.
headers=$(find . -path ./build\* -prune -o -name '*.h' -print | sort | md5sum)
if [ -f "$build/.qve-headers" ] && [ "$(cat "$build/.qve-headers")" != "$headers" ]; then
  find "$build" -maxdepth 3 -type d -name '*_autogen*' -prune -exec rm -rf {} +
fi
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QVE_BUILD_TYPE:-RelWithDebInfo}" ${QVE_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" --parallel
echo "$headers" > "$build/.qve-headers"

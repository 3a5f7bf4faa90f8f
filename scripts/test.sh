#!/usr/bin/env bash
# Installs what the build needs when it is missing, builds, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/deps.sh
ensure_packages cmake ninja-build g++ googletest

cmake --preset native
cmake --build --preset native -j "$(nproc)"
ctest --preset native -j "$(nproc)"

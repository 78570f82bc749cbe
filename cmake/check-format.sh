#!/usr/bin/env bash
# Fails when a C++ file of the project differs from the root .clang-format.
set -euo pipefail
cd "$(dirname "$0")/.."
find src tests bench data -name '*.cpp' -o -name '*.h' | sort | xargs clang-format --dry-run -Werror

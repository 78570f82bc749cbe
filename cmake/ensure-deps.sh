#!/usr/bin/env bash
# Checks the Debian packages the build needs; installs them when running as root,
# otherwise names the exact command and stops. With the argument "fuzz", also what the
# fuzz targets need (clang and its sanitizer and libFuzzer runtime).
set -euo pipefail
packages=(cmake g++ make pkg-config libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev
          nlohmann-json3-dev libcli11-dev libhpdf-dev libcairo2-dev fonts-dejavu-core tmux
          clang-format poppler-utils libxml2-utils groff-base man-db parallel zsh fish time
          python3 lld)
if [ "${1:-}" = fuzz ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing build prerequisites: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
else
  echo "Missing build prerequisites; run: sudo apt-get install ${missing[*]}" >&2
  exit 1
fi

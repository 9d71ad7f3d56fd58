#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Mac-Quil need.
# Does nothing when they are all present already.
set -euo pipefail
packages=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl-dev
  libsqlite3-dev libpq-dev libhunspell-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxlsxwriter-dev libminizip-dev libssl-dev
  postgresql
  xvfb xauth fonts-dejavu-core
  fonts-urw-base35 poppler-utils
  chromium
  clang libclang-rt-14-dev
)
# Names of real packages only: a name that another package merely provides
# never shows as installed, so every run would install again.
not_installed() {
  local p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || echo "$p"
  done
}
mapfile -t missing < <(not_installed "${packages[@]}")
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
  mapfile -t still < <(not_installed "${missing[@]}")
  if ((${#still[@]})); then
    echo "Not installed under these names (provided by other packages?): ${still[*]}" >&2
    exit 1
  fi
fi

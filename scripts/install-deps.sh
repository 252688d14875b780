#!/usr/bin/env bash
# Installs the Debian 12 packages that building and running KLINIVA need.
# With --tests it also installs what the test run needs (a MariaDB server and its client programs
# for the server back-end tests and the dump).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libgl-dev
  libsqlcipher-dev libssl-dev libmariadb-dev libsodium-dev
  libxlsxwriter-dev libgsf-1-dev libzip-dev qtkeychain-qt6-dev
  fonts-wine fonts-dejavu-core fonts-dejavu-extra fonts-liberation2 xdg-utils
)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(mariadb-server mariadb-client)
fi

as_root=()
if [[ $(id -u) -ne 0 ]]; then
  as_root=(sudo)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  "${as_root[@]}" apt-get update
  # The server package must not start a system-wide server of its own.
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive RUNLEVEL=1 apt-get install -y --no-install-recommends "${missing[@]}"
fi

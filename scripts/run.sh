#!/usr/bin/env bash
# Installs what KLINIVA needs, builds it and starts it. On the first run, when no
# database.ini lies beside the program, a new empty database file and a database.ini
# naming it are put there, so the program opens on a working database.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build=${KLINIVA_BUILD_DIR:-$root/build}
app_dir="$build/src/app"
if [[ ! -e "$app_dir/database.ini" ]]; then
  "$app_dir/kliniva-siapkan" "$app_dir/data/klinik.mdb"
fi
exec "$app_dir/kliniva"

#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
# The server back-end tests run against a throw-away MariaDB server on 127.0.0.1 when one
# can be started here; without it they skip and say so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" --tests
build=${KLINIVA_BUILD_DIR:-$root/build}
"$root/scripts/build.sh"

server_started=0
if [[ -x "$root/scripts/mariadb-test-server.sh" && -z "${KLINIVA_TEST_MARIADB_HOST:-}" ]]; then
  env_file=$(mktemp)
  if "$root/scripts/mariadb-test-server.sh" start "$env_file"; then
    server_started=1
    set -a
    # shellcheck disable=SC1090
    . "$env_file"
    set +a
  else
    echo "MariaDB test server could not be started; the server back-end tests will skip."
  fi
  rm -f "$env_file"
fi
cleanup() {
  if (( server_started )); then "$root/scripts/mariadb-test-server.sh" stop || true; fi
}
trap cleanup EXIT

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300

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
env_file=$(mktemp -u /tmp/kliniva-mariadb-env.XXXXXX)
cleanup() {
  if (( server_started )); then bash "$root/scripts/mariadb-test-server.sh" stop "$env_file" >/dev/null 2>&1 || true; fi
  rm -f "$env_file"
}
trap cleanup EXIT
if [[ -f "$root/scripts/mariadb-test-server.sh" && -z "${KLINIVA_TEST_MARIADB_HOST:-}" ]]; then
  if bash "$root/scripts/mariadb-test-server.sh" start "$env_file" >/dev/null; then
    server_started=1
    # shellcheck disable=SC1090
    . "$env_file"
  else
    echo "MariaDB test server could not be started; the server back-end tests will skip."
  fi
fi

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$(nproc)" --timeout 300

#!/bin/bash
# Throw-away MariaDB server for the tests.
#
#   scripts/mariadb-test-server.sh start [ENVFILE]
#       Creates a fresh data directory under /tmp, starts mariadbd (or mysqld) on
#       127.0.0.1 with its own port, socket and data directory, and writes the
#       variables the tests read to ENVFILE (default /tmp/kliniva-mariadb.env), as
#       shell "export" lines; they are also printed. Installs nothing.
#   scripts/mariadb-test-server.sh stop [ENVFILE]
#       Stops that server and removes its directory.
#
# Typical use:
#   scripts/mariadb-test-server.sh start && . /tmp/kliniva-mariadb.env
#   ctest ...
#   scripts/mariadb-test-server.sh stop
set -eu

ENVFILE=${2:-/tmp/kliniva-mariadb.env}

find_server() {
    for c in mariadbd mysqld /usr/sbin/mariadbd /usr/sbin/mysqld /usr/libexec/mariadbd; do
        if command -v "$c" >/dev/null 2>&1; then command -v "$c"; return 0; fi
        if [ -x "$c" ]; then echo "$c"; return 0; fi
    done
    return 1
}

find_install_db() {
    for c in mariadb-install-db mysql_install_db /usr/bin/mariadb-install-db /usr/bin/mysql_install_db; do
        if command -v "$c" >/dev/null 2>&1; then command -v "$c"; return 0; fi
    done
    return 1
}

free_port() {
    # A port nobody listens on, from a range the usual services leave alone.
    p=$(( 33000 + $$ % 2000 ))
    i=0
    while [ $i -lt 200 ]; do
        if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then echo $p; return 0; fi
        p=$((p + 1)); i=$((i + 1))
    done
    echo $p
}

start() {
    server=$(find_server) || { echo "mariadb-test-server: no mariadbd or mysqld found (install mariadb-server)" >&2; exit 1; }
    installdb=$(find_install_db) || { echo "mariadb-test-server: no mariadb-install-db found" >&2; exit 1; }
    if [ -f "$ENVFILE" ]; then
        echo "mariadb-test-server: $ENVFILE exists; stopping the previous server first" >&2
        stop || true
    fi
    dir=$(mktemp -d /tmp/kliniva-mariadb.XXXXXX)
    chmod 700 "$dir"
    mkdir "$dir/data" "$dir/run"
    port=$(free_port)
    password="t$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
    user=$(id -un)
    runas=""
    if [ "$(id -u)" = 0 ]; then
        # mariadbd refuses to run as root unless told to; give it the data dir as its own.
        if id mysql >/dev/null 2>&1; then
            chown -R mysql:mysql "$dir"
            runas="--user=mysql"
        else
            runas="--user=root"
        fi
    fi
    "$installdb" --no-defaults --datadir="$dir/data" --auth-root-authentication-method=normal \
        --skip-test-db $runas >"$dir/install.log" 2>&1 || {
        echo "mariadb-test-server: creating the data directory failed:" >&2; cat "$dir/install.log" >&2; rm -rf "$dir"; exit 1; }
    # Its own session, so the server outlives the shell that started it.
    setsid "$server" --no-defaults --datadir="$dir/data" --socket="$dir/run/mysqld.sock" \
        --pid-file="$dir/run/mysqld.pid" --port="$port" --bind-address=127.0.0.1 \
        --skip-name-resolve --skip-log-bin --innodb-buffer-pool-size=32M \
        --log-error="$dir/error.log" $runas </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/server.pid"
    client=$(command -v mariadb || command -v mysql || true)
    i=0
    while [ $i -lt 60 ]; do
        if [ -S "$dir/run/mysqld.sock" ] && [ -n "$client" ] && \
           "$client" --no-defaults --protocol=socket --socket="$dir/run/mysqld.sock" -uroot -e "SELECT 1" >/dev/null 2>&1; then
            break
        fi
        if ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null; then
            echo "mariadb-test-server: the server did not start:" >&2; cat "$dir/error.log" >&2; rm -rf "$dir"; exit 1
        fi
        sleep 0.5; i=$((i + 1))
    done
    # The tests sign in over TCP with a password as an ordinary client would.
    "$client" --no-defaults --protocol=socket --socket="$dir/run/mysqld.sock" -uroot <<SQL
CREATE USER 'kliniva'@'127.0.0.1' IDENTIFIED BY '$password';
GRANT ALL PRIVILEGES ON *.* TO 'kliniva'@'127.0.0.1' WITH GRANT OPTION;
FLUSH PRIVILEGES;
SQL
    umask 077
    cat >"$ENVFILE" <<ENV
export KLINIVA_TEST_MARIADB_HOST=127.0.0.1
export KLINIVA_TEST_MARIADB_PORT=$port
export KLINIVA_TEST_MARIADB_USER=kliniva
export KLINIVA_TEST_MARIADB_PASSWORD=$password
export KLINIVA_TEST_MARIADB_DIR=$dir
ENV
    cat "$ENVFILE"
    echo "mariadb-test-server: running on 127.0.0.1:$port (data in $dir)" >&2
}

stop() {
    [ -f "$ENVFILE" ] || { echo "mariadb-test-server: no $ENVFILE, nothing to stop" >&2; return 0; }
    dir=$(sed -n 's/^export KLINIVA_TEST_MARIADB_DIR=//p' "$ENVFILE")
    case "$dir" in /tmp/kliniva-mariadb.*) ;; *) echo "mariadb-test-server: unexpected directory '$dir'" >&2; rm -f "$ENVFILE"; return 1;; esac
    pid=""
    [ -f "$dir/run/mysqld.pid" ] && pid=$(cat "$dir/run/mysqld.pid")
    [ -z "$pid" ] && [ -f "$dir/server.pid" ] && pid=$(cat "$dir/server.pid")
    if [ -n "$pid" ]; then
        if kill "$pid" 2>/dev/null; then
            i=0
            while kill -0 "$pid" 2>/dev/null && [ $i -lt 60 ]; do sleep 0.5; i=$((i + 1)); done
            kill -9 "$pid" 2>/dev/null || true
        fi
    fi
    rm -rf "$dir"
    rm -f "$ENVFILE"
    echo "mariadb-test-server: stopped" >&2
}

case "${1:-}" in
    start) start ;;
    stop) stop ;;
    *) echo "usage: $0 start|stop [ENVFILE]" >&2; exit 2 ;;
esac

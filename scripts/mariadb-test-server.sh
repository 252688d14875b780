#!/bin/bash
# Throw-away MariaDB server for the tests.
#
#   scripts/mariadb-test-server.sh start [ENVFILE [SERVER-OPTION...]]
#       Creates a fresh data directory under /tmp, starts mariadbd (or mysqld) on
#       127.0.0.1 with its own port, socket and data directory, and writes the
#       variables the tests read to ENVFILE (default /tmp/kliniva-mariadb.env), as
#       shell "export" lines; they are also printed. Installs nothing. Options given
#       after ENVFILE go to the server at this start and at every resume (for example
#       --transaction-isolation=READ-COMMITTED, a server set as many practices' are).
#   scripts/mariadb-test-server.sh stop [ENVFILE]
#       Stops that server and removes its directory.
#   scripts/mariadb-test-server.sh halt [ENVFILE]
#   scripts/mariadb-test-server.sh resume [ENVFILE [SERVER-OPTION...]]
#       Stops that server but keeps its data, and starts it again on the same port
#       (for tests of what the program does while its server is away). Options given
#       after ENVFILE take the place of those of "start" from then on (a setting changed
#       on a server whose data is kept: --lower-case-table-names=1); "resume ENVFILE ''"
#       starts it without any.
#
# Typical use:
#   scripts/mariadb-test-server.sh start && . /tmp/kliniva-mariadb.env
#   ctest ...
#   scripts/mariadb-test-server.sh stop
set -eu

COMMAND=${1:-}
ENVFILE=${2:-/tmp/kliniva-mariadb.env}
# The server options of "start", kept in the server's directory for "resume".
shift $(( $# < 2 ? $# : 2 ))
SERVER_OPTIONS=("$@")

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
    # A port nobody listens on. It lies outside the range the kernel hands out as the local
    # ports of outgoing connections: the tests keep many connections open, and a server
    # cannot listen on a port one of them holds. KLINIVA_TEST_MARIADB_FIRST_PORT names the
    # first port to try; the search goes on from the port after $1 when given.
    read -r lo hi </proc/sys/net/ipv4/ip_local_port_range 2>/dev/null || { lo=32768; hi=60999; }
    if [ "$lo" -gt 11024 ]; then from=$((lo - 10000)); to=$((lo - 1)); else from=$((hi + 1)); to=65535; fi
    if [ $((to - from)) -lt 100 ]; then from=33000; to=34999; fi
    if [ -n "${1:-}" ]; then p=$(( $1 + 1 ))
    elif [ -n "${KLINIVA_TEST_MARIADB_FIRST_PORT:-}" ]; then p=$KLINIVA_TEST_MARIADB_FIRST_PORT
    else p=$(( from + $$ % (to - from + 1) )); fi
    i=0
    while [ $i -lt 200 ]; do
        if [ "$p" -gt "$to" ] && [ -z "${KLINIVA_TEST_MARIADB_FIRST_PORT:-}" ]; then p=$from; fi
        if ! (exec 3<>/dev/tcp/127.0.0.1/$p) 2>/dev/null; then echo $p; return 0; fi
        p=$((p + 1)); i=$((i + 1))
    done
    echo $p
}

run_as() {
    # mariadbd refuses to run as root unless told to; it then gets the data dir as its own.
    if [ "$(id -u)" = 0 ]; then
        if id mysql >/dev/null 2>&1; then echo "--user=mysql"; else echo "--user=root"; fi
    fi
}

client_program() {
    command -v mariadb || command -v mysql || true
}

# launch DIR PORT: starts the server on DIR's data and waits until it answers.
launch() {
    dir=$1; port=$2
    server=$(find_server) || { echo "mariadb-test-server: no mariadbd or mysqld found (install mariadb-server)" >&2; return 1; }
    runas=$(run_as)
    rm -f "$dir/run/mysqld.sock" "$dir/run/mysqld.pid"
    # Its temporary tables and files in its own folder, never among the machine's /tmp
    # files, which other programs clean up.
    mkdir -p "$dir/tmp"
    options=()
    if [ -f "$dir/server.options" ]; then mapfile -t options <"$dir/server.options"; fi
    # Its own session, so the server outlives the shell that started it.
    setsid "$server" --no-defaults --datadir="$dir/data" --socket="$dir/run/mysqld.sock" \
        --pid-file="$dir/run/mysqld.pid" --tmpdir="$dir/tmp" --port="$port" --bind-address=127.0.0.1 \
        --skip-name-resolve --skip-log-bin --innodb-buffer-pool-size=32M \
        --log-error="$dir/error.log" $runas ${options[@]+"${options[@]}"} </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/server.pid"
    client=$(client_program)
    i=0
    while [ $i -lt 60 ]; do
        if [ -S "$dir/run/mysqld.sock" ] && [ -n "$client" ] && \
           "$client" --no-defaults --protocol=socket --socket="$dir/run/mysqld.sock" -uroot -e "SELECT 1" >/dev/null 2>&1; then
            return 0
        fi
        if ! kill -0 "$(cat "$dir/server.pid")" 2>/dev/null; then
            # Its errors first: a caller may show only the beginning of what is printed.
            echo "mariadb-test-server: the server did not start on port $port:" >&2
            grep -F '[ERROR]' "$dir/error.log" >&2 || true
            echo "(the end of $dir/error.log:)" >&2
            tail -n 5 "$dir/error.log" >&2
            return 1
        fi
        sleep 0.5; i=$((i + 1))
    done
    echo "mariadb-test-server: the server did not answer in time" >&2
    return 1
}

# halt_server DIR: stops the server of DIR and waits until it has ended.
halt_server() {
    dir=$1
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
}

env_dir() {
    [ -f "$ENVFILE" ] || { echo "mariadb-test-server: no $ENVFILE" >&2; return 1; }
    dir=$(sed -n 's/^export KLINIVA_TEST_MARIADB_DIR=//p' "$ENVFILE")
    case "$dir" in /tmp/kliniva-mariadb.*) ;; *) echo "mariadb-test-server: unexpected directory '$dir'" >&2; return 1;; esac
    echo "$dir"
}

start() {
    find_server >/dev/null || { echo "mariadb-test-server: no mariadbd or mysqld found (install mariadb-server)" >&2; exit 1; }
    installdb=$(find_install_db) || { echo "mariadb-test-server: no mariadb-install-db found" >&2; exit 1; }
    if [ -f "$ENVFILE" ]; then
        echo "mariadb-test-server: $ENVFILE exists; stopping the previous server first" >&2
        stop || true
    fi
    dir=$(mktemp -d /tmp/kliniva-mariadb.XXXXXX)
    chmod 700 "$dir"
    mkdir "$dir/data" "$dir/run"
    if [ ${#SERVER_OPTIONS[@]} -gt 0 ]; then printf '%s\n' "${SERVER_OPTIONS[@]}" >"$dir/server.options"; fi
    port=$(free_port)
    password="t$(od -An -N12 -tx1 /dev/urandom | tr -d ' \n')"
    runas=$(run_as)
    mkdir "$dir/tmp"
    if [ "$runas" = "--user=mysql" ]; then
        chown -R mysql:mysql "$dir"
    fi
    # Its temporary files in its own folder from the first: the servers that make their system
    # tables at the same moment (test programs starting one each) removed one another's in /tmp.
    "$installdb" --no-defaults --datadir="$dir/data" --tmpdir="$dir/tmp" --auth-root-authentication-method=normal \
        --skip-test-db $runas >"$dir/install.log" 2>&1 || {
        echo "mariadb-test-server: creating the data directory failed:" >&2; cat "$dir/install.log" >&2; rm -rf "$dir"; exit 1; }
    # Another program may take the port between the search and the start (a connection's
    # own local port is never seen by the search): the next free port is tried then.
    tries=0
    until launch "$dir" "$port"; do
        halt_server "$dir"
        tries=$((tries + 1))
        if [ $tries -ge 5 ] || ! grep -q 'Address already in use' "$dir/error.log"; then rm -rf "$dir"; exit 1; fi
        port=$(free_port "$port")
        echo "mariadb-test-server: trying port $port" >&2
        : >"$dir/error.log"
    done
    client=$(client_program)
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

halt() {
    dir=$(env_dir) || exit 1
    halt_server "$dir"
    echo "mariadb-test-server: halted (data kept in $dir)" >&2
}

resume() {
    dir=$(env_dir) || exit 1
    if [ ${#SERVER_OPTIONS[@]} -gt 0 ]; then
        rm -f "$dir/server.options"
        for o in "${SERVER_OPTIONS[@]}"; do
            if [ -n "$o" ]; then printf '%s\n' "$o" >>"$dir/server.options"; fi
        done
    fi
    port=$(sed -n 's/^export KLINIVA_TEST_MARIADB_PORT=//p' "$ENVFILE")
    launch "$dir" "$port" || exit 1
    echo "mariadb-test-server: running again on 127.0.0.1:$port" >&2
}

stop() {
    [ -f "$ENVFILE" ] || { echo "mariadb-test-server: no $ENVFILE, nothing to stop" >&2; return 0; }
    dir=$(env_dir) || { rm -f "$ENVFILE"; return 1; }
    halt_server "$dir"
    rm -rf "$dir"
    rm -f "$ENVFILE"
    echo "mariadb-test-server: stopped" >&2
}

case "$COMMAND" in
    start) start ;;
    stop) stop ;;
    halt) halt ;;
    resume) resume ;;
    *) echo "usage: $0 start|stop|halt|resume [ENVFILE] (start: [ENVFILE [SERVER-OPTION...]])" >&2; exit 2 ;;
esac

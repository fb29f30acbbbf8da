#!/usr/bin/env bash
# start DIR | stop DIR | restart DIR: a throw-away PostgreSQL cluster for the
# tests, reached through a Unix socket in DIR. Prints the environment the tests
# read on start (QM_TEST_PGDIR names DIR for a restart in the middle of a test).
set -euo pipefail
cmd=${1:?start|stop|restart}; dir=${2:?directory}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -n1)
as_owner() { if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
user=$( [ "$(id -u)" -eq 0 ] && echo postgres || id -un )
case "$cmd" in
  start)
    rm -rf "$dir"; mkdir -p "$dir"
    [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$dir"
    as_owner "$bin/initdb" -D "$dir/data" -U "$user" -A trust -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log" 2>&1 \
      || { cat "$dir/initdb.log" >&2; exit 1; }
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w \
      -o "-k $dir -c listen_addresses='' -p 54329 -c fsync=off -c max_connections=200" start >/dev/null \
      || { cat "$dir/server.log" >&2; exit 1; }
    echo "export QM_TEST_PGHOST=$dir QM_TEST_PGPORT=54329 QM_TEST_PGUSER=$user QM_TEST_PGDIR=$dir"
    ;;
  restart)
    # A fast shutdown (open transactions are rolled back, clients cut off), then a start.
    # pg_ctl restarts with the options of the last start (postmaster.opts).
    as_owner "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -m fast restart >/dev/null \
      || { cat "$dir/server.log" >&2; exit 1; }
    ;;
  stop)
    [ -d "$dir/data" ] && as_owner "$bin/pg_ctl" -D "$dir/data" -m immediate stop >/dev/null 2>&1 || true
    rm -rf "$dir"
    ;;
esac

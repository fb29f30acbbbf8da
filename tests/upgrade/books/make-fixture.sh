#!/bin/bash
# Makes the fixture books of one earlier version of the program: a new
# installation made by that version's quillmoor-admin, the rows of fill.sql
# added, and the book dumped as SQL text, once on SQLite and once on the
# PostgreSQL test server (QM_TEST_PGHOST, QM_TEST_PGPORT, QM_TEST_PGUSER).
#
#   make-fixture.sh OLD_ADMIN NAME SERVER_ADMIN
#
# OLD_ADMIN is quillmoor-admin built from the earlier commit; SERVER_ADMIN is
# any quillmoor-admin with the "server" command (it writes config.ini's server
# settings, which OLD_ADMIN then reads). Writes NAME.sqlite.sql and
# NAME.postgresql.sql beside this script.
set -euo pipefail
old_admin=$1 name=$2 server_admin=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# SQLite
echo fixture | "$old_admin" init "$work/sqlite" > /dev/null
sqlite3 "$work/sqlite/DB/UserAccountBook001.db" < "$here/fill.sql"
sqlite3 "$work/sqlite/DB/UserAccountBook001.db" .dump > "$here/$name.sqlite.sql"

# PostgreSQL
db="qm_fixture_$$"
psql -h "$QM_TEST_PGHOST" -p "$QM_TEST_PGPORT" -U "$QM_TEST_PGUSER" -d postgres -qc "CREATE DATABASE $db"
psql -h "$QM_TEST_PGHOST" -p "$QM_TEST_PGPORT" -U "$QM_TEST_PGUSER" -d "$db" -qc "CREATE EXTENSION citext"
echo "${QM_TEST_PGPASSWORD:-}" | "$server_admin" server "$work/pg" "$QM_TEST_PGHOST:$QM_TEST_PGPORT" "$db" "$QM_TEST_PGUSER" > /dev/null
echo fixture | "$old_admin" init "$work/pg" > /dev/null
psql -h "$QM_TEST_PGHOST" -p "$QM_TEST_PGPORT" -U "$QM_TEST_PGUSER" -d "$db" -q -v ON_ERROR_STOP=1 -f "$here/fill.sql"
pg_dump -h "$QM_TEST_PGHOST" -p "$QM_TEST_PGPORT" -U "$QM_TEST_PGUSER" --no-owner --no-privileges --inserts "$db" \
  | grep -v '^\\' > "$here/$name.postgresql.sql"
psql -h "$QM_TEST_PGHOST" -p "$QM_TEST_PGPORT" -U "$QM_TEST_PGUSER" -d postgres -qc "DROP DATABASE $db"
echo "wrote $here/$name.sqlite.sql and $here/$name.postgresql.sql"

# Sourced by test.sh: starts a throw-away PostgreSQL cluster on loopback and
# exports the settings the server tests read (MQ_PG_HOST, MQ_PG_PORT,
# MQ_PG_DB, MQ_PG_USER, MQ_PG_PASSWORD). The server refuses to run as root,
# so the cluster belongs to the postgres user. The port is the first free one
# from MQ_PG_PORT (default 55432) upwards. Stopped, and its folder removed,
# when the shell exits.
mq_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$mq_pg_bin" ]; then
  echo "PostgreSQL server binaries not found; server tests will not find a server"
  return 0 2>/dev/null || exit 0
fi
mq_pg_dir=$(mktemp -d /tmp/mq-pg.XXXXXX)
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
mq_pg_stop() {
  if [ -f "$mq_pg_dir/data/postmaster.pid" ]; then
    as_pg "$mq_pg_bin/pg_ctl" -D "$mq_pg_dir/data" -m fast stop >/dev/null 2>&1 || true
  fi
  rm -rf "$mq_pg_dir"
}
trap mq_pg_stop EXIT
mq_pg_fail() {
  echo "PostgreSQL test server: $1" >&2
  [ -f "$mq_pg_dir/log" ] && { echo "--- server log $mq_pg_dir/log:" >&2; cat "$mq_pg_dir/log" >&2; }
  exit 1
}
# Something answers on the port (another server, another program).
mq_pg_port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

chown postgres:postgres "$mq_pg_dir"
chmod 700 "$mq_pg_dir"
mq_pg_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
echo "$mq_pg_password" > "$mq_pg_dir/pw"
chown postgres:postgres "$mq_pg_dir/pw" 2>/dev/null || true
as_pg "$mq_pg_bin/initdb" -D "$mq_pg_dir/data" -A scram-sha-256 --pwfile="$mq_pg_dir/pw" -U postgres \
  >"$mq_pg_dir/initdb.log" 2>&1 || { cat "$mq_pg_dir/initdb.log" >&2; mq_pg_fail "initdb failed"; }
rm -f "$mq_pg_dir/pw"

mq_pg_port=${MQ_PG_PORT:-55432}
mq_pg_started=
for _ in $(seq 1 50); do
  if ! mq_pg_port_taken "$mq_pg_port"; then
    rm -f "$mq_pg_dir/log"
    # The port may still be taken in between: then the next one is tried.
    if as_pg "$mq_pg_bin/pg_ctl" -D "$mq_pg_dir/data" -l "$mq_pg_dir/log" -w \
      -o "-c listen_addresses=127.0.0.1 -p $mq_pg_port -k $mq_pg_dir -c fsync=off -c max_connections=200" \
      start >/dev/null; then
      mq_pg_started=1
      break
    fi
    grep -q "already in use" "$mq_pg_dir/log" 2>/dev/null || mq_pg_fail "the server did not start"
  fi
  mq_pg_port=$((mq_pg_port + 1))
done
[ -n "$mq_pg_started" ] || mq_pg_fail "no free port from ${MQ_PG_PORT:-55432} to $mq_pg_port"

export PGPASSWORD=$mq_pg_password
psql -h 127.0.0.1 -p "$mq_pg_port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
  -c "CREATE ROLE mq_test LOGIN CREATEDB PASSWORD '$mq_pg_password'" \
  -c "CREATE DATABASE mq_test OWNER mq_test" >/dev/null || mq_pg_fail "the test role and database could not be made"
unset PGPASSWORD
export MQ_PG_HOST=127.0.0.1 MQ_PG_PORT=$mq_pg_port MQ_PG_DB=mq_test MQ_PG_USER=mq_test MQ_PG_PASSWORD=$mq_pg_password
echo "PostgreSQL test server on 127.0.0.1:$mq_pg_port (log: $mq_pg_dir/log)"

# Sourced by test.sh: starts a throw-away PostgreSQL cluster on loopback and
# exports the settings the server tests read (MQ_PG_HOST, MQ_PG_PORT,
# MQ_PG_DB, MQ_PG_USER, MQ_PG_PASSWORD). The server refuses to run as root,
# so the cluster belongs to the postgres user. Stopped when the shell exits.
mq_pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$mq_pg_bin" ]; then
  echo "PostgreSQL server binaries not found; server tests will not find a server"
  return 0 2>/dev/null || exit 0
fi
mq_pg_dir=$(mktemp -d /tmp/mq-pg.XXXXXX)
mq_pg_port=${MQ_PG_PORT:-55432}
chown postgres:postgres "$mq_pg_dir"
chmod 700 "$mq_pg_dir"
mq_pg_password=$(head -c 18 /dev/urandom | base64 | tr -d '/+=')
as_pg() { if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi; }
echo "$mq_pg_password" > "$mq_pg_dir/pw"
chown postgres:postgres "$mq_pg_dir/pw" 2>/dev/null || true
as_pg "$mq_pg_bin/initdb" -D "$mq_pg_dir/data" -A scram-sha-256 --pwfile="$mq_pg_dir/pw" -U postgres >/dev/null
rm -f "$mq_pg_dir/pw"
as_pg "$mq_pg_bin/pg_ctl" -D "$mq_pg_dir/data" -l "$mq_pg_dir/log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $mq_pg_port -k $mq_pg_dir -c fsync=off -c max_connections=200" start >/dev/null
export PGPASSWORD=$mq_pg_password
psql -h 127.0.0.1 -p "$mq_pg_port" -U postgres -d postgres -q -v ON_ERROR_STOP=1 \
  -c "CREATE ROLE mq_test LOGIN CREATEDB PASSWORD '$mq_pg_password'" \
  -c "CREATE DATABASE mq_test OWNER mq_test" >/dev/null
unset PGPASSWORD
export MQ_PG_HOST=127.0.0.1 MQ_PG_PORT=$mq_pg_port MQ_PG_DB=mq_test MQ_PG_USER=mq_test MQ_PG_PASSWORD=$mq_pg_password
trap 'as_pg "$mq_pg_bin/pg_ctl" -D "$mq_pg_dir/data" -m fast stop >/dev/null 2>&1; rm -rf "$mq_pg_dir"' EXIT
echo "PostgreSQL test server on 127.0.0.1:$mq_pg_port"

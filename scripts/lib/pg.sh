# Throw-away PostgreSQL 15 through pg_virtualenv. Source this file, then call pg_throwaway <command...>: the
# command runs with PGHOST, PGPORT, PGUSER and PGPASSWORD set for a new cluster, which is removed afterwards
# whatever the outcome. Many tests run at once, so the server gets more connections than its default.
#
# pg_virtualenv gives every cluster the first port its own (empty) list of clusters leaves free, and as root
# the system's data folder of that name: two runs on one machine (two working copies, tests beside a
# benchmark) would then start servers on one port and one data folder. Each run here takes a free port and,
# as root, a data folder of its own.

pg_free_port() {
  local port i
  for i in $(seq 1 200); do
    port=$((20000 + RANDOM % 20000))
    [ -e "/var/run/postgresql/.s.PGSQL.$port" ] && continue
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && continue
    echo "$port"
    return 0
  done
  echo 5432
}

pg_throwaway() {
  local base="" status=0 port
  port=$(pg_free_port)
  if [ "$(id -u)" -eq 0 ]; then
    base=$(mktemp -d /tmp/vendora-pg.XXXXXX)
    chmod 755 "$base"
    PGPORT=$port CREATE_OPTS="-d $base/data -l $base/postgresql.log" \
      pg_virtualenv -t -v 15 -o max_connections=400 -o fsync=off "$@" || status=$?
    rm -rf "$base"
  else
    PGPORT=$port pg_virtualenv -t -v 15 -o max_connections=400 -o fsync=off "$@" || status=$?
  fi
  return $status
}

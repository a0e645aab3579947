# Throw-away MariaDB server with its own data folder and socket. Source this file, then call
# mariadb_start <folder>; it exports VENDORA_MYSQL_SOCKET, VENDORA_MYSQL_USER and VENDORA_MYSQL_PASSWORD.
# mariadb_stop stops the server again; callers put it in an EXIT trap.

mariadb_start() {
  local dir=$1
  mkdir -p "$dir"
  dir=$(cd "$dir" && pwd)
  local data="$dir/data"
  local sock="$dir/mysqld.sock"
  # A UNIX socket path must stay under 108 bytes; fall back to a short private folder.
  if [ ${#sock} -gt 100 ]; then
    MARIADB_SOCKDIR=$(mktemp -d /tmp/vendora-my.XXXXXX)
    sock="$MARIADB_SOCKDIR/mysqld.sock"
  fi
  local run_as=() install_as=()
  # As root the server must be told to stay root. mariadb-install-db is given the short form, which it hands to
  # the server untouched: its own --user makes it chown the data folder without quoting (a path with a space
  # fails) and re-own the system's PAM helper folder.
  if [ "$(id -u)" -eq 0 ]; then run_as=(--user=root); install_as=(-uroot); fi
  # Each server keeps its temporary tables in a folder of its own, the install's too: servers of other runs
  # share /tmp, and one removing what it takes for its own temporary file fails the statement of another.
  local tmp="$dir/tmp"
  rm -rf "$data" "$tmp"
  mkdir -p "$tmp"
  mariadb-install-db --no-defaults --datadir="$data" --tmpdir="$tmp" "${install_as[@]}" \
      --auth-root-authentication-method=normal --skip-test-db >"$dir/install.log" 2>&1 || {
    cat "$dir/install.log" >&2; return 1; }
  mariadbd --no-defaults --datadir="$data" --tmpdir="$tmp" --socket="$sock" --skip-networking \
      --lower-case-table-names=1 --pid-file="$dir/mysqld.pid" --log-error="$dir/error.log" \
      --innodb-buffer-pool-size=256M --max-connections=500 --character-set-server=utf8mb4 \
      --collation-server=utf8mb4_general_ci "${run_as[@]}" &
  MARIADB_PID=$!
  local i
  for i in $(seq 1 120); do
    if mariadb-admin --no-defaults --socket="$sock" -uroot ping >/dev/null 2>&1; then
      export VENDORA_MYSQL_SOCKET="$sock" VENDORA_MYSQL_USER=root VENDORA_MYSQL_PASSWORD=
      return 0
    fi
    if ! kill -0 "$MARIADB_PID" 2>/dev/null; then break; fi
    sleep 0.5
  done
  echo "MariaDB did not start; its log:" >&2
  cat "$dir/error.log" >&2 || true
  return 1
}

mariadb_stop() {
  if [ -n "${MARIADB_PID:-}" ] && kill -0 "$MARIADB_PID" 2>/dev/null; then
    kill "$MARIADB_PID" 2>/dev/null || true
    wait "$MARIADB_PID" 2>/dev/null || true
  fi
  [ -n "${MARIADB_SOCKDIR:-}" ] && rm -rf "$MARIADB_SOCKDIR"
  MARIADB_PID=
}

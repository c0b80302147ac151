# Sourced by scripts that need the local devserver: start_devserver starts
# build/<kind>/server/pusulam-devserver on a free port, sets DEVSERVER_PORT
# and stops the server when the calling script exits.
start_devserver() {
  local kind=$1
  local log
  log=$(mktemp)
  build/"$kind"/server/pusulam-devserver --port 0 >"$log" &
  DEVSERVER_PID=$!
  trap 'kill "$DEVSERVER_PID" 2>/dev/null || true; wait "$DEVSERVER_PID" 2>/dev/null || true; rm -f "'"$log"'"' EXIT
  DEVSERVER_PORT=""
  for _ in $(seq 1 100); do
    DEVSERVER_PORT=$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$log")
    [[ -n "$DEVSERVER_PORT" ]] && return 0
    kill -0 "$DEVSERVER_PID" 2>/dev/null || { echo "the devserver did not start" >&2; return 1; }
    sleep 0.05
  done
  echo "the devserver did not say its port" >&2
  return 1
}

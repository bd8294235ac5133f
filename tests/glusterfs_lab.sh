#!/usr/bin/env bash
# Two machines sharing a GlusterFS volume, all in namespaces of their own: a server and two
# clients, each with its own network, mounts and host name, linked by veth pairs on private
# addresses. Run as root under `unshare --pid --fork --kill-child`, so that whatever it starts
# (glusterd, the bricks, the clients) ends with it.
#
#   glusterfs_lab.sh DIR
#
# DIR holds the brick and the logs. Once the volume is mounted on both clients it prints
# "ready SERVER A B", the host's process ids of the three machines (for nsenter -t PID -m -n -u
# -p; the volume is mounted at DIR/mnt in A and B), then waits for its standard input to end
# and takes everything down. Anything that fails on the way up is printed and ends it non-zero.
set -euo pipefail

dir=$1
volume=fwgtlab
mnt=$dir/mnt
mkdir -p "$dir/brick" "$dir/logs" "$mnt"

pids=()
down() {
  set +e
  for machine in "${pids[@]:1}"; do
    nsenter -t "$machine" -m umount -l "$mnt" 2>/dev/null
  done
  [ ${#pids[@]} -gt 0 ] && kill "${pids[@]}" 2>/dev/null
  # The rest of the namespace's processes (glusterd, the bricks, the clients) are killed by
  # the kernel when this one, its first process, ends.
}
trap down EXIT

fail() {
  echo "glusterfs lab: $*" >&2
  for log in "$dir"/logs/*/*.log; do
    [ -f "$log" ] && { echo "== $log" >&2; tail -n 20 "$log" >&2; }
  done
  exit 1
}

# A machine: a process in new network, mount and UTS namespaces, whose host process id is
# written to DIR/NAME.pid; /run and the GlusterFS state and log folders are its own.
machine() {
  local name=$1
  mkdir -p "$dir/logs/$name" "$dir/state/$name"
  cp -a /var/lib/glusterd/. "$dir/state/$name/"
  unshare --net --mount --uts --propagation private bash -c '
    set -e
    hostname "$1"
    mount -t tmpfs tmpfs /run
    mount --bind "$2" /var/lib/glusterd
    mount --bind "$3" /var/log/glusterfs
    ip link set lo up
    read -r pid _ </proc/self/stat
    # Its own /proc from here on, for its programs in the lab'"'"'s process namespace.
    mount -t proc proc /proc
    echo "$pid" >"$4.tmp" && mv "$4.tmp" "$4"
    exec sleep 3600' bash "$name" "$dir/state/$name" "$dir/logs/$name" "$dir/$name.pid" &
  local i
  for ((i = 0; i < 200; i++)); do
    [ -s "$dir/$name.pid" ] && break
    kill -0 $! 2>/dev/null || fail "machine $name did not start"
    sleep 0.05
  done
  [ -s "$dir/$name.pid" ] || fail "machine $name did not start in time"
  pids+=("$(cat "$dir/$name.pid")")
}

in_ns() {
  local pid=$1
  shift
  nsenter -t "$pid" -m -n -u -p -- "$@"
}

machine server
machine a
machine b
server=${pids[0]}
a=${pids[1]}
b=${pids[2]}

# server 10.213.N.1 <-> client 10.213.N.2, one link a client.
link() {
  local client=$1 n=$2
  # Made from here, where /proc is the host's, straight into the two namespaces.
  ip link add "to$n" netns "/proc/$server/ns/net" type veth peer name eth0 \
    netns "/proc/$client/ns/net"
  in_ns "$server" ip addr add "10.213.$n.1/24" dev "to$n"
  in_ns "$server" ip link set "to$n" up
  in_ns "$client" ip addr add "10.213.$n.2/24" dev eth0
  in_ns "$client" ip link set eth0 up
  in_ns "$client" ip route add default via "10.213.$n.1"
}
link "$a" 1
link "$b" 2

in_ns "$server" glusterd --pid-file="$dir/glusterd.pid" || fail "glusterd did not start"
gluster() { in_ns "$server" gluster --mode=script "$@"; }
for ((i = 0; i < 100; i++)); do
  gluster volume list >/dev/null 2>&1 && break
  sleep 0.1
done
gluster volume create "$volume" "10.213.1.1:$dir/brick" force >/dev/null ||
  fail "the volume was not created"
gluster volume start "$volume" >/dev/null || fail "the volume did not start"

for client in "$a" "$b"; do
  in_ns "$client" glusterfs --volfile-server=10.213.1.1 --volfile-id="$volume" "$mnt" ||
    fail "a client did not mount the volume"
done
# Mounted once a client's file system is the volume's and a file made by one is seen by the
# other.
echo probe >"$dir/probe.tmp"
for ((i = 0; i < 100; i++)); do
  if in_ns "$a" cp "$dir/probe.tmp" "$mnt/.probe" 2>/dev/null &&
    in_ns "$b" test -f "$mnt/.probe"; then
    break
  fi
  sleep 0.1
done
in_ns "$b" rm -f "$mnt/.probe" || fail "the volume is not shared by both clients"

echo "ready $server $a $b"
cat >/dev/null

# Running a command as root, for the scripts that install packages; sourced by them.
#   as_root COMMAND...   runs it directly as root, else through sudo; without sudo it says in
#                        one line what is needed and fails
#   root_within_reach    whether as_root can run anything (root, or sudo installed)
#   apt_get ARGS...      apt-get as root, never asking questions (the setting is passed on as
#                        part of the command, so that sudo's clean environment keeps it)

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    # The command as one would type it: without env and its settings.
    local shown=("$@")
    [ "${shown[0]}" != env ] || shown=("${shown[@]:1}")
    while [[ "${shown[0]}" == *=* ]]; do shown=("${shown[@]:1}"); done
    echo "$(basename "$0"): '${shown[*]}' needs root: run this as root, or install sudo and allow yourself to use it" >&2
    return 1
  fi
}

root_within_reach() {
  [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null
}

apt_get() {
  as_root env DEBIAN_FRONTEND=noninteractive apt-get "$@"
}

# Sourced first by the scripts that start Wine programs: runs the script
# again with address space randomization off, which every program it starts
# inherits. Debian's wine64 loader is an executable at a fixed address with
# no preloader; the kernel puts its heap anywhere up to 1 GB above it, now
# and then onto the page where Wine must map the shared user data
# (0x7ffe0000). Such a start ends with status 1 before the program runs
# ("failed to map the shared user data", shown only with Wine's error
# messages on), about once in a few thousand starts. Without randomization
# the heap follows the loader directly.
if (($(( 0x$(cat /proc/self/personality) & 0x0040000 )) == 0)); then
  exec setarch -R bash "$0" "$@"
fi

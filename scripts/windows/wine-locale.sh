# Sourced wherever a script starts Wine (scripts/test-windows.sh, and wine-run.sh, through which
# ctest starts the Windows test programs). Wine turns Windows file names into the Unix locale's
# encoding, and an unset or POSIX locale has no character beyond ASCII: a test writing "Über" then
# fails. C.UTF-8 ships with Debian's C library, so it is there on any machine, whatever the caller's
# locale.
export LC_ALL=C.UTF-8

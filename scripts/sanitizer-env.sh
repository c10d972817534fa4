# Sourced by the scripts that run sanitized binaries: every report ends the process with a
# failure, leaks included, except the library allocations listed in tests/sanitize/lsan.supp.
_kb_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$_kb_root/tests/sanitize/lsan.supp:print_suppressions=0"
unset _kb_root

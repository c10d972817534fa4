# Sourced by the scripts that run sanitized binaries: every report ends the process with a
# failure, leaks included, except the library allocations listed in tests/sanitize/lsan.supp.
# The suppressions name functions, so the symbolizer must be there: without it nothing would
# match and every library allocation would count as a leak. scripts/deps.sh installs it.
_kb_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$_kb_root/scripts/debian-release.sh"
_kb_symbolizer="/usr/lib/llvm-$kb_llvm/bin/llvm-symbolizer"
if [ ! -x "$_kb_symbolizer" ]; then
    echo "sanitizer-env: $_kb_symbolizer is missing (Debian package llvm-$kb_llvm; scripts/deps.sh installs it)" >&2
    return 1 2>/dev/null || exit 1
fi
export ASAN_SYMBOLIZER_PATH="$_kb_symbolizer"
export ASAN_OPTIONS="external_symbolizer_path=$_kb_symbolizer:detect_leaks=1:halt_on_error=1:abort_on_error=0:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=0"
export UBSAN_OPTIONS="external_symbolizer_path=$_kb_symbolizer:print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="external_symbolizer_path=$_kb_symbolizer:suppressions=$_kb_root/tests/sanitize/lsan.supp:print_suppressions=0"
# Qt 6.8 asks the desktop portal a question at start-up that nothing answers without a session
# bus (see lsan.supp); the sanitized programs are told not to use the portal at all.
export QT_NO_XDG_DESKTOP_PORTAL=1
# Qt's Wayland plugin starts EGL for its hardware buffers (the program draws with the CPU and
# never uses them). Mesa's driver then keeps an allocation that only its own globals point to,
# and unloads itself at exit, so LeakSanitizer sees a leak in a module that is gone and no
# suppression can name it. The sanitized programs find no EGL driver, and Qt uses shared-memory
# buffers, as it does for the program's own drawing anyway.
export __EGL_VENDOR_LIBRARY_DIRS=/nonexistent
unset _kb_root _kb_symbolizer
